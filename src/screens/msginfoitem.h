#pragma once

#include "data/conversation.h"
#include "ui/qscrollitem.h"

class Label;
class NameLine;
class QLabel;
class QTextEdit;

// One direct message in a conversation: the sender's picture beside the
// sender's name, the whole text (wrapped anywhere) and the time.
class MsgInfoItem : public QScrollItem
{
    Q_OBJECT
public:
    static const char msgStyle[];
    static const char nameStyle[];
    static const char timeStyle[];

    explicit MsgInfoItem(QWidget *parent = nullptr);

    void setEntry(const MsgEntry &entry);
    // The text shown; for tests and pictures.
    QString text() const;
    QString name() const { return mEntry.name; }

private:
    Label *mPhotoLabel;
    NameLine *mNameLabel;
    QTextEdit *mTextEdit;
    QLabel *mTimeLabel;
    MsgEntry mEntry;
};
