/*
 * Shows one message entry as a fixed-height row: the constructor gives the picture, name, text and
 * time widgets a transparent style and hands them to a PhotoRowLayout, and setEntry() fills them
 * from an entry, which is also kept for name(). text() reads back what the text widget shows.
 */
#include "msginfoitem.h"

#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/label.h"
#include "ui/photorowlayout.h"
#include "ui/nameline.h"
#include "ui/showntext.h"
#include "ui/uimetrics.h"

#include <QLabel>
#include <QTextEdit>

namespace {

const char TextFormat[] = "<font color=black><p style='margin:0px' align='left|top'>%1</p></font>";
const char PlainStyle[] = "border:0px; border-image:none; background-color: transparent;";
const int Margin = 8;
// Two messages fill the list's page.
const int ItemHeight = 200;

} // namespace

const char MsgInfoItem::msgStyle[] = "<p style='margin:0px'>%1</p>";
const char MsgInfoItem::nameStyle[] = "<p style='margin:0px' align='left'><b>%1</b>%2</p>";
const char MsgInfoItem::timeStyle[] = "<font color='#595959'><p style='margin:0px' align='left'>%1</p></font>";

MsgInfoItem::MsgInfoItem(QWidget *parent)
    : QScrollItem(parent)
    , mPhotoLabel(new Label)
    , mNameLabel(new NameLine)
    , mTextEdit(new QTextEdit)
    , mTimeLabel(new QLabel)
{
    // At base scale the row is 200 pixels high, whatever the length of the text.
    setFixedHeight(UiMetrics::px(ItemHeight));
    mPhotoLabel->setFixedSize(UiMetrics::px(SystemConfig::getHeadPortraitSize()));
    UiMetrics::setFontPx(mTimeLabel, UiMetrics::textPx(UiMetrics::SecondaryTextPx));
    for (QWidget *widget : {static_cast<QWidget *>(mPhotoLabel), static_cast<QWidget *>(mNameLabel),
                            static_cast<QWidget *>(mTextEdit), static_cast<QWidget *>(mTimeLabel)})
        widget->setStyleSheet(PlainStyle);
    mTextEdit->setReadOnly(true);
    mTextEdit->setFocusPolicy(Qt::NoFocus);
    // Breaks inside words, so a long link or an unbroken word wraps instead of running wide.
    mTextEdit->setWordWrapMode(QTextOption::WrapAnywhere);
    mTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Removes the document's inner margin, so the text starts at the edit's own edge.
    mTextEdit->document()->setDocumentMargin(0);
    // The item, not its text, takes the remote's keys.
    mTextEdit->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The layout takes this item as parent; the side margins are twice the top and bottom ones, 16
    // against 8 at base scale.
    new PhotoRowLayout(this, mPhotoLabel, mNameLabel, mTextEdit, mTimeLabel,
                       QMargins(UiMetrics::px(Margin * 2), UiMetrics::px(Margin), UiMetrics::px(Margin * 2), UiMetrics::px(Margin)));
}

void MsgInfoItem::setEntry(const MsgEntry &entry)
{
    mEntry = entry;
    mNameLabel->setNames(nameStyle, entry.name);
    // An empty text clears the edit, so an item given a new entry keeps no earlier text.
    if (!entry.text.isEmpty())
        mTextEdit->setHtml(QString(TextFormat).arg(ShownText::html(entry.text, ShownText::TweetText)));
    else
        mTextEdit->clear();
    mTimeLabel->setText(QString(timeStyle).arg(entry.time.toHtmlEscaped()));
    Download::showPhoto(mPhotoLabel, entry.photoUrl);
}

QString MsgInfoItem::text() const
{
    // Read from the edit, so it is the text as shown, not the stored entry.
    return mTextEdit->toPlainText();
}
