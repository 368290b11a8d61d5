/*
 * Keeps a dialog's buttons in a list with one selected index, and tells the focus frame to
 * surround the selected button while the owner holds the focus.
 */
#include "choicebuttons.h"

#include "focusframe.h"
#include "uilook.h"
#include "uimetrics.h"
#include "uistyle.h"
#include "core/systemconfig.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {

// Room round a caption, at 720 lines.
const int CaptionAir = 12;

} // namespace

ChoiceButtons::ChoiceButtons(QWidget *focusOwner)
    : mFocusOwner(focusOwner)
{
}

QPushButton *ChoiceButtons::add(const QString &text, const QSize &size, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // The focus stays on the owner, so the frame marks the selection rather than a focused button.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getButtonFontSize()));
    button->setFont(font);
    // A large text size widens and heightens the button round its caption.
    const int air = UiMetrics::px(CaptionAir);
    // Example: a requested width of 100, a caption 120 wide and air of 12 give a width of 144.
    button->setFixedSize(qMax(size.width(), QFontMetrics(font).horizontalAdvance(text) + 2 * air),
                         qMax(size.height(), UiLook::lineHeight(font) + air));
    button->setStyleSheet(UiStyle::dialogButton());
    mButtons.append(button);
    // Re-applies the current selection, so the first button added wears the frame.
    select(mSelected);
    return button;
}

void ChoiceButtons::clear()
{
    FocusFrame::showOn(mFocusOwner, nullptr);
    qDeleteAll(mButtons);
    mButtons.clear();
    mSelected = 0;
}

void ChoiceButtons::select(int index)
{
    // An index out of range leaves the selection as it is, so Left on the first button and Right
    // on the last do nothing.
    if (index < 0 || index >= mButtons.size())
        return;
    mSelected = index;
    FocusFrame::showOn(mFocusOwner, mButtons.at(index));
}

bool ChoiceButtons::moveSelection(int key)
{
    if (key == Qt::Key_Left)
        select(mSelected - 1);
    else if (key == Qt::Key_Right)
        select(mSelected + 1);
    else
        return false;
    return true;
}
