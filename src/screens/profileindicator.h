#pragma once

#include "countindicator.h"

// A tab of the profile's side panel (Tweets, Following, Followers) with
// the user's count, on the panel's first-level pictures.
class ProfileIndicator : public CountIndicator
{
    Q_OBJECT
public:
    explicit ProfileIndicator(const QString &caption, QWidget *parent = nullptr);
};
