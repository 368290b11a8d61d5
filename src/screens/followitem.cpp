#include "followitem.h"

#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/nameline.h"
#include "ui/showntext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char NameFormat[] = "<font size='+1'><p style='margin:0px' align='left'><b>%1</b> @%2</p></font>";
const char LabelStyle[] = "border:0px; border-image:none; background-color: transparent;";
// Air around the picture, so that the focus frame does not touch it.
const int Margin = 10;

} // namespace

FollowItem::FollowItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new QLabel)
    , mNameLabel(new NameLine)
{
    const QSize photo = SystemConfig::getHeadPortraitSize();
    setFixedHeight(photo.height() + 20);
    setFocusPolicy(Qt::StrongFocus);
    mPhotoLabel->setFixedSize(photo);
    mPhotoLabel->setStyleSheet(LabelStyle);
    mNameLabel->setStyleSheet(LabelStyle);
    mNameLabel->setFixedHeight(fontMetrics().height() + 10);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addStretch(1);
    texts->addWidget(mNameLabel);
    texts->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Margin, 0, Margin, 0);
    layout->setSpacing(20);
    layout->addWidget(mPhotoLabel);
    layout->addLayout(texts, 1);
}

void FollowItem::setFollow(const Follow_Data_S &record)
{
    mRecord = record;
    mNameLabel->setNames(NameFormat, record.name, record.screenName);
    Download::showPhoto(mPhotoLabel, record.photoUrl);
}

QVariant FollowItem::itemData()
{
    return QVariant::fromValue(mRecord);
}
