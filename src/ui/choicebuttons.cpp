#include "choicebuttons.h"
#include "uimetrics.h"

#include "focusframe.h"
#include "uistyle.h"
#include "core/systemconfig.h"

#include <QPushButton>

ChoiceButtons::ChoiceButtons(QWidget *focusOwner)
    : mFocusOwner(focusOwner)
{
}

QPushButton *ChoiceButtons::add(const QString &text, const QSize &size, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(size);
    QFont font = button->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getButtonFontSize()));
    button->setFont(font);
    button->setStyleSheet(UiStyle::dialogButton());
    mButtons.append(button);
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
