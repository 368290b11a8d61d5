#include "choicebuttons.h"
#include "uimetrics.h"

#include "core/systemconfig.h"

#include <QPushButton>

ChoiceButtons::ChoiceButtons(const QString &selectedStyle, const QString &normalStyle)
    : mSelectedStyle(selectedStyle)
    , mNormalStyle(normalStyle)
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
    mButtons.append(button);
    select(mSelected);
    return button;
}

void ChoiceButtons::clear()
{
    qDeleteAll(mButtons);
    mButtons.clear();
    mSelected = 0;
}

void ChoiceButtons::select(int index)
{
    if (index < 0 || index >= mButtons.size())
        return;
    mSelected = index;
    for (int i = 0; i < mButtons.size(); ++i)
        mButtons.at(i)->setStyleSheet(i == index ? mSelectedStyle : mNormalStyle);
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
