#pragma once

#include <QLabel>

// The wide button of the list screens ("What's happening?" above a list,
// "More Tweets" below it): a label drawn with the button images that takes
// the focus and shows it with a green frame.
class ScreenButtonLabel : public QLabel
{
    Q_OBJECT
public:
    // labelText is the index of the caption among the interface labels.
    explicit ScreenButtonLabel(int labelText, QWidget *parent = nullptr);
};
