/*
 * Builds the pop-up, dialog and list shots of the toolkit from sample data. Each builder either
 * makes a pop-up host through popUp, which signs the demo account in first, or lays out a list in
 * a panel inside the screen borders. The sample tweet records and the Tweets table supply text,
 * names and colours. Sample photos then replace the pictures the widgets put up. toolkitShots
 * pairs each builder with the file name of its picture.
 */
#include "shots.h"

#include "account/accountmanagerhelper.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/follow_data_s.h"
#include "data/tweet_data_s.h"
#include "screens/tweetitem.h"
#include "ui/blankpagewidget.h"
#include "ui/itemcontainer.h"
#include "ui/label.h"
#include "ui/qpopupdialog.h"
#include "ui/qpopupform.h"
#include "ui/qviewframe.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The id given to the signed-in account and also the userId of the sample tweet built with own
// set, so both carry the same id.
const char SignedInId[] = "4816309";

struct SampleTweet {
    const char *name;
    const char *text;
    QColor color;
};

// The order matters. detail takes colours from entries 0 and 4. focusList favourites entry 2.
// focusList also matches list items to entries by position, so items are added in this order.
const SampleTweet Tweets[] = {
    {"Lena K", "Morning walk by the river, the fog is lifting slowly over the bridges.", QColor("#2f74be")},
    {"Marc Dubois", "Le match de ce soir sur la deux, qui regarde ? #football", QColor("#43a047")},
    {"Sasha", "Can recommend the documentary about deep sea creatures, watched it twice.", QColor("#8e44ad")},
    {"Yuki", "New ramen place opened next to the station. Long queue but worth it!", QColor("#e53935")},
    {"Wei", "Finished the puzzle: 2000 pieces, three weekends, one missing piece.", QColor("#f2a705")},
};

// A round picture with the name's initial, as a profile picture stands.
QPixmap samplePhoto(const QString &name, const QColor &color)
{
    // Draws a 96 by 96 square with corners of radius 14 and the first letter in bold white at 52
    // pixels. An empty name gives the coloured square with no letter.
    QPixmap photo(96, 96);
    // The transparent fill keeps the pixels outside the rounded corners see-through.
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
    painter.drawText(photo.rect(), Qt::AlignCenter, name.left(1));
    return photo;
}

void signIn()
{
    // Runs before every pop-up host is built, so each pop-up shot starts with the same account
    // whatever shot ran before.
    AccountManagerHelper::setCurrentAccount("demo", "token");
    AccountManagerHelper::setUserInfo("demo", SignedInId);
}

// A pop-up host of the given type over the whole screen, with its record.
QPopUpForm *popUp(QWidget *screen, int32_t type, const QVariant &record = QVariant())
{
    signIn();
    // The host's parent is a new child widget of the screen. The record goes into data slot 0
    // before initForm. Notices without a record store an empty QVariant.
    auto *host = new QPopUpForm(type, new QWidget(screen));
    host->setData(0, record);
    host->initForm();
    host->show();
    return host;
}

Tweet_Data_S sampleTweet(bool own)
{
    Tweet_Data_S tweet;
    // With own set, the tweet carries the signed-in id, the demo names and isFavorited true.
    // Otherwise it carries another user's id and names and is not favourited.
    tweet.userId = own ? SignedInId : "26457513";
    tweet.name = own ? "Demo Viewer" : "Lena K";
    tweet.screenName = own ? "demo" : "lena_k";
    tweet.text = own ? "Garden update: the tomatoes are finally red. Three months of watering, one salad."
                     : "Morning walk by the river, the fog is lifting slowly over the bridges. "
                       "Coffee in one hand, camera in the other.";
    tweet.createdTime = "2024.04.03 at 13:02";
    tweet.tweetId = "9007199254741580";
    tweet.isFavorited = own;
    return tweet;
}

void detail(QWidget *screen, bool own)
{
    QPopUpForm *host = popUp(screen, POPUP_FORM_TWEET_MSG, QVariant::fromValue(sampleTweet(own)));
    const Tweet_Data_S tweet = sampleTweet(own);
    // The first Label found under the host gets the sample photo. Own tweets are coloured as
    // Tweets[4] and others as Tweets[0].
    host->findChild<Label *>()->setPixmap(samplePhoto(tweet.name, Tweets[own ? 4 : 0].color));
}

void ownDetail(QWidget *screen)
{
    detail(screen, true);
}

void otherDetail(QWidget *screen)
{
    detail(screen, false);
}

void deleteDialog(QWidget *screen)
{
    popUp(screen, POPUP_FORM_MSG_DELETE, QVariant::fromValue(sampleTweet(true)));
}

void followDialog(QWidget *screen)
{
    Follow_Data_S user;
    user.name = "Lena K";
    popUp(screen, POPUP_FORM_FOLLOW_CONFIRM, QVariant::fromValue(user));
}

void logoutDialog(QWidget *screen)
{
    popUp(screen, POPUP_FORM_LOGOUT_CONFIRM);
}

