#pragma once

#include "countindicator.h"

// A tab of the friends screen's side panel (Following, Followers) with the
// signed-in user's count, on the side panels' middle-entry pictures.
class FriendIndicator : public CountIndicator
{
    Q_OBJECT
public:
    explicit FriendIndicator(const QString &caption, QWidget *parent = nullptr);
};
