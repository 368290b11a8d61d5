#pragma once

#include "contentuiwidget.h"

// Stands in for a screen of the navigation bar that is not there yet: its
// caption over an empty page. It is loaded at once, takes the focus, and
// leaves the colour keys and Return to the main screen.
class ComingWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    // navigateIndex is the entry of the navigation bar it stands for.
    explicit ComingWidget(int navigateIndex, QWidget *parent = nullptr);

    bool isLoaded() override;
    void initContents() override;
};
