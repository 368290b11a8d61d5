/*
 * A scroll item that paints a made-up tweet for the screenshots, with a photo on the left and
 * name, text and time stacked on the right. The constructor builds the empty layout and setTweet
 * fills it. samplePhoto draws a placeholder picture to pass in. itemData returns the name last
 * given to setTweet.
 */
#include "sampletweetitem.h"

#include "core/systemconfig.h"
#include "ui/label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SampleTweetItem::SampleTweetItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new QLabel)
    , mTextLabel(new QLabel)
    , mTimeLabel(new QLabel)
{
    setFixedHeight(SystemConfig::getTweetItemHeight());
    // One and a half times the head-portrait size; for example, 64x64 would give 96x96.
    mPhotoLabel->setFixedSize(SystemConfig::getHeadPortraitSize() * 3 / 2);
    // The cast lets Label join a list of QLabel pointers, so all four labels share the transparent
    // style.
    for (QLabel *label : {static_cast<QLabel *>(mPhotoLabel), mNameLabel, mTextLabel, mTimeLabel})
        label->setStyleSheet("border:0px; border-image:none; background-color: transparent;");
    const int lineHeight = fontMetrics().height() + 10;
    mNameLabel->setFixedHeight(lineHeight);
    mTimeLabel->setFixedHeight(lineHeight);
    mTextLabel->setWordWrap(true);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(mPhotoLabel);
    // The stretch keeps the photo at the top of its column.
    photoColumn->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(mNameLabel);
    // The text takes whatever height the name and time lines leave.
    texts->addWidget(mTextLabel, 1);
    texts->addWidget(mTimeLabel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 4);
    layout->setSpacing(20);
    layout->addLayout(photoColumn);
    layout->addLayout(texts, 1);
}

void SampleTweetItem::setTweet(const QString &name, const QString &text, const QPixmap &photo, bool favorite)
{
    mName = name;
    // The handle is the name lower-cased with spaces turned into underscores, so Night Owl becomes
    // @night_owl.
    mNameLabel->setText(QString("<font size='+1'><p style='margin:0px' align='left'><b>%1</b>%2</p></font>")
                            .arg(name, " @" + name.toLower().replace(' ', '_')));
    mTextLabel->setText(QString("<p style='margin:0px' align='left'>%1</p>").arg(text));
    // The time is fixed, so every run shows the same text.
    mTimeLabel->setText("<font size='-1' color='#606060'><p style='margin:0px' align='left'>2024.04.01 at 13:51</p></font>");
    mPhotoLabel->setPixmap(photo);
    mPhotoLabel->setFavorite(favorite);
}

QVariant SampleTweetItem::itemData()
{
    return mName;
}

QPixmap SampleTweetItem::samplePhoto(const QString &name, const QColor &color)
{
    QPixmap photo(96, 96);
    photo.fill(Qt::transparent);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(photo.rect(), 14, 14);
    QFont font = painter.font();
    font.setPixelSize(52);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Only the first letter is drawn, centred; the corners outside the rounded rectangle stay
    // transparent.
    painter.drawText(photo.rect(), Qt::AlignCenter, name.left(1));
    return photo;
}
