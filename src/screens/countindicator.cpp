#include "countindicator.h"

#include "platform/remotekey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {
const int SideMargin = 16;
} // namespace

CountIndicator::CountIndicator(const QString &caption, QWidget *parent)
    : QLeftSideButtonFrame(parent)
    , mCountLabel(new QLabel)
{
    auto *captionLabel = new QLabel(caption);
    setMinimumHeight(captionLabel->fontMetrics().height() * 2);
    mCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(SideMargin, 0, SideMargin, 0);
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
