#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <deque>

// Keeps the log of the running test row instead of printing it, and prints
// it only when the row failed. Meant for long tables whose every row logs
// hundreds of lines: Qt Test stops printing messages after its limit, so a
// failing row late in the table would come without its log. Fatal messages
// still go to Qt Test at once.
class RowLog
{
public:
    RowLog();
    ~RowLog();
    RowLog(const RowLog &) = delete;
    RowLog &operator=(const RowLog &) = delete;

    // Prints the kept lines if the current row failed, then forgets them.
    void endRow();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    void keep(const QString &line);

    static RowLog *sActive;
    QtMessageHandler mPrevious = nullptr;
    QMutex mMutex;
    std::deque<QString> mLines;
};
