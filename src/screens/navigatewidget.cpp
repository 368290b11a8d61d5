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

// An entry is wide enough for the widest caption where the bar has room
// beside the logo, never narrower than a seventh of three quarters of the
// screen; a caption that still does not fit ends in "…".
int entryWidth(const QStringList &captions, const QFont &font, int taken)
{
    int widest = 0;
    for (const QString &caption : captions)
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(caption) + 2 * NavigateButton::captionMargin());
    const QMargins borders = UiMetrics::screenBorders();
    const int width = SystemConfig::getScreenWidth();
    const int room = (width - borders.left() - borders.right() - taken) / EntryCount;
    return qBound(width * 3 / 4 / 7, widest, room);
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
    const QPixmap shownLogo = picture.scaledToHeight(logoHeight, Qt::SmoothTransformation);
    logo->setPixmap(shownLogo);
    layout->addWidget(logo);
    layout->addItem(gap());
    QStringList captions;
    for (int i = 0; i < EntryCount; ++i)
        captions.append(tr(I18n::getString(I18N_MENU, i)));
    // Beside the entries: the logo, the layout's margins and its spacing
    // between the logo, the gaps and the entries.
    const QMargins margins = layout->contentsMargins();
    const int taken = shownLogo.width() + margins.left() + margins.right() + layout->spacing() * 2 * (EntryCount + 1);
    const QSize entrySize(entryWidth(captions, menuFont, taken),
                          fontHeight + UiMetrics::px(EntryPadding));
    for (const QString &caption : captions) {
        auto *button = new NavigateButton(caption);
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
