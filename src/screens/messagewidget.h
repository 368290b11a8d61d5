#pragma once

#include "contentuiwidget.h"
#include "interlocutorlist.h"
#include "messagelist.h"

#include <QStringList>
#include <QVariant>

class QLabel;
class QPopUpForm;

// The signed-in user's direct messages as conversations: on the left the
// people the user has exchanged messages with, most recent conversation
// first; on the right the messages of the selected conversation, newest
// first, two per page. "New Message" above the lists (and the blue key)
// opens the dialog that sends a message to a follower; a sent message goes
// into the messages manager's cache and its conversation comes first.
class MessageWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit MessageWidget(QWidget *parent = nullptr);
    ~MessageWidget() override;

    bool isLoaded() override;
    void initContents() override;
    void onBlueKey() override;
    void onYellowKey() override;
    void onGreenKey() override;

    // The interlocutors' user ids in the order shown; for tests and pictures.
    QStringList interlocutorIds() const { return mInterlocutors.ids(); }
    QString currentInterlocutorId() const { return mInterlocutors.currentId(); }

signals:
    void mesMsgButFocus();

private slots:
    void interlocutorPrePage();
    void interlocutorNextPage();
    void messagePrePage();
    void messageNextPage();
    void updateMessageItem(QString answer);
    void handleMessagesCB(QString id, bool ok);
    void handleInterlocutorClicked(int index, QVariant record);
    void showPromptBar(bool atLast, bool atFirst);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool getAllMessages(const QString &userId);
    void finishLoading();
    void showConversations();
    bool buildConversations();
    void shipInterlocutorInfo(int start);
    void getTalkingMessages(const QString &id, int start);
    void focusButton();
    void focusInterlocutors();
    void focusMessages();
    QPopUpForm *newMessageForm();

    QLabel *mNewMsgButton;
    InterlocutorList mInterlocutors;
    MessageList mMessages;
    QString mUserId;
    bool mInterlocutorFocus = false;
    bool mMessageFocus = false;
    // The main screen shows its loading animation until the messages arrive.
    bool mMainScreenWaits = false;
    QPopUpForm *mNewMsgForm = nullptr;
};
