#include "tweetitem.h"

#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/label.h"
#include "ui/nameline.h"
#include "ui/photorowlayout.h"
#include "ui/showntext.h"
#include "ui/statictextlabel.h"
#include "ui/uimetrics.h"

#include <QCache>
#include <QLabel>
#include <QTextLayout>

namespace {

const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b> @%2</p>";
const char LabelStyle[] = "border:0px; border-image:none; background-color: transparent;";
const char TimeColour[] = "color: #595959;";
const int Margin = 4;
// Name and time lines: the font's height and a little air.
const int LineAir = 4;
// Texts whose fitted lines are kept: some pages of tweets.
const int KeptFits = 200;

// As many wrapped lines of text as fit into size; when some are left out,
// the last shown line ends in an ellipsis.
QString fitText(const QString &text, const QFont &font, const QSize &size)
{
    const QFontMetrics metrics(font);
    const int maxLines = qMax(1, size.height() / metrics.lineSpacing());
    const QString flat = text.simplified();
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width());
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, size.width()));
            break;
        }
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

// fitText() once for each text, font and size: a list shows its pages again
// and again.
QString keptFit(const QString &text, const QFont &font, const QSize &size)
{
    static QCache<QString, QString> kept(KeptFits);
    const QString key = QStringLiteral("%1x%2/%3/").arg(size.width()).arg(size.height()).arg(font.key()) + text;
    if (const QString *found = kept.object(key))
        return *found;
    const QString fitted = fitText(text, font, size);
    kept.insert(key, new QString(fitted));
    return fitted;
}

} // namespace

TweetItem::TweetItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new NameLine)
    , mTextLabel(new StaticTextLabel)
    , mTimeLabel(new StaticTextLabel)
{
    setFocusPolicy(Qt::StrongFocus);
    mPhotoLabel->setFixedSize(UiMetrics::px(SystemConfig::getHeadPortraitSize()));
    for (QLabel *label : {static_cast<QLabel *>(mPhotoLabel), static_cast<QLabel *>(mNameLabel),
                          static_cast<QLabel *>(mTextLabel)})
        label->setStyleSheet(LabelStyle);
    mTimeLabel->setStyleSheet(QString(LabelStyle) + TimeColour);
    UiMetrics::setFontPx(mTimeLabel, UiMetrics::textPx(UiMetrics::SecondaryTextPx));
    mNameLabel->setFixedHeight(mNameLabel->fontMetrics().height() + UiMetrics::px(LineAir));
    mTimeLabel->setFixedHeight(mTimeLabel->fontMetrics().height() + UiMetrics::px(LineAir));
    // The configured height, or more where the fonts need it for two lines
    // of text.
    const int needed = mNameLabel->height() + 2 * fontMetrics().lineSpacing() + mTimeLabel->height()
                       + UiMetrics::px(2 * Margin);
    setFixedHeight(qMax(UiMetrics::px(SystemConfig::getTweetItemHeight()), needed));
    mTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mTextLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    new PhotoRowLayout(this, mPhotoLabel, mNameLabel, mTextLabel, mTimeLabel,
                       QMargins(UiMetrics::px(Margin * 3), UiMetrics::px(Margin), UiMetrics::px(Margin * 3), UiMetrics::px(Margin)));
}

void TweetItem::setTweet(const Tweet_Data_S &record)
{
    mRecord = record;
    mNameLabel->setNames(NameFormat, record.name, record.screenName);
    mTimeLabel->setText(record.createdTime);
    mPhotoLabel->setFavorite(record.isFavorited);
    Download::showPhoto(mPhotoLabel, record.photoUrl);
    showText();
}

QVariant TweetItem::itemData()
{
    return QVariant::fromValue(mRecord);
}

QString TweetItem::shownText() const
{
    return mTextLabel->text();
}

void TweetItem::resizeEvent(QResizeEvent *event)
{
    QScrollItem::resizeEvent(event);
    showText();
}

void TweetItem::showText()
{
    // Before the first layout the label has no size of its own yet.
    QSize space = mTextLabel->size();
    if (!mTextLabel->testAttribute(Qt::WA_Resized) || space.width() <= 0) {
        const int photo = UiMetrics::px(SystemConfig::getHeadPortraitSize()).width();
        space = QSize(qMax(1, width() - photo - UiMetrics::px(20 + 6 * Margin)),
                      height() - mNameLabel->height() - mTimeLabel->height() - UiMetrics::px(2 * Margin));
    }
    mTextLabel->setText(keptFit(ShownText::plain(mRecord.text, ShownText::TweetText), mTextLabel->font(), space));
}
