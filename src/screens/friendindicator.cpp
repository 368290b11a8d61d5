/*
 * A count indicator built from a caption alone, with nothing added.
 */
#include "friendindicator.h"

FriendIndicator::FriendIndicator(const QString &caption, QWidget *parent)
    : CountIndicator(caption, parent)
{
}