void retweetDialog(QWidget *screen)
{
    popUp(screen, POPUP_FORM_MSG_RETWEET, QVariant::fromValue(sampleTweet(false)));
}

void waitNotice(QWidget *screen)
{
    popUp(screen, POPUP_FORM_POST_WAIT);
}

void resultNotice(QWidget *screen)
{
    popUp(screen, POPUP_FORM_OPERATE_RESULT);
}

void emptyInputNotice(QWidget *screen)
{
    popUp(screen, POPUP_FORM_EMPTY_INPUT);
}

void cableDialog(QWidget *screen)
{
    // Built directly rather than through popUp, so signIn does not run for this shot. Its title,
    // text and single button come from the I18n tables by group and index.
    auto *dialog = new QPopupDialog(screen);
    dialog->initDialog(QObject::tr(I18n::getString(I18N_PROMPT, 9)), QObject::tr(I18n::getString(I18N_PROMPT, 8)),
                       {QObject::tr(I18n::getString(I18N_BUTTON, 6))});
    dialog->show();
}

// A light panel inside the layout borders, as the content screens place
// their lists.
QVBoxLayout *contentPanel(QWidget *screen)
{
    auto *panel = new QViewFrame(screen);
    // The panel starts 60 pixels below the top border and stays inside the other borders. For
    // example, with every border at 10 on an 800 by 480 screen, the panel is at (10, 70) with size
    // 780 by 400.
    panel->setGeometry(SystemConfig::getBorderLeft(), SystemConfig::getBorderTop() + 60,
                       screen->width() - SystemConfig::getBorderLeft() - SystemConfig::getBorderRight(),
                       screen->height() - SystemConfig::getBorderTop() - SystemConfig::getBorderBottom() - 60);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 10, 16, 10);
    return layout;
}

void focusList(QWidget *screen)
{
    auto *container = new ItemContainer;
    auto *scrollWidget = new ScrollWidget;
    auto *scrollArea = new ScrollArea;
    scrollArea->setWidget(scrollWidget);
    container->setScrollArea(scrollArea);
    QObject::connect(scrollArea, &ScrollArea::showPrompt, container, &ItemContainer::showPromptBar);
    contentPanel(screen)->addWidget(container);
    // The screen is shown and made the active window before focus is set further down, so that
    // focus is set inside an active window.
    screen->show();
    QApplication::setActiveWindow(screen);
    container->setPageInfo(5, 23, 5);
    for (const SampleTweet &tweet : Tweets) {
        Tweet_Data_S record;
        record.name = tweet.name;
        // The screen name is the lower-cased name without spaces, so "Marc Dubois" becomes
        // "marcdubois".
        record.screenName = QString::fromLatin1(tweet.name).toLower().remove(' ');
        record.text = tweet.text;
        record.createdTime = "2024.04.03 at 13:02";
        // Compares addresses, so only the third entry ("Sasha") is favourited.
        record.isFavorited = &tweet == &Tweets[2];
        auto *item = new TweetItem;
        item->setTweet(record);
        scrollWidget->addItem(item, false);
    }
    // Pending events are handled before the pictures are set, so the sample photos are put in
    // afterwards.
    QCoreApplication::processEvents();
    // Sample pictures over the placeholders the items put up for a missing address.
    for (int i = 0; i < scrollWidget->items().size(); ++i)
        scrollWidget->items().at(i)->findChild<Label *>()->setPixmap(samplePhoto(Tweets[i].name, Tweets[i].color));
    // Focus starts on item 0 and a Down key press goes to the first item. The prompt bar is hidden
    // both before and after that press.
    container->showPromptBar(false, true);
    scrollArea->initFocus(0);
    Shots::press(scrollWidget->items().first(), Qt::Key_Down);
    container->showPromptBar(false, true);
    // Shows the new-tweets notice with a count of 3 over the list.
    container->showNewTweetsNotice(3);
}

void blankList(QWidget *screen)
{
    auto *container = new ItemContainer;
    auto *scrollArea = new ScrollArea;
    // The scroll area holds only the blank page widget, so the list has no items.
    scrollArea->setWidget(new BlankPageWidget(nullptr, true));
    container->setScrollArea(scrollArea);
    container->initItemRatio();
    contentPanel(screen)->addWidget(container);
}

} // namespace

namespace Shots {

// Each name becomes the file name of one picture, and its function builds that picture on an empty
// screen.
QList<Shot> toolkitShots()
{
    return {
        {"detail-own-tweet", ownDetail},
        {"detail-other-tweet", otherDetail},
        {"dialog-delete", deleteDialog},
        {"dialog-follow", followDialog},
        {"dialog-logout", logoutDialog},
        {"dialog-retweet", retweetDialog},
        {"dialog-wait", waitNotice},
        {"dialog-result", resultNotice},
        {"dialog-empty-input", emptyInputNotice},
        {"dialog-cable", cableDialog},
        {"list-prompts-notice", focusList},
        {"list-blank", blankList},
    };
}

} // namespace Shots
