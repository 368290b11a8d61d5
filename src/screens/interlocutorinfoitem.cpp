#include "interlocutorinfoitem.h"

#include "ui/download.h"
#include "ui/label.h"
#include "ui/nameline.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const char NormalImage[] = ":/res/LeftNav_MidBg_Normal.png";
// One line, so that a page of people fits the list without scrolling.
const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b> <font color='%3'>@%2</font></p>";
// Lengths at 720 lines; the item grows with its line of names.
const int ItemHeight = 50;
const int PhotoSide = 42;
const int MarginX = 10;
const int MarginY = 4;
const int Spacing = 12;

} // namespace

InterlocutorInfoItem::InterlocutorInfoItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new NameLine)
{
    const int marginY = UiMetrics::px(MarginY);
    setFixedHeight(qMax(UiMetrics::px(ItemHeight), UiLook::lineHeight(mNameLabel->font()) + 2 * marginY));
    mPhotoLabel->setFixedSize(UiMetrics::px(QSize(PhotoSide, PhotoSide)));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(UiMetrics::px(MarginX), marginY, UiMetrics::px(MarginX), marginY);
    layout->setSpacing(UiMetrics::px(Spacing));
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

// The selected person wears a thin line, weaker than the focus frame.
void InterlocutorInfoItem::applyLook()
{
    setStyleSheet(QString("InterlocutorInfoItem {border-image: url(%1); border-style: solid; border-radius: 9px; "
                          "border-width: %2px; border-color: %3;}"
                          "QLabel {border-image: none; background-color: transparent; color: black;}")
                      .arg(NormalImage, QString::number(UiMetrics::px(2)), mSelected ? "#5C7A94" : "rgba(0,0,0,0)"));
    // The colour goes in first; the names keep their places.
    const QString format = QString(NameFormat).arg(QStringLiteral("%1"), QStringLiteral("%2"), "#505050");
    mNameLabel->setNames(format, mRecord.name, mRecord.screenName);
}

void InterlocutorInfoItem::setSelected(bool selected)
{
    mSelected = selected;
    applyLook();
}

QVariant InterlocutorInfoItem::itemData()
{
    return QVariant::fromValue(mRecord);
}
