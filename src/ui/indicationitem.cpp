/*
 * A framed prompt whose left slot is a stacked layout, switching between the icon and a spinner of
 * the same side, with the text beside them. showLoadingBar() swaps in the spinner and the loading
 * text while mText keeps the prompt's own text, and hideLoadingBar() brings both back. Each text
 * change refits the fixed width. Ok on the remote emits clicked().
 */
#include "indicationitem.h"

#include "qprogressindicator.h"
#include "uimetrics.h"
#include "core/i18n.h"
#include "platform/remotekey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>

namespace {

const int TextPointSize = 17;
const int IconInset = 6;
// Air around the icon and the text, at 720 lines.
const int Padding = 12;

} // namespace

IndicationItem::IndicationItem(QWidget *parent)
    : QFrame(parent)
    // Children from the start: a stacked layout shows its current page, and
    // a page without a parent would flash up as a window of its own.
    , mIconLabel(new QLabel(this))
    , mTextLabel(new QLabel)
{
    UiMetrics::setFontPx(mTextLabel, UiMetrics::fontPx(TextPointSize));
    // As high as the text needs; as wide as the text, set with it.
    const int height = mTextLabel->fontMetrics().height() + UiMetrics::px(IconInset);
    setFixedHeight(height);
    // The frame's picture is stretched as a border image; the labels are kept out of it.
    setStyleSheet(QString("QFrame{border-image:url(%1)} QLabel{border-image:none}")
                      .arg(":/res/Murmelo_Home_TopButton_Normal.png"));
    // The side comes to the text line's height, so the icon and the spinner match the text.
    const int side = height - UiMetrics::px(IconInset);
    mIconLabel->setFixedSize(side, side);
    mIconLabel->setScaledContents(true);
    mProgress = new QProgressIndicator(side, side, this);
    mStackedLayout = new QStackedLayout;
    mStackedLayout->addWidget(mIconLabel);
    mStackedLayout->addWidget(mProgress);
    mTextLabel->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(UiMetrics::px(Padding), 0, UiMetrics::px(Padding), 0);
    layout->setSpacing(UiMetrics::px(Padding / 2));
    layout->addLayout(mStackedLayout);
    layout->addWidget(mTextLabel, 1);
}

void IndicationItem::showLabel(const QString &text)
{
    mTextLabel->setText(text);
    const QMargins margins = layout()->contentsMargins();
    // Example: margins of 12 and 12, an icon 24 wide, spacing 6 and text 100 wide give 155 with
    // the extra pixel.
    setFixedWidth(margins.left() + margins.right() + mIconLabel->width() + layout()->spacing()
                  + mTextLabel->fontMetrics().horizontalAdvance(text) + 1);
}

void IndicationItem::setText(const QString &text)
{
    mText = text;
    showLabel(text);
}

void IndicationItem::setIcon(const QString &image)
{
    mIconLabel->setPixmap(QPixmap(image));
}

QString IndicationItem::text() const
{
    return mTextLabel->text();
}

bool IndicationItem::isLoading() const
{
    // The spinner's animation is the loading state; there is no separate flag.
    return mProgress->isAnimated();
}

void IndicationItem::showLoadingBar()
{
    mStackedLayout->setCurrentWidget(mProgress);
    mProgress->startAnimation();
    showLabel(tr(I18n::getString(I18N_PROMPT, 6)));
}

void IndicationItem::hideLoadingBar()
{
    mProgress->stopAnimation();
    mStackedLayout->setCurrentWidget(mIconLabel);
    showLabel(mText);
}

void IndicationItem::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to QFrame, which lets the parent see them.
    if (event->key() == RemoteKey::Ok) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}
