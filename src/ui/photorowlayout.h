#pragma once

#include <QHBoxLayout>
#include <QMargins>

// The layout of a list item that shows a person's picture at the top of
// its left side and, beside it, a column of name, text and time in which
// the text takes the room left.
class PhotoRowLayout : public QHBoxLayout
{
public:
    PhotoRowLayout(QWidget *owner, QWidget *photo, QWidget *name, QWidget *text, QWidget *time,
                   const QMargins &margins);
};
