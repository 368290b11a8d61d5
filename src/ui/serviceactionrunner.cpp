/*
 * Runs a service action under a wait overlay and returns its code, together with whether the owner
 * was deleted meanwhile. The busy flag is set before the action and cleared only once the owner is
 * known to remain and any failure notice has closed.
 */
#include "serviceactionrunner.h"

#include "operateresultwidget.h"
#include "popupformtype.h"
#include "popupoverlay.h"
#include "waitwidget.h"
#include "core/errorcode.h"
#include "core/systemconfig.h"

#include <QDebug>

ServiceActionRunner::ServiceActionRunner(QWidget *owner, Feedback feedback)
    : mOwner(owner)
    , mFeedback(feedback)
{
}

ServiceActionRunner::Result ServiceActionRunner::run(const std::function<int()> &action)
{
    if (mBusy) {
        qDebug() << "ServiceActionRunner::run refused, an action is still waiting";
        return {ERR_FAILED, false};
    }
    // The QPointers show whether the owner, or the overlay with it, was deleted during the action.
    const QPointer<QWidget> owner(mOwner);
    const QPointer<PopUpOverlay> wait = new PopUpOverlay(mOwner);
    auto *form = new waitWidget(POPUP_FORM_POST_WAIT);
    wait->addForm(form);
    wait->setCurrentForm(form);
    wait->show();
    mBusy = true;
    const int code = action();
    // Deleting a null pointer does nothing, which covers an overlay already deleted with its
    // owner.
    delete wait.data();
    if (!owner)
        return {code, true};
    // A false return means the owner went away while the notice was shown.
    if (code != SUCCESS && mFeedback == WaitAndFailure && !showFailure(owner, code))
        return {code, true};
    mBusy = false;
    return {code, false};
}

// The result form for the notice time (two seconds unless set); false when the owner went away meanwhile.
bool ServiceActionRunner::showFailure(const QPointer<QWidget> &owner, int code)
{
    return PopUpOverlay::showFor(owner.data(), new OperateResultWidget(code), SystemConfig::getNoticeTime());
}
