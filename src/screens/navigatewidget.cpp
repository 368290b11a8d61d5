#include "navigatewidget.h"

#include "navigatebutton.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "ui/uimetrics.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpacerItem>

namespace {

const int EntryCount = 6;
// Room around the captions, at 720 lines: the bar's, the logo's and an
// entry's beyond the line's height.
const int BarPadding = 40;
const int LogoPadding = 10;
const int EntryPadding = 20;

QSpacerItem *gap()
{
    return new QSpacerItem(UiMetrics::px(20), UiMetrics::px(40), QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

NavigateWidget::NavigateWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, Qt::transparent);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont menuFont = font();
    menuFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getMenuFontSize()));
    const int fontHeight = QFontMetrics(menuFont).height();
    setFixedHeight(fontHeight + UiMetrics::px(BarPadding));

    auto *layout = new QHBoxLayout(this);
    auto *logo = new QLabel;
    const int logoHeight = fontHeight + UiMetrics::px(LogoPadding);
    logo->setFixedHeight(logoHeight);
    const QPixmap picture(QStringLiteral(":/res/murmelo_logo.png"));
    logo->setPixmap(picture.scaledToHeight(logoHeight, Qt::SmoothTransformation));
    layout->addWidget(logo);
    layout->addItem(gap());
    const QSize entrySize(SystemConfig::getScreenWidth() * 3 / 4 / 7, fontHeight + UiMetrics::px(EntryPadding));
    for (int i = 0; i < EntryCount; ++i) {
        auto *button = new NavigateButton(tr(I18n::getString(I18N_MENU, i)));
        button->setFont(menuFont);
        button->setFixedSize(entrySize);
        connect(button, &NavigateButton::clicked, this, &NavigateWidget::handleButtonClick);
        mButtons.append(button);
        layout->addWidget(button);
        layout->addItem(gap());
    }
    mButtons.at(Home)->setSelected(true);
}

void NavigateWidget::select(int i)
{
    if (i < 0 || i >= mButtons.size())
        return;
    markChosen(i);
    mIndex = i;
    mButtons.at(i)->setFocus();
}

void NavigateWidget::focusEntry(int i)
{
    select(i);
}

// The chosen entry is not always the focused one: the focus may have moved
// along the bar since. Logout is never shown as chosen: the screen behind
// it stays current.
void NavigateWidget::markChosen(int i)
{
    if (i == Logout) {
        mButtons.at(Logout)->setSelected(false);
        return;
    }
    for (int j = 0; j < mButtons.size(); ++j)
        mButtons.at(j)->setSelected(j == i);
}

bool NavigateWidget::entryHasFocus(int i) const
{
    return i >= 0 && i < mButtons.size() && mButtons.at(i)->hasFocus();
}

int NavigateWidget::selectedIndex() const
{
    for (int i = 0; i < mButtons.size(); ++i) {
        if (mButtons.at(i)->isSelected())
            return i;
    }
    return -1;
}

void NavigateWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        if (mIndex > 0)
            mButtons.at(--mIndex)->setFocus();
        break;
    case Qt::Key_Right:
        if (mIndex < mButtons.size() - 1)
            mButtons.at(++mIndex)->setFocus();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        break;
    default:
        // Nothing else leaves the bar.
        break;
    }
}

void NavigateWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    mButtons.at(mIndex)->setFocus();
}

void NavigateWidget::handleButtonClick()
{
    markChosen(mIndex);
    emit navigateClicked(mIndex);
}
