/*
 * Builds the account panel (a title, a scrolling list of stored accounts, and the New and Exit
 * buttons) and turns remote keys and list signals into a sign-in, a deletion or the panel's
 * signals. Each read of the account store is wrapped in initDataBase() and releaseDataBase(). The
 * list is filled from mAccounts, read in that window, and list indexes are mapped back to names
 * through it. Deletion goes through a modal confirmation overlay that is built on first use and
 * destroyed after each answer. Key presses on the two buttons are filtered and handed to the
 * account screen, while the page's own key handler moves focus between the list and the buttons.
 */
#include "loginpage.h"

#include "account/accountitem.h"
#include "account/accountlistwidget.h"
#include "account/accountmanagerhelper.h"
#include "account/accountscreen.h"
#include "account/accountscrollarea.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"
#include "ui/yesornodialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// At 720 lines.
const QSize ButtonSize(250, 50);

QSpacerItem *buttonSpacer()
{
    // Expanding horizontally, so the stretches set in the constructor share out the row's free
    // width; 40 by 20 is only the size hint.
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// createButton runs in the initializer list after the QWidget base exists, so installing this page
// as the buttons' event filter is valid there.
LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , mNewButton(createButton(7))
    , mExitButton(createButton(8))
    , mListWidget(new AccountListWidget)
    , mScrollArea(new AccountScrollArea(this))
{
    // StrongFocus lets the page take focus itself, so that focusInEvent can pass it on to the list
    // or to the New button.
    setFocusPolicy(Qt::StrongFocus);
    setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr(I18n::getString(I18N_PROMPT, 3)));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    title->setFont(font);
    title->setStyleSheet(
        QStringLiteral("QLabel {border-image: url(%1); color: white;}").arg(":/res/PopUpMenu_Title_Bg.png"));
    mScrollArea->setStyleSheet(
        QStringLiteral("AccountScrollArea{border-image:url(%1);border:6px;}").arg(":/res/PopUpMenu_Content_Bg.png"));
    mScrollArea->setWidget(mListWidget);

    auto *buttons = new QHBoxLayout;
    buttons->addSpacerItem(buttonSpacer());
    buttons->addWidget(mNewButton);
    buttons->addSpacerItem(buttonSpacer());
    buttons->addWidget(mExitButton);
    buttons->addSpacerItem(buttonSpacer());
    // The stretch indexes follow the five items just added: spacer, New, spacer, Exit, spacer.
    const int stretches[] = {1, 3, 1, 3, 1};
    for (int i = 0; i < 5; ++i)
        buttons->setStretch(i, stretches[i]);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(2, 0, 2, 0);
    column->addWidget(title);
    column->addWidget(mScrollArea);
    column->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);

    // The list is read before focus is requested, because focusInEvent picks its target by whether
    // mAccounts is empty.
    initAccountList();
    setFocus();
}

QToolButton *LoginPage::createButton(int textIndex)
{
    auto *button = new QToolButton;
    const QSize size = UiMetrics::px(ButtonSize);
    // The height is never less than one text line of the button's font; for example, if px()
    // yields 250x50 and the line height is 60, the button is 250x60.
    button->setFixedSize(size.width(), qMax(size.height(), UiLook::lineHeight(button->font())));
    button->setText(tr(I18n::getString(I18N_BUTTON, textIndex)));
    button->setStyleSheet(QLatin1String(AccountItem::ButtonStyle));
    // Key presses on the button reach eventFilter, which forwards them to the account screen.
    button->installEventFilter(this);
    return button;
}

// Must run while the store is open; it refreshes all three cached values together, so hasUserId,
// hasAccount and list indexes agree.
void LoginPage::readAccounts()
{
    mStoreAvailable = AccountManagerHelper::isStoreAvailable();
    mAccounts = AccountManagerHelper::getAccounts(true);
    mUserIds = AccountManagerHelper::getUserIds();
}

void LoginPage::initAccountList()
{
    // The store stays open only for the read; items are then added from the copy in mAccounts.
    AccountManagerHelper::initDataBase();
    readAccounts();
    AccountManagerHelper::releaseDataBase();
    // handleSelectIndex and handleDeleteAccount look rows up by list index in mAccounts, so items
    // are added in its order.
    for (const QString &account : qAsConst(mAccounts)) {
        auto *item = new AccountItem;
        connect(item, &AccountItem::clickedDelBut, this, &LoginPage::popupConfirmDialog);
        connect(item, &AccountItem::selectItem, this, &LoginPage::handleSelectIndex);
        mListWidget->addItem(item, account);
    }
    setFocus();
}

bool LoginPage::hasUserId(const QString &userId) const
{
    // An empty id is never reported as present.
    return !userId.isEmpty() && mUserIds.contains(userId);
}

bool LoginPage::hasAccount(const QString &name) const
{
    // Names match case-insensitively; an empty name never matches.
    return !name.isEmpty() && mAccounts.contains(name, Qt::CaseInsensitive);
}

void LoginPage::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // With no accounts the list has nothing to focus, so the New button takes focus instead.
    if (mAccounts.isEmpty()) {
        mNewButton->setFocus();
        return;
    }
    mListWidget->selectLatest(true);
    mScrollArea->setFocus();
}

bool LoginPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are intercepted; every other event follows the default path.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The confirmation is modal: keys its dialog leaves stop at the overlay.
    if (watched == mConfirmOverlay)
        return true;
    // Objects other than the two buttons and the overlay keep the default handling.
    if (watched != mNewButton && watched != mExitButton)
        return QWidget::eventFilter(watched, event);
    // The account screen's return value decides whether the button still receives the key.
    return AccountScreen::forwardKey(this, event);
}

