#include "interlocutorinfoitem.h"

#include "ui/download.h"
#include "ui/label.h"
#include "ui/nameline.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const char NormalImage[] = ":/res/LeftNav_MidBg_Normal.png";
const char FocusImage[] = ":/res/LeftNav_MidBg_focus.png";
const char SelectedImage[] = ":/res/LeftNav_MidBg_selected.png";
// One line, so that a page of people fits the list without scrolling.
const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b> <font color='%3'>@%2</font></p>";
const int ItemHeight = 50;
const int PhotoSide = 42;

} // namespace

InterlocutorInfoItem::InterlocutorInfoItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new NameLine)
{
    setFixedHeight(ItemHeight);
    mPhotoLabel->setFixedSize(PhotoSide, PhotoSide);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(12);
    layout->addWidget(mPhotoLabel);
    layout->addWidget(mNameLabel, 1);
    setSelected(false);
}

void InterlocutorInfoItem::setUser(const Follow_Data_S &record)
{
    mRecord = record;
    applyLook();
    Download::showPhoto(mPhotoLabel, record.photoUrl);
}

// The focus look wins over the selected one, so that the focus is always
// seen; the selected person keeps a look of its own otherwise.
void InterlocutorInfoItem::applyLook()
{
    const bool focused = hasFocus();
    const bool marked = mSelected && !focused;
    const char *image = focused ? FocusImage : (mSelected ? SelectedImage : NormalImage);
    setStyleSheet(QString("InterlocutorInfoItem {border-image: url(%1); border-style: solid; border-radius: 9px; "
                          "border-width: 2px; border-color: %2;}"
                          "QLabel {border-image: none; background-color: transparent; color: %3;}")
                      .arg(image, focused ? "green" : "rgba(0,0,0,0)", marked ? "white" : "black"));
    // The colour goes in first; the names keep their places.
    const QString format =
        QString(NameFormat).arg(QStringLiteral("%1"), QStringLiteral("%2"), marked ? "#d8e4f4" : "#505050");
    mNameLabel->setNames(format, mRecord.name, mRecord.screenName);
}

void InterlocutorInfoItem::setSelected(bool selected)
{
    mSelected = selected;
    applyLook();
}

void InterlocutorInfoItem::focusInEvent(QFocusEvent *event)
{
    QScrollItem::focusInEvent(event);
    applyLook();
}

void InterlocutorInfoItem::focusOutEvent(QFocusEvent *event)
{
    QScrollItem::focusOutEvent(event);
    applyLook();
}

QVariant InterlocutorInfoItem::itemData()
{
    return QVariant::fromValue(mRecord);
}
