/*
 * Holds the new-message dialog's tip label and whether the chosen receiver may be written to, all
 * in static members. test() records the name and asks FriendsManager whether that name follows the
 * signed-in user. testFriendshipCallback() then updates the label and the flag, but only for the
 * name tested last.
 */
#include "receivercheck.h"

#include "account/accountmanagerhelper.h"
#include "core/i18n.h"
#include "data/friendsmanager.h"
#include "ui/showntext.h"

#include <QDebug>
#include <QLabel>

namespace {

// I18N_LABEL texts.
const int HintText = 14;
const int NotFollowerText = 22;

} // namespace

QPointer<QLabel> ReceiverCheck::mTip;
bool ReceiverCheck::mValidReceiver = true;
QString ReceiverCheck::mTestedReceiver;

QLabel *ReceiverCheck::createTip()
{
    auto *tip = new QLabel;
    tip->setWordWrap(true);
    // mTip is a QPointer, so once the dialog deletes the label it reads null, and showTip and the
    // callback do nothing.
    mTip = tip;
    return tip;
}

void ReceiverCheck::showTip(int group, int index, bool isError, const QString &name)
{
    if (!mTip)
        return;
    QString tip = QObject::tr(I18n::getString(static_cast<I18nGroup>(group), index));
    // A null name skips the %1 substitution; an empty but non-null name still fills it.
    if (!name.isNull())
        tip = tip.arg(ShownText::plain(name, ShownText::ScreenName));
    mTip->setText(tip);
    mTip->setStyleSheet(isError ? "QLabel {color: red;}" : "QLabel {color: black;}");
}

QString ReceiverCheck::tipText()
{
    return mTip ? mTip->text() : QString();
}

void ReceiverCheck::showHint()
{
    showTip(I18N_LABEL, HintText, false);
}

void ReceiverCheck::showRefused(const QString &name)
{
    showTip(I18N_LABEL, NotFollowerText, true, name);
}

void ReceiverCheck::reset()
{
    mValidReceiver = true;
    mTestedReceiver.clear();
    showHint();
}

void ReceiverCheck::test(const QString &name)
{
    // The receiver counts as valid until a matching answer says he does not follow.
    mValidReceiver = true;
    mTestedReceiver = name;
    FriendsManager::checkFriendship(AccountManagerHelper::getUserName(), name, testFriendshipCallback);
}

void ReceiverCheck::testFriendshipCallback(const QString &following, const QString &follower, bool isExist,
                                           ErrorCode result)
{
    qDebug() << "MsgDialog::testFriendshipCallback() followingName:" << following << follower
             << " isExist:" << (isExist ? "true" : "false") << " result:" << result << " mTip:" << mTip.data();
    if (follower != mTestedReceiver || !mTip)
        return;
    // An unanswered test proves nothing: the service still refuses a
    // message to someone who does not follow.
    if (result != SUCCESS)
        return;
    if (!isExist) {
        showRefused(follower);
        mValidReceiver = false;
    }
}