void LoginPage::keyPressEvent(QKeyEvent *event)
{
    // Read before the switch, because the cases below move the focus.
    const bool onButtons = mNewButton->hasFocus() || mExitButton->hasFocus();
    switch (event->key()) {
    case Qt::Key_Right:
        mExitButton->setFocus();
        break;
    case Qt::Key_Left:
        mNewButton->setFocus();
        break;
    case Qt::Key_Down:
        // Down from the list or from New lands on New; on Exit the focus stays.
        if (!mExitButton->hasFocus())
            mNewButton->setFocus();
        break;
    case Qt::Key_Up:
        // Up returns to the list only from a button, and only when there is a list to return to.
        if (onButtons && !mAccounts.isEmpty())
            mScrollArea->setFocus();
        break;
    case RemoteKey::Ok:
        if (mNewButton->hasFocus())
            emit oauthStarted();
        else if (mExitButton->hasFocus())
            emit exitApp();
        break;
    default:
        break;
    }
    // Every key goes on, so that the account screen sees Back.
    QWidget::keyPressEvent(event);
}

void LoginPage::handleSelectIndex()
{
    // The list's current index is checked against mAccounts before use, so a negative or stale
    // index does nothing.
    const int i = mListWidget->getIndex();
    if (i < 0 || i >= mAccounts.size())
        return;
    loginWithStoredCode(mAccounts.at(i));
}

void LoginPage::loginWithStoredCode(const QString &name)
{
    AccountManagerHelper::initDataBase();
    // The screen name and user id are read afresh from the account's row,
    // while the store is open.
    AccountManagerHelper::setUserInfo(QString(), QString());
    // Both the password lookup and the login need the store opened above.
    const bool signedIn = AccountManagerHelper::login(name, AccountManagerHelper::getPwdByUser(name), false);
    // The user name is read only after a successful login, before the store is closed.
    if (signedIn)
        AccountManagerHelper::getUserName();
    AccountManagerHelper::releaseDataBase();
    // The result is signalled only after the store has been released.
    if (signedIn)
        emit loginSucessed();
    else
        emit loginFailed();
}

void LoginPage::popupConfirmDialog()
{
    // Built lazily; closeConfirmOverlay clears the pointer, so the next deletion builds a fresh
    // overlay.
    if (!mConfirmOverlay)
        mConfirmOverlay = createConfirmOverlay();
    mConfirmOverlay->show();
    mConfirmOverlay->raise();
    // Focus goes to the dialog so that its keys answer the question; keys it does not take reach
    // the overlay's filter and stop there.
    mConfirmOverlay->findChild<yesOrNoDialog *>()->setFocus();
}

QWidget *LoginPage::createConfirmOverlay()
{
    // Parented two levels up so that it can cover the whole screen; the page must have a
    // grandparent when this runs.
    auto *overlay = new QWidget(parentWidget()->parentWidget());
    overlay->setGeometry(0, 0, SystemConfig::getScreenWidth(), SystemConfig::getScreenHeight());
    overlay->setAutoFillBackground(true);
    QPalette palette = overlay->palette();
    // A grey at alpha 200 of 255 dims what lies behind the dialog.
    palette.setColor(QPalette::Window, QColor(115, 115, 115, 200));
    overlay->setPalette(palette);
    // Filtered by this page, so key presses reaching the overlay are swallowed in eventFilter.
    overlay->installEventFilter(this);

    auto *dialog = new yesOrNoDialog;
    connect(dialog, &yesOrNoDialog::yesBtnClick, this, &LoginPage::handleDeleteAccount);
    connect(dialog, &yesOrNoDialog::btnClick, this, &LoginPage::handleDelCancel);
    dialog->initDeleteDialog(tr(I18n::getString(I18N_LABEL, 29)), QVariant());

    // Spacers on either side centre the dialog horizontally on the overlay.
    auto *layout = new QHBoxLayout(overlay);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(dialog);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return overlay;
}

void LoginPage::closeConfirmOverlay()
{
    // Its dialog is still sending the answer: delete it afterwards.
    mConfirmOverlay->close();
    mConfirmOverlay->deleteLater();
    // Cleared at once, so popupConfirmDialog builds a new overlay next time.
    mConfirmOverlay = nullptr;
}

void LoginPage::handleDeleteAccount()
{
    // The selected index is taken before the store is reread.
    const int i = mListWidget->getIndex();
    AccountManagerHelper::initDataBase();
    // Reread so that the index is resolved against the store's current names rather than the
    // cached copy.
    mAccounts = AccountManagerHelper::getAccounts(true);
    // An out-of-range index removes nothing, but the list is still reread and the focus still
    // placed.
    if (i >= 0 && i < mAccounts.size()) {
        AccountManagerHelper::removeAccount(mAccounts.at(i));
        mListWidget->removeItem(i);
    }
    readAccounts();
    // After the close, the focus is clamped: deleting row 2 of three leaves two names and selects
    // row qMin(qMax(2, 0), 1) = 1, while deleting row 0 keeps row 0.
    AccountManagerHelper::releaseDataBase();
    // The focus stays in the list, on the row that took the deleted one's place.
    if (mAccounts.isEmpty())
        mNewButton->setFocus();
    else
        mScrollArea->setCurrentIndex(qMin(qMax(i, 0), mAccounts.size() - 1));
    closeConfirmOverlay();
}

void LoginPage::handleDelCancel()
{
    // Focus returns to the list before the overlay goes.
    mScrollArea->setFocus();
    closeConfirmOverlay();
}
