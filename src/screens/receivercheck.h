#pragma once

#include "core/errorcode.h"

#include <QPointer>
#include <QString>

class QLabel;

// Whether the receiver of a direct message may be written to, and the tip
// line of the new-message dialog that says what keeps a message back. The
// service delivers direct messages only to followers: a receiver is asked
// of the service when chosen, and refused on the tip line when he does not
// follow. The answer comes through a plain callback, hence the static state
// (one dialog at a time).
class ReceiverCheck
{
public:
    // The tip line, for the dialog to place.
    static QLabel *createTip();
    static void showTip(int group, int index, bool isError, const QString &name = QString());
    static QString tipText();
    // The hint that a follower may be chosen from the list, in normal colour.
    static void showHint();
    // The refusal of name, who does not follow the signed-in user.
    static void showRefused(const QString &name);

    // No receiver tested, none refused, the hint on the tip line.
    static void reset();
    // Asks whether name follows the signed-in user; valid until told otherwise.
    static void test(const QString &name);
    static bool isValid() { return mValidReceiver; }
    // The answer of the test whether follower follows following (the
    // signed-in user).
    static void testFriendshipCallback(const QString &following, const QString &follower, bool isExist,
                                       ErrorCode result);

private:
    static QPointer<QLabel> mTip;
    static bool mValidReceiver;
    // The receiver whose test counts: an answer for an earlier choice
    // arrives too late to matter.
    static QString mTestedReceiver;
};
