/*
 * Takes over Qt's message handler while a RowLog lives. handle passes each message to the active
 * instance, which keeps the last MaxLines formatted lines under a mutex. endRow, called at the end
 * of each row, prints those lines only when the row failed and then clears them. The destructor
 * puts the earlier handler back.
 */
#include "rowlog.h"

#include <QTest>

#include <cstdio>

namespace {

// The last lines of a row are the ones that tell why it failed.
constexpr size_t MaxLines = 5000;

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "QDEBUG";
    case QtInfoMsg:
        return "QINFO";
    case QtWarningMsg:
        return "QWARN";
    case QtCriticalMsg:
        return "QCRITICAL";
    case QtFatalMsg:
        break;
    }
    // QtFatalMsg, and any value the cases do not name, end here.
    return "QFATAL";
}

} // namespace

RowLog *RowLog::sActive = nullptr;

RowLog::RowLog()
{
    sActive = this;
    mPrevious = qInstallMessageHandler(handle);
}

RowLog::~RowLog()
{
    qInstallMessageHandler(mPrevious);
    sActive = nullptr;
}

void RowLog::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    RowLog *log = sActive;
    // Fatal messages go straight to the handler that was installed before this one.
    if (!log || type == QtFatalMsg) {
        QtMessageHandler previous = log ? log->mPrevious : nullptr;
        if (previous)
            previous(type, context, text);
        return;
    }
    log->keep(QStringLiteral("%1: %2").arg(typeName(type), qFormatLogMessage(type, context, text)));
}

void RowLog::keep(const QString &line)
{
    QMutexLocker locker(&mMutex);
    mLines.push_back(line);
    // With 5000 lines kept, the 5001st pushes out the oldest.
    if (mLines.size() > MaxLines)
        mLines.pop_front();
}

void RowLog::endRow()
{
    QMutexLocker locker(&mMutex);
    if (QTest::currentTestFailed()) {
        std::printf("--- log of %s(%s) ---\n", QTest::currentTestFunction(), QTest::currentDataTag());
        for (const QString &line : mLines)
            std::printf("%s\n", qUtf8Printable(line));
        std::printf("--- end of the log ---\n");
        std::fflush(stdout);
    }
    mLines.clear();
}
