#pragma once

#include <QLabel>

// The warning shown over the input form when the viewer finishes an empty
// text.
class EmptyInputNotice : public QLabel
{
    Q_OBJECT
public:
    explicit EmptyInputNotice(QWidget *parent = nullptr);
};
