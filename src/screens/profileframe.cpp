/*
 * Builds the profile side panel: a grid of three captioned one-line fields (name, location, web)
 * goes into the SidePanel's column, followed by one ProfileIndicator per tab. setStaticInfo fills
 * the panel header and the three fields from a UserStaticInfo. reset clears them by passing a
 * default-constructed one, then sets every count to zero and selects the tweet tab.
 */
#include "profileframe.h"

#include "profileindicator.h"
#include "core/i18n.h"
#include "data/userstaticinfo.h"
#include "ui/elidedline.h"
#include "ui/showntext.h"
#include "ui/uimetrics.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// I18N_LABEL texts.
const int NameCaption = 6;
const int LocationCaption = 7;
const int WebCaption = 8;
const int TabCaptions[] = {9, 10, 11};

QString label(int index)
{
    return QObject::tr(I18n::getString(I18N_LABEL, index));
}

} // namespace

ProfileFrame::ProfileFrame(QWidget *parent)
    : SidePanel(parent)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(UiMetrics::px(10));
    grid->setVerticalSpacing(UiMetrics::px(6));
    grid->setContentsMargins(UiMetrics::px(12), 0, UiMetrics::px(12), 0);
    grid->setColumnStretch(1, 1);
    // addField finds this grid again as column()->itemAt(1), so the grid must stay the column's
    // second item. Adding anything to the column ahead of it would make addField cast the wrong
    // item.
    column()->addLayout(grid, 3);
    mName = addField(0, NameCaption);
    mLocation = addField(1, LocationCaption);
    mWeb = addField(2, WebCaption);
    // Row 3, below the three fields, takes the spare height, so the fields stay packed at the top.
    grid->setRowStretch(3, 1);
    for (int caption : TabCaptions)
        addIndicator(new ProfileIndicator(label(caption)));
}

ElidedLine *ProfileFrame::addField(int row, int caption)
{
    auto *grid = static_cast<QGridLayout *>(column()->itemAt(1)->layout());
    auto *value = new ElidedLine;
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *title = new QLabel(label(caption));
    // Secondary text, so that the tabs below keep their room at a large text size.
    for (QLabel *text : {static_cast<QLabel *>(value), title})
        UiMetrics::setFontPx(text, UiMetrics::textPx(UiMetrics::SecondaryTextPx));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(title, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

void ProfileFrame::setStaticInfo(const UserStaticInfo &info)
{
    setUser(info.mPhotoUrl, info.mName, info.mScreenName);
    mName->setFullText(ShownText::plain(info.mName, ShownText::Name));
    mLocation->setFullText(ShownText::plain(info.mLocation, ShownText::Location));
    mWeb->setFullText(ShownText::plain(info.mUrl, ShownText::Web));
}

void ProfileFrame::reset()
{
    setStaticInfo(UserStaticInfo());
    for (int tab : {TweetsTab, FollowingTab, FollowersTab})
        setCount(tab, 0);
    select(TweetsTab);
}
