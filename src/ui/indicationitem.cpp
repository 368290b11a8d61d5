#include "indicationitem.h"

#include "qprogressindicator.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>

namespace {

const int TextPointSize = 17;
const int IconInset = 6;

} // namespace

IndicationItem::IndicationItem(QWidget *parent)
    : QFrame(parent)
    // Children from the start: a stacked layout shows its current page, and
    // a page without a parent would flash up as a window of its own.
    , mIconLabel(new QLabel(this))
    , mTextLabel(new QLabel)
{
    const int width = (SystemConfig::getScreenWidth() - SystemConfig::getBorderLeft() - SystemConfig::getBorderRight()) / 3;
    const int height = int(SystemConfig::getTweetItemHeight() * 0.32);
    setFixedSize(width, height);
    setStyleSheet(QString("QFrame{border-image:url(%1)} QLabel{border-image:none}")
                      .arg(":/res/Murmelo_Home_TopButton_Normal.png"));
    const int side = height - IconInset;
    mIconLabel->setFixedSize(side, side);
    mIconLabel->setScaledContents(true);
    mProgress = new QProgressIndicator(side, side, this);
    mStackedLayout = new QStackedLayout;
    mStackedLayout->addWidget(mIconLabel);
    mStackedLayout->addWidget(mProgress);
    mTextLabel->setAlignment(Qt::AlignCenter);
    QFont font = mTextLabel->font();
    font.setPointSize(TextPointSize);
    mTextLabel->setFont(font);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(mStackedLayout);
    layout->addWidget(mTextLabel);
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const int stretches[] = {6, 1, 1, 6};
    for (int i = 0; i < 4; ++i)
        layout->setStretch(i, stretches[i]);
}

void IndicationItem::setText(const QString &text)
{
    mText = text;
    mTextLabel->setText(text);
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
    return mProgress->isAnimated();
}

void IndicationItem::showLoadingBar()
{
    mStackedLayout->setCurrentWidget(mProgress);
    mProgress->startAnimation();
    mTextLabel->setText(tr(I18n::getString(I18N_PROMPT, 6)));
}

void IndicationItem::hideLoadingBar()
{
    mProgress->stopAnimation();
    mStackedLayout->setCurrentWidget(mIconLabel);
    mTextLabel->setText(mText);
}

void IndicationItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == RemoteKey::Ok) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}
