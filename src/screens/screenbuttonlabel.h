#pragma once

#include <QLabel>

// The wide button of the list screens ("What's happening?" above a list,
// "More Tweets" below it, "New Message" above the messages): a label drawn with the button images that takes
// the focus, which the focus frame shows.
class ScreenButtonLabel : public QLabel
{
    Q_OBJECT
public:
    // labelText is the index of the caption among the interface labels;
    // the button is padding (at 720 lines) higher than a line of its text.
    explicit ScreenButtonLabel(int labelText, int padding = 20, QWidget *parent = nullptr);
};
