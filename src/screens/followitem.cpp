/*
 * One row of a follow list: the user's picture at the configured portrait size on the left, and on
 * the right the bold name and the screen name, centred vertically. setFollow keeps a copy of the
 * record, fills the name line and starts the picture download. itemData gives that record back to
 * the list as a QVariant.
 */
#include "followitem.h"

#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/nameline.h"
#include "ui/showntext.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b> @%2</p>";
// Transparent, borderless labels, so that the row's own background shows through.
const char LabelStyle[] = "border:0px; border-image:none; background-color: transparent;";
// Air around the picture, so that the focus frame does not touch it.
const int Margin = 10;

} // namespace

FollowItem::FollowItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new QLabel)
    , mNameLabel(new NameLine)
{
    const QSize photo = UiMetrics::px(SystemConfig::getHeadPortraitSize());
    setFocusPolicy(Qt::StrongFocus);
    mPhotoLabel->setFixedSize(photo);
    mPhotoLabel->setStyleSheet(LabelStyle);
    mNameLabel->setStyleSheet(LabelStyle);
    // The name line is one text line high plus 10 px of air.
    mNameLabel->setFixedHeight(mNameLabel->fontMetrics().height() + UiMetrics::px(10));
    // For example, a 64 px portrait next to a 30 px name line gives a row height of 64 + 20 = 84
    // px.
    setFixedHeight(qMax(photo.height(), mNameLabel->height()) + UiMetrics::px(20));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    // The stretches above and below the name line centre it vertically.
    texts->addStretch(1);
    texts->addWidget(mNameLabel);
    texts->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(UiMetrics::px(Margin), 0, UiMetrics::px(Margin), 0);
    layout->setSpacing(UiMetrics::px(20));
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
    // The friends screen reads this back as Follow_Data_S, both for the focused item and for
    // clicks.
    return QVariant::fromValue(mRecord);
}
