/*
 * Builds the left panel of the tabbed screens: a framed top with the user's photo and name line,
 * then a column that subclasses extend and fill with CountIndicator entries. The panel keeps the
 * entries in order along with a selected index. select() marks only the entry at that index, and
 * addIndicator marks a new entry when its position equals the stored selection. Clicks and Up/Down
 * keys are turned back into entry positions, and an event filter on each entry reports
 * leftSideFocusIn whenever that entry takes focus.
 */
#include "sidepanel.h"

#include "countindicator.h"
#include "core/systemconfig.h"
#include "ui/download.h"
#include "ui/nameline.h"
#include "ui/uimetrics.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Only the top frame itself, not the labels inside it, shows the picture.
const char TopStyle[] = "#ProfileTop{border-image:url(%1);}";
const char TopImage[] = ":/res/Murmelo_Profile_LeftNav_FistLevel_ TopBg.png";
// The screen name in secondary text (%3: its pixel size).
const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b><br/><span style='font-size:%3px'>@%2</span></p>";
// At 720 lines.
const int Margin = 12;
const int Spacing = 8;

} // namespace

SidePanel::SidePanel(QWidget *parent)
    : QLeftSideFrame(parent)
    , mPhotoLabel(new QLabel)
    , mNameLabel(new NameLine)
    , mColumn(new QVBoxLayout(this))
{
    mColumn->setContentsMargins(0, 0, 0, UiMetrics::px(Spacing));
    mColumn->setSpacing(UiMetrics::px(Spacing));
    mColumn->addWidget(createTop());
}

// The picture beside the name, on the panel's top picture.
QWidget *SidePanel::createTop()
{
    auto *top = new QFrame;
    top->setObjectName("ProfileTop");
    // The object name ties the selector in TopStyle to this frame, so the labels inside it do not
    // draw the picture.
    top->setStyleSheet(QString(TopStyle).arg(TopImage));
    // The photo's side is one and a half times the configured portrait size; for example, 60 by 60
    // becomes 90 by 90 before pixel scaling.
    const QSize photo = UiMetrics::px(SystemConfig::getHeadPortraitSize() * 3 / 2);
    mPhotoLabel->setFixedSize(photo);
    auto *layout = new QHBoxLayout(top);
    const int margin = UiMetrics::px(Margin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(mPhotoLabel);
    layout->addWidget(mNameLabel, 1);
    return top;
}

void SidePanel::addIndicator(CountIndicator *indicator)
{
    mIndicators.append(indicator);
    mColumn->addWidget(indicator);
    indicator->installEventFilter(this);
    connect(indicator, &CountIndicator::clicked, this, &SidePanel::handleIndicatorClick);
    // An entry added at the stored selection starts out selected, so select() can run before the
    // entries exist.
    indicator->setSelected(mIndicators.size() - 1 == mSelected);
}

void SidePanel::setUser(const QString &photoUrl, const QString &name, const QString &screenName)
{
    // Only the third placeholder is filled now. Literal %1 and %2 are put back so that NameLine
    // can substitute the names later; with a secondary size of 18, the span reads font-size:18px.
    const QString format = QString(NameFormat).arg(QStringLiteral("%1"), QStringLiteral("%2"),
                                                   QString::number(UiMetrics::textPx(UiMetrics::SecondaryTextPx)));
    mNameLabel->setNames(format, name, screenName);
    // An empty URL clears the previous user's picture instead of leaving it on screen.
    if (photoUrl.isEmpty())
        mPhotoLabel->clear();
    else
        Download::showPhoto(mPhotoLabel, photoUrl);
}

void SidePanel::setCount(int index, int count)
{
    // Out-of-range indexes are ignored here, and count() reports 0 for them.
    if (index >= 0 && index < mIndicators.size())
        mIndicators.at(index)->setCount(count);
}

int SidePanel::count(int index) const
{
    return index >= 0 && index < mIndicators.size() ? mIndicators.at(index)->count() : 0;
}

void SidePanel::select(int index)
{
    mSelected = index;
    for (int i = 0; i < mIndicators.size(); ++i)
        mIndicators.at(i)->setSelected(i == index);
}

void SidePanel::focusSelected()
{
    if (mSelected >= 0 && mSelected < mIndicators.size())
        mIndicators.at(mSelected)->setFocus();
}

bool SidePanel::hasFocusInside() const
{
    return isAncestorOf(QApplication::focusWidget());
}

void SidePanel::handleIndicatorClick()
{
    // sender() is mapped back to its position in the list; a call from anything that is not a
    // registered entry is ignored.
    const int index = mIndicators.indexOf(qobject_cast<CountIndicator *>(sender()));
    if (index < 0)
        return;
    select(index);
    emit indicatorClicked(index);
}

void SidePanel::keyPressEvent(QKeyEvent *event)
{
    // focused is -1 when no entry has the focus. Other keys, a move past either end and focus
    // outside the entries are all passed on to the parent. For example, with three entries and the
    // focus on entry 2, Down gives next 3, so the key is ignored.
    const int focused = mIndicators.indexOf(qobject_cast<CountIndicator *>(QApplication::focusWidget()));
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    const int next = focused + step;
    if (step == 0 || focused < 0 || next < 0 || next >= mIndicators.size()) {
        event->ignore();
        return;
    }
    mIndicators.at(next)->setFocus();
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The focus-in of every watched entry is reported, and the event still goes on to the base
    // filter.
    if (event->type() == QEvent::FocusIn)
        emit leftSideFocusIn();
    return QLeftSideFrame::eventFilter(watched, event);
}
