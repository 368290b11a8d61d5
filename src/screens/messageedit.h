#pragma once

#include <QTextEdit>

// A text field of the new-message dialog, in the messages' font. It takes
// the focus but not the keys' text: what it shows comes from the follower
// list or the input form. It never scrolls sideways.
class MessageEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit MessageEdit(const QString &style, QWidget *parent = nullptr);
};
