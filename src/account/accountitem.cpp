/*
 * Builds one account row: a read-only, frameless text box holding the name and a Delete button
 * side by side, sized from the menu font. Key presses on either child are caught by the row's
 * event filter and handed to AccountScreen::forwardKey. The row's own keyPressEvent moves focus
 * between the two on Left and Right, and turns OK into selectItem or clickedDelBut according to
 * which child has focus.
 */
#include "accountitem.h"

#include "account/accountscreen.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace {
// At 720 lines; the row grows with its line of text.
const int ItemHeight = 60;
// Must match the 6px transparent border in the text box's style sheet, which the height sums below
// rely on.
const int EditBorder = 6;
const QSize DeleteButtonSize(180, 50);
const int RightMargin = 30;
} // namespace

const char AccountItem::ButtonStyle[] =
    "QToolButton {border-image: url(:/res/button_Normal.png); outline-width: 0px; border-width: 6px;}";

AccountItem::AccountItem(QWidget *parent)
    : QWidget(parent)
    , mNameEdit(new QTextEdit)
    , mDeleteButton(new QToolButton)
{
    mNameEdit->setReadOnly(true);
    mNameEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mNameEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mNameEdit->setStyleSheet(
        QStringLiteral("QTextEdit {border-image:none;background-color:transparent;border: 6px solid transparent}"));
    QFont font = mNameEdit->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getMenuFontSize()));
    mNameEdit->setFont(font);
    // The one line of the name sits in the middle of the row.
    const int height = qMax(UiMetrics::px(ItemHeight), UiLook::lineHeight(font) + 2 * EditBorder);
    // The row is at least one line plus both borders tall, so a large font grows it past the 60px
    // base.
    setFixedHeight(height);
    const int textHeight = height - 2 * EditBorder;
    // Centres the line: a 60px row leaves textHeight 48, and a 30px line gets a margin of 9 above
    // and below.
    mNameEdit->document()->setDocumentMargin(qMax(0, (textHeight - UiLook::lineHeight(font)) / 2));
    const QSize deleteSize = UiMetrics::px(DeleteButtonSize);
    mDeleteButton->setFixedSize(deleteSize.width(),
                                qMax(deleteSize.height(), UiLook::lineHeight(mDeleteButton->font())));
    mDeleteButton->setText(tr(I18n::getString(I18N_BUTTON, 9)));
    mDeleteButton->setStyleSheet(QLatin1String(ButtonStyle));
    // Key presses meant for either child reach eventFilter before the child acts on them.
    mNameEdit->installEventFilter(this);
    mDeleteButton->installEventFilter(this);
    // Focus given to the row lands on the name.
    setFocusProxy(mNameEdit);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, UiMetrics::px(RightMargin), 0);
    layout->addWidget(mNameEdit);
    layout->addWidget(mDeleteButton);
}

void AccountItem::setItemText(const QString &text)
{
    mNameEdit->setPlainText(text);
}

void AccountItem::hideDeleteButton()
{
    mDeleteButton->setEnabled(false);
    mDeleteButton->hide();
    // Without the button the right margin goes as well, so the name takes the whole width.
    layout()->setContentsMargins(0, 0, 0, 0);
}

bool AccountItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != mNameEdit && watched != mDeleteButton))
        return QWidget::eventFilter(watched, event);
    // forwardKey's answer decides whether the key stops here.
    return AccountScreen::forwardKey(this, event);
}

void AccountItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        mDeleteButton->setFocus();
        break;
    case Qt::Key_Left:
        mNameEdit->setFocus();
        break;
    case RemoteKey::Ok:
        // OK with neither child focused does nothing.
        if (mNameEdit->hasFocus())
            emit selectItem();
        else if (mDeleteButton->hasFocus())
            emit clickedDelBut();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}
