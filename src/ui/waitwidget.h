#pragma once

#include <QWidget>

class QLabel;

// The "please wait" notice of a post or a download. It is disabled, so it
// never takes a key.
class waitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit waitWidget(int32_t formType, QWidget *parent = nullptr);

    void setFormType(int32_t formType);

private:
    QLabel *mLabel;
};
