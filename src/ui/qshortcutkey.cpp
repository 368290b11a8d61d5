#include "qshortcutkey.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

const char *const IconImages[] = {
    ":/res/red_button.png",    ":/res/blue_button.png",   ":/res/green_button.png",
    ":/res/yellow_button.png", ":/res/return_button.png", ":/res/enter_button.png",
};

// A key is this wide unless the bar is too narrow for all of them; then the
// keys share its width, each keeping room for its icon and a short caption.
const int KeyWidth = 230;
const int LeastKeyWidth = KeyWidth / 2;
const int SideSpacing = 20;

int barHeight(int height)
{
    return height < 40 ? 36 : height - 4;
}

} // namespace

QShortCutKey::QShortCutKey(const QShortCutList &types, const QStringList &texts, int height,
                           QWidget *parent)
    : QWidget(parent)
    , mLayout(new QHBoxLayout(this))
    , mBar(new QFrame(this))
    , mBarLayout(new QHBoxLayout(mBar))
{
    setFixedHeight(qMax(height, barHeight(height)));
    mLayout->setContentsMargins(0, 0, 0, 0);
    if (types.size() != texts.size()) {
        mBar->hide();
        return;
    }
    const int h = barHeight(height);
    mBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mBar->setFixedHeight(h);
    mBar->setStyleSheet(QString("QFrame {border-style:solid; border-image:url(:/res/HelpBar_Bg.png); "
                                "border-radius: %1px;}").arg(h / 2));
    mBarLayout->setSpacing(0);
    mBarLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < types.size(); ++i) {
        auto *button = new QPushButton;
        button->setFocusPolicy(Qt::NoFocus);
        button->setFlat(true);
        button->setMinimumWidth(LeastKeyWidth);
        button->setMaximumWidth(KeyWidth);
        button->setStyleSheet("QPushButton {color: white; border-image:none;}");
        mBarLayout->addWidget(button);
        mButtons.append(button);
    }
    mTypes = types;
    if (mButtons.size() < 2)
        mBarLayout->setAlignment(Qt::AlignRight);
    mLayout->addSpacing(SideSpacing);
    mLayout->addWidget(mBar);
    mLayout->addSpacing(SideSpacing);
    init(types, texts);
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
    mButtons.at(i)->setText(text);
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
        key->setText(text);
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

void QShortCutKey::init(const QShortCutList &types, const QStringList &texts)
{
    for (int i = 0; i < mButtons.size(); ++i)
        setKeyValue(mButtons.at(i), types.at(i), texts.at(i));
}

void QShortCutKey::setIconImg(QPushButton *button, ShortCutType type)
{
    button->setIconSize(button->size());
    button->setIcon(QIcon(IconImages[type]));
}

void QShortCutKey::setKeyValue(QPushButton *button, ShortCutType type, const QString &text)
{
    button->setText(text);
    setIconImg(button, type);
}
