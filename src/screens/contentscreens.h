#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class ContentUIWidget;
class FriendsWidget;
class HomeWidget;
class MessageWidget;
class ProfileWidget;
class SearchResultWidget;
class SearchWidget;
class QWidget;

// The main screen's content screens, each made on its first use and kept
// for the main screen's life. What a screen asks of the main screen comes
// out of here as a signal.
class ContentScreens : public QObject
{
    Q_OBJECT
public:
    // Screens are made on stack, and handed to add once, when made.
    ContentScreens(QWidget *stack, std::function<void(ContentUIWidget *)> add, QObject *parent = nullptr);

    // The screen behind navigation entry index; the search input starts empty.
    ContentUIWidget *forEntry(int index);
    HomeWidget *home();
    ProfileWidget *profile();
    FriendsWidget *friends();
    SearchResultWidget *searchResults();

    // The new-tweet checks stop while their screens are left.
    void stopHomePoller();
    void stopSearchResultsCheck();

signals:
    void searchBtnClick(QString text);
    void switchToFriends();
    void changeShortCut(QString id, bool following);
    void switchToProfile(int index, QVariant record);
    void switchToHome();

private:
    template <typename Screen>
    Screen *content(Screen *&slot);
    SearchWidget *search();

    QWidget *mStack;
    std::function<void(ContentUIWidget *)> mAdd;
    HomeWidget *mHomeWidget = nullptr;
    SearchWidget *mSearchWidget = nullptr;
    SearchResultWidget *mSearchResultWidget = nullptr;
    MessageWidget *mMessageWidget = nullptr;
    ProfileWidget *mProfileWidget = nullptr;
    FriendsWidget *mFriendsWidget = nullptr;
};
