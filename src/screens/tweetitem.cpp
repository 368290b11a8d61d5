#include "tweetitem.h"

#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/label.h"
#include "ui/nameline.h"
#include "ui/photorowlayout.h"
#include "ui/showntext.h"

#include <QLabel>
#include <QTextLayout>

namespace {

const char NameFormat[] = "<font size='+1'><p style='margin:0px' align='left'><b>%1</b> @%2</p></font>";
const char TimeFormat[] = "<font size='-1' color='#606060'><p style='margin:0px' align='left'>%1</p></font>";
const char LabelStyle[] = "border:0px; border-image:none; background-color: transparent;";
const int Margin = 4;
// Name and time lines: the font's height and a little air, so that the
// text between them keeps room for two lines in a 120-pixel item.
const int LineAir = 4;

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

} // namespace

TweetItem::TweetItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new NameLine)
    , mTextLabel(new QLabel)
    , mTimeLabel(new QLabel)
{
    setFixedHeight(SystemConfig::getTweetItemHeight());
    setFocusPolicy(Qt::StrongFocus);
    mPhotoLabel->setFixedSize(SystemConfig::getHeadPortraitSize());
    for (QLabel *label : {static_cast<QLabel *>(mPhotoLabel), static_cast<QLabel *>(mNameLabel), mTextLabel, mTimeLabel})
        label->setStyleSheet(LabelStyle);
    const int lineHeight = fontMetrics().height() + LineAir;
    mNameLabel->setFixedHeight(lineHeight);
    mTimeLabel->setFixedHeight(lineHeight);
    mTextLabel->setTextFormat(Qt::PlainText);
    mTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mTextLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    new PhotoRowLayout(this, mPhotoLabel, mNameLabel, mTextLabel, mTimeLabel,
                       QMargins(Margin * 3, Margin, Margin * 3, Margin));
}

void TweetItem::setTweet(const Tweet_Data_S &record)
{
    mRecord = record;
    mNameLabel->setNames(NameFormat, record.name, record.screenName);
    mTimeLabel->setText(QString(TimeFormat).arg(record.createdTime.toHtmlEscaped()));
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
        const int photo = SystemConfig::getHeadPortraitSize().width();
        space = QSize(qMax(1, width() - photo - 20 - 6 * Margin),
                      height() - mNameLabel->height() - mTimeLabel->height() - 2 * Margin);
    }
    mTextLabel->setText(fitText(ShownText::plain(mRecord.text, ShownText::TweetText), mTextLabel->font(), space));
}
