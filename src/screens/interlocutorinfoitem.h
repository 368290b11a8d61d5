#pragma once

#include "data/follow_data_s.h"
#include "ui/qscrollitem.h"

class Label;
class NameLine;

// One person of the conversations list: picture, name and screen name.
// The conversation shown on the right is marked as selected.
class InterlocutorInfoItem : public QScrollItem
{
    Q_OBJECT
public:
    explicit InterlocutorInfoItem(QWidget *parent = nullptr);

    void setUser(const Follow_Data_S &record);
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    QVariant itemData() override;

private:
    void applyLook();

    Label *mPhotoLabel;
    NameLine *mNameLabel;
    Follow_Data_S mRecord;
    bool mSelected = false;
};
