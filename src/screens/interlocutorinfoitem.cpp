#include "interlocutorinfoitem.h"

#include "data/download.h"
#include "ui/label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const char NormalImage[] = ":/res/LeftNav_MidBg_Normal.png";
const char FocusImage[] = ":/res/LeftNav_MidBg_focus.png";
const char SelectedImage[] = ":/res/LeftNav_MidBg_selected.png";
const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b><br/>@%2</p>";
const int ItemHeight = 64;
const int PhotoSide = 48;

} // namespace

InterlocutorInfoItem::InterlocutorInfoItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new QLabel)
{
    setFixedHeight(ItemHeight);
    mPhotoLabel->setFixedSize(PhotoSide, PhotoSide);
    mNameLabel->setTextFormat(Qt::RichText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->setSpacing(12);
    layout->addWidget(mPhotoLabel);
    layout->addWidget(mNameLabel, 1);
    setSelected(false);
}

void InterlocutorInfoItem::setUser(const Follow_Data_S &record)
{
    mRecord = record;
    mNameLabel->setText(QString(NameFormat).arg(record.name.toHtmlEscaped(), record.screenName.toHtmlEscaped()));
    Download::showPhoto(mPhotoLabel, record.photoUrl);
}

// The focus look wins over the selected one, so that the focus is always
// seen; the selected entry keeps its own look otherwise.
void InterlocutorInfoItem::setSelected(bool selected)
{
    mSelected = selected;
    const QString frame = QString("InterlocutorInfoItem {border-image: url(%1); border-width: 0px;}"
                                  "InterlocutorInfoItem:focus {border-image: url(%2); border-style: solid; "
                                  "border-radius: 9px; border-width: 2px; border-color: green;}"
                                  "QLabel {border-image: none; background-color: transparent; color: %3;}")
                              .arg(selected ? SelectedImage : NormalImage, FocusImage,
                                   selected ? "white" : "black");
    setStyleSheet(frame);
}

QVariant InterlocutorInfoItem::itemData()
{
    return QVariant::fromValue(mRecord);
}
