#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Runs one service action (post, reply, retweet, favourite, delete, follow,
// ...) for a widget the way every screen does it: the action waits for the
// service in a nested event loop, so keys that arrive meanwhile must be kept
// out (the owner asks isBusy() in its key handler), a wait form covers the
// screen, and a failure may be shown for two seconds. The widget may be
// deleted while the action waits; the runner notices and says so.
class ServiceActionRunner
{
public:
    enum Feedback {
        WaitOnly,        // the wait form during the post; the caller shows a failure
        WaitAndFailure   // the wait form during the post, the result form on failure
    };

    struct Result
    {
        int code;
        // The widget was deleted meanwhile: the caller must touch nothing of its own.
        bool ownerGone;
        bool succeeded() const { return !ownerGone && code == 0; }
    };

    ServiceActionRunner(QWidget *owner, Feedback feedback);

    bool isBusy() const { return mBusy; }
    // Runs action, which returns an ErrorCode. A second run while one waits
    // is refused with ERR_FAILED and runs nothing.
    Result run(const std::function<int()> &action);

private:
    bool showFailure(const QPointer<QWidget> &owner, int code);

    QWidget *mOwner;
    Feedback mFeedback;
    bool mBusy = false;
};
