#include "qshortcutkey.h"

#include "uimetrics.h"
#include "core/i18n.h"
#include "core/systemconfig.h"

#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

const char *const IconImages[] = {
    ":/res/red_button.png",    ":/res/blue_button.png",  ":/res/green_button.png",  ":/res/yellow_button.png",
    ":/res/return_button.png", ":/res/enter_button.png", ":/res/finish_button.png",
};

const ShortCutType RemoteOrder[] = {
    SHORTCUT_RED, SHORTCUT_GREEN, SHORTCUT_YELLOW, SHORTCUT_BLUE, SHORTCUT_ENTER, SHORTCUT_FINISH, SHORTCUT_RETURN,
};

int remoteRank(ShortCutType type)
{
    return int(std::find(std::begin(RemoteOrder), std::end(RemoteOrder), type) - std::begin(RemoteOrder));
}

// Positions of the given keys, sorted into the remote's order.
QList<int> remoteOrder(const QShortCutList &types)
{
    QList<int> order;
    for (int i = 0; i < types.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&types](int a, int b) { return remoteRank(types.at(a)) < remoteRank(types.at(b)); });
    return order;
}

// Lengths at 720 lines. A key is this wide unless the bar is too narrow for
// all of them; then the keys share its width, each keeping room for its icon
// and a short caption.
const int KeyWidth = 230;
const int LeastKeyWidth = KeyWidth / 2;
const int SideSpacing = 20;
const int IconSide = 30;
// Above and below a caption inside the bar.
const int TextPadding = 6;
// Keys a bar holds at most.
const int KeyCount = 5;

const int SelectBarHeight = 50;
// I18N_SHORTCUT texts.
const int ReturnText = 4;
const int SelectText = 20;

// A caption as the key shows it: in secondary text, ending in "…" where
// the key's share of the bar cannot hold it beside its icon.
void showCaption(QPushButton *key, const QString &text)
{
    const QMargins borders = UiMetrics::screenBorders();
    const int barWidth = SystemConfig::getScreenWidth() - borders.left() - borders.right() - 2 * UiMetrics::px(SideSpacing);
    const int keyWidth = qMin(UiMetrics::px(KeyWidth), barWidth / KeyCount);
    const int room = keyWidth - key->iconSize().width() - 2 * UiMetrics::px(TextPadding);
    key->setText(key->fontMetrics().elidedText(text, Qt::ElideRight, room));
}

QString shortCutText(int index)
{
    return QObject::tr(I18n::getString(I18N_SHORTCUT, index));
}

// The bar's height for a help bar of height (at 720 lines), never lower
// than its captions at the viewer's text size.
int barHeight(int height, const QFont &font)
{
    const int given = UiMetrics::px(height < 40 ? 36 : height - 4);
    return qMax(given, QFontMetrics(font).height() + 2 * UiMetrics::px(TextPadding));
}

} // namespace

QShortCutKey::QShortCutKey(const QShortCutList &types, const QStringList &texts, int height,
                           QWidget *parent)
    : QWidget(parent)
    , mLayout(new QHBoxLayout(this))
    , mBar(new QFrame(this))
    , mBarLayout(new QHBoxLayout(mBar))
{
    const int h = barHeight(height, font());
    setFixedHeight(qMax(UiMetrics::px(height), h));
    mLayout->setContentsMargins(0, 0, 0, 0);
    if (types.size() != texts.size()) {
        mBar->hide();
        return;
    }
    mBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mBar->setFixedHeight(h);
    mBar->setStyleSheet(QString("QFrame {border-style:solid; border-image:url(:/res/HelpBar_Bg.png); "
                                "border-radius: %1px;}").arg(h / 2));
    mBarLayout->setSpacing(0);
    mBarLayout->setContentsMargins(0, 0, 0, 0);
    for (int i : remoteOrder(types))
        addKey(types.at(i), texts.at(i));
    // A lone key keeps its whole width at the bar's right end.
    if (mButtons.size() < 2)
        mBarLayout->insertStretch(0);
    mLayout->addSpacing(UiMetrics::px(SideSpacing));
    mLayout->addWidget(mBar);
    mLayout->addSpacing(UiMetrics::px(SideSpacing));
}

QShortCutKey *QShortCutKey::createSelectBar()
{
    return new QShortCutKey({SHORTCUT_ENTER, SHORTCUT_RETURN}, {shortCutText(SelectText), shortCutText(ReturnText)},
                            SelectBarHeight);
}

void QShortCutKey::addKey(ShortCutType type, const QString &text)
{
    auto *button = new QPushButton;
    UiMetrics::setFontPx(button, UiMetrics::textPx(UiMetrics::SecondaryTextPx));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setMinimumWidth(UiMetrics::px(LeastKeyWidth));
    button->setMaximumWidth(UiMetrics::px(KeyWidth));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setStyleSheet("QPushButton {color: white; border-image:none;}");
    button->setIconSize(UiMetrics::px(QSize(IconSide, IconSide)));
    button->setIcon(QIcon(IconImages[type]));
    showCaption(button, text);
    mBarLayout->addWidget(button);
    mButtons.append(button);
    mTypes.append(type);
}

void QShortCutKey::hideKey(int i, bool hide)
{
    if (i < 0 || i >= mButtons.size()) {
        qDebug() << "Wrong index";
        return;
    }
    mButtons.at(i)->setVisible(!hide);
}

void QShortCutKey::setKeyText(int i, const QString &text)
{
    showCaption(mButtons.at(i), text);
}

void QShortCutKey::setKeyDisabled(int i, bool disabled)
{
    mButtons.at(i)->setDisabled(disabled);
}

void QShortCutKey::hideKey(ShortCutType type, bool hide)
{
    if (QPushButton *key = button(type))
        key->setVisible(!hide);
}

void QShortCutKey::setKeyText(ShortCutType type, const QString &text)
{
    if (QPushButton *key = button(type))
        showCaption(key, text);
}

void QShortCutKey::setKeyDisabled(ShortCutType type, bool disabled)
{
    if (QPushButton *key = button(type))
        key->setDisabled(disabled);
}

QPushButton *QShortCutKey::button(ShortCutType type) const
{
    const int i = mTypes.indexOf(type);
    if (i < 0) {
        qDebug() << "QShortCutKey: no key of type" << int(type);
        return nullptr;
    }
    return mButtons.at(i);
}
