#pragma once

#include "data/follow_data_s.h"
#include "ui/qscrollitem.h"

class NameLine;
class QLabel;

// One user in a following or follower list: the picture, then the name
// in bold followed by the screen name.
class FollowItem : public QScrollItem
{
    Q_OBJECT
public:
    explicit FollowItem(QWidget *parent = nullptr);

    void setFollow(const Follow_Data_S &record);
    QVariant itemData() override;

private:
    QLabel *mPhotoLabel;
    NameLine *mNameLabel;
    Follow_Data_S mRecord;
};
