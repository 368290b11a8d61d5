#pragma once

#include "ui/elidedline.h"

// One entry of the navigation bar: a caption (ending in "…" where a large
// text size leaves it too little room), underlined while it is the chosen
// entry. OK clicks it.
class NavigateButton : public ElidedLine
{
    Q_OBJECT
public:
    explicit NavigateButton(const QString &text, QWidget *parent = nullptr);

    // The room kept on each side of the caption, in pixels.
    static int captionMargin();

    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool mSelected = false;
};
