#include "countindicator.h"

#include "platform/remotekey.h"
#include "ui/elidedline.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {
// At 720 lines.
const int SideMargin = 16;
const int LeastHeight = 60;
} // namespace

CountIndicator::CountIndicator(const QString &caption, QWidget *parent)
    : QLeftSideButtonFrame(parent)
    , mCountLabel(new QLabel)
{
    // A caption too long for a large text size ends in "…"; the count stays whole.
    auto *captionLabel = new ElidedLine;
    captionLabel->setFullText(caption);
    setMinimumHeight(qMax(UiMetrics::px(LeastHeight), UiLook::lineHeight(captionLabel->font()) + UiMetrics::px(4)));
    mCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(UiMetrics::px(SideMargin), 0, UiMetrics::px(SideMargin), 0);
    layout->addWidget(captionLabel, 1);
    layout->addWidget(mCountLabel);
    setCount(0);
}

void CountIndicator::setCount(int count)
{
    // A count the service did not tell shows as nothing rather than a number.
    mCount = qMax(-1, count);
    mCountLabel->setText(count < 0 ? QString() : QString::number(count));
}

void CountIndicator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == RemoteKey::Ok) {
        emit clicked();
        return;
    }
    event->ignore();
}
