#include "app/mainapplication.h"
#include "app/mainwidget.h"
#include "account/accountmanagerhelper.h"
#include "account/errordialog.h"
#include "account/oauthview.h"
#include "core/appglobals.h"
#include "core/displaytime.h"
#include "data/datahunter.h"
#include "platform/ipc.h"
#include "platform/ipcthread.h"
#include "platform/networknotify.h"
#include "platform/ntppacket.h"
#include "platform/remotekey.h"
#include "platform/systemclock.h"
#include "screens/homewidget.h"
#include "screens/mainscreenfixture.h"
#include "screens/mainuiwidget.h"
#include "screens/navigatewidget.h"
#include "screens/searchwidget.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/qpopupdialog.h"

#include <QLabel>
#include <QLayout>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUdpSocket>
#include <QtTest>

namespace {

// Seconds since 1900 as a time server writes them, most significant first.
QByteArray bigEndian(quint32 seconds)
{
    QByteArray bytes(4, '\0');
    // Byte i takes the bits from 24 - 8i upward, so 0x12345678 becomes 12 34 56 78.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(seconds >> (24 - 8 * i));
    return bytes;
}

// Version 3, mode 4 (server), stratum 2.
QByteArray serverAnswer(quint32 transmitSeconds)
{
    // 48 bytes, all zero apart from the first two and the transmit seconds at offsets 40 to 43;
    // the four bytes after those stay zero.
    QByteArray answer(48, '\0');
    answer[0] = 0x1C;
    answer[1] = 2;
    answer.replace(40, 4, bigEndian(transmitSeconds));
    return answer;
}

QByteArray withByte(QByteArray packet, int index, int value)
{
    // Works on its own copy of the packet, so one base packet can yield several variants.
    packet[index] = static_cast<char>(value);
    return packet;
}

// A time server on 127.0.0.1 that answers each request with the given datagrams.
class TimeResponder : public QObject
{
public:
    explicit TimeResponder(const QList<QByteArray> &answers)
        : mAnswers(answers)
    {
        // Port 0 lets the system pick a free port, which port() reports for the configuration.
        mSocket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&mSocket, &QUdpSocket::readyRead, this, [this] {
            // One datagram is read per signal. The request and its sender are kept so that every
            // answer, and any later answerAgain, goes back to that client.
            mRequest.resize(int(mSocket.pendingDatagramSize()));
            mSocket.readDatagram(mRequest.data(), mRequest.size(), &mClient, &mClientPort);
            // All given answers are sent at once, in list order, for each request.
            for (const QByteArray &answer : mAnswers)
                answerAgain(answer);
        });
    }
    quint16 port() const { return mSocket.localPort(); }
    QByteArray request() const { return mRequest; }
    // Datagrams sent so far; on 127.0.0.1 a sent one is already waiting at the client.
    int answered() const { return mAnswered; }
    void answerAgain(const QByteArray &answer)
    {
        mSocket.writeDatagram(answer, mClient, mClientPort);
        ++mAnswered;
    }

private:
    QUdpSocket mSocket;
    QList<QByteArray> mAnswers;
    QByteArray mRequest;
    QHostAddress mClient;
    quint16 mClientPort = 0;
    int mAnswered = 0;
};

// Remembers the keys that reach it.
class KeySink : public QWidget
{
public:
    using QWidget::QWidget;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

// Upper bound for the QTRY waits on pages that load from the local service.
const int PageTimeoutMs = 15000;

// The entry of the navigation bar that shows a page of the main screen.
QString sizeText(const QSize &size)
{
    // Formats a size as in 1280x720; sizes are compared as these strings so a failure prints both
    // readably.
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

const qint64 Unix2025 = 1735689600LL;
// The same instant counted from 1900 as a time server sends it, by adding NtpPacket::EpochOffset.
const quint32 Year2025 = quint32(Unix2025 + NtpPacket::EpochOffset);

} // namespace

class tst_MainWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void timeZoneShiftsDisplayTimes_data();
    void timeZoneShiftsDisplayTimes();
    void localTimeUntilZoneKnown();
    void formatsDateAtTime();
    void switchWidgetAddsPageOnce();
    void networkTimeSetsClock_data();
    void networkTimeSetsClock();
    void hostileTimeAnswerIsIgnored_data();
    void hostileTimeAnswerIsIgnored();
    void noTimeServerSendsNothing();
    void wrongClockIsToldNotTheAccount_data();
    void wrongClockIsToldNotTheAccount();
    void cableEventsCrossThreads();
    void cableDialogTakesEveryKey_data();
    void cableDialogTakesEveryKey();
    void exitHandshakeFromParent();
    void exitSignalNotFromParentIgnored();
    void shownWindowTakesTheKeyboard();
    void everyPageFitsTheScreen_data();
    void everyPageFitsTheScreen();

private:
    TestConfig mConfig;
};

// Each test starts with no network time, and its window opens the store at
// its own configuration's path, not at one of a test before.
void tst_MainWidget::cleanup()
{
    SystemClock::forgetNetworkTime();
    QSqlDatabase::removeDatabase("socialconnection");
}

void tst_MainWidget::timeZoneShiftsDisplayTimes_data()
{
    QTest::addColumn<QList<int>>("zones");
    QTest::addColumn<QList<int>>("summer");
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<float>("offset");
    QTest::addColumn<QString>("shown");

    const QString noon = "Wed Aug 27 12:00:00 +0000 2008";
    // Each row gives zone indices and summer values passed to the slots, the TimeZone expected
    // after them, and the time shown for the service time. Index 23 gives 5.75 hours, so 12:00
    // becomes 17:45. Two calls with index 15 give 2.0, so zones add up, and indices 34 and -1
    // change nothing.
    QTest::addRow("index 23 is 5.75 hours") << QList<int>{23} << QList<int>{} << noon << 5.75f << "17:45";
    QTest::addRow("summer 0 then index 14") << QList<int>{14} << QList<int>{0} << noon << 1.0f << "13:00";
    QTest::addRow("summer 1 changes nothing") << QList<int>{14} << QList<int>{1} << noon << 0.0f << "12:00";
    QTest::addRow("index 0 is minus 12") << QList<int>{0} << QList<int>{} << noon << -12.0f << "00:00";
    QTest::addRow("index 8 is minus 4.5") << QList<int>{8} << QList<int>{} << noon << -4.5f << "07:30";
    QTest::addRow("zones add up") << QList<int>{15, 15} << QList<int>{} << noon << 2.0f << "14:00";
    QTest::addRow("out of range ignored") << QList<int>{34, -1, 15} << QList<int>{} << noon << 1.0f << "13:00";
    // 07:00 at -0500 is 12:00 UTC, and index 14 alone gives 0 hours, so it stays 12:00.
    QTest::addRow("service offset honoured") << QList<int>{14} << QList<int>{}
                                             << "Wed Aug 27 07:00:00 -0500 2008" << 0.0f << "12:00";
}

void tst_MainWidget::timeZoneShiftsDisplayTimes()
{
    QFETCH(QList<int>, zones);
    QFETCH(QList<int>, summer);
    QFETCH(QString, serviceTime);
    QFETCH(float, offset);
    QFETCH(QString, shown);

    MainWidget window;
    for (int value : summer)
        QMetaObject::invokeMethod(&window, "setSummerTime", Q_ARG(int, value));
    for (int index : zones)
        QMetaObject::invokeMethod(&window, "setTimeZone", Q_ARG(int, index));
    QCOMPARE(TimeZone, offset);
    QVERIFY(IsSetTimeZone);
    const QDateTime time = toDisplayTime(serviceTime);
    // A known zone gives a UTC time already shifted by TimeZone, not a local time.
    QCOMPARE(time.timeSpec(), Qt::UTC);
    QCOMPARE(time.toString("HH:mm"), shown);
}

void tst_MainWidget::localTimeUntilZoneKnown()
{
    MainWidget window;
    // QtTest runs the slots in declared order, so the rows above have already set a zone; this
    // passes only if building a window sets TimeZone back to 0 and IsSetTimeZone to false.
    QVERIFY(!IsSetTimeZone);
    QCOMPARE(TimeZone, 0.0f);
    const QDateTime utc(QDate(2008, 8, 27), QTime(13, 8, 45), Qt::UTC);
    // With no zone set, the service's UTC time is turned into the machine's local time.
    QCOMPARE(toDisplayTime("Wed Aug 27 13:08:45 +0000 2008"), utc.toLocalTime());
    QCOMPARE(toDisplayTime("Wed Aug 27 13:08:45 +0000 2008").timeSpec(), Qt::LocalTime);
}

void tst_MainWidget::formatsDateAtTime()
{
    const QDateTime time(QDate(2008, 8, 27), QTime(17, 45), Qt::UTC);
    QCOMPARE(formatDisplayTime(time), QStringLiteral("2008.08.27 at 17:45"));
}

void tst_MainWidget::switchWidgetAddsPageOnce()
{
    MainWidget window;
    auto *stack = window.findChild<QStackedWidget *>();
    QVERIFY(stack);
    const int pages = stack->count();
    QWidget page;
    // The new page is added the first time; switching to page 0 and back does not add it again, so
    // there is one more page and it is current.
    QMetaObject::invokeMethod(&window, "switchWidget", Q_ARG(QWidget *, &page));
    QMetaObject::invokeMethod(&window, "switchWidget", Q_ARG(QWidget *, stack->widget(0)));
    QMetaObject::invokeMethod(&window, "switchWidget", Q_ARG(QWidget *, &page));
    QCOMPARE(stack->count(), pages + 1);
    QCOMPARE(stack->currentWidget(), &page);
    stack->removeWidget(&page);
}

void tst_MainWidget::networkTimeSetsClock_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<qint64>("expected");

    // Rows: a single answer; an answer an hour early followed by the right one, where the later
    // one sets the clock; a server of stratum 15, still accepted; and a right answer followed by
    // one in client mode, which must not replace it.
    QTest::addRow("full answer") << QList<QByteArray>{serverAnswer(Year2025)} << Unix2025;
    QTest::addRow("last of two answers counts")
        << QList<QByteArray>{serverAnswer(Year2025 - 3600), serverAnswer(Year2025)} << Unix2025;
    QTest::addRow("stratum 15 is a server")
        << QList<QByteArray>{withByte(serverAnswer(Year2025), 1, 15)} << Unix2025;
    QTest::addRow("a client's packet after the answer is not one")
        << QList<QByteArray>{serverAnswer(Year2025), withByte(serverAnswer(Year2025 - 3600), 0, 0x1B)} << Unix2025;
}

void tst_MainWidget::networkTimeSetsClock()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(qint64, expected);

    TimeResponder server(answers);
    // Made before the window, so the window sees the responder's address and port.
    TestConfig config({{"Time/Server", "127.0.0.1"}, {"Time/Port", server.port()}});
    MainWidget window;
    // The window is built before the server's name is looked up.
    QVERIFY(!window.findChild<QUdpSocket *>());
    QUdpSocket *socket = nullptr;
    QTRY_VERIFY((socket = window.findChild<QUdpSocket *>()));
    // The socket is closed once the answer has been read.
    QTRY_VERIFY(!socket->isOpen());
    // The clock is set to the answer's seconds less NtpPacket::EpochOffset, which for Year2025 is
    // Unix2025.
    QCOMPARE(qint64(SystemClock::lastRequestedTime()), expected);

    const QByteArray request = server.request();
    QCOMPARE(request.size(), 48);
    // The first 12 bytes of the request are fixed, and bytes 12 to 39 are zero.
    QCOMPARE(request.left(12), QByteArray::fromHex("1b0004fa0001000000010000"));
    QCOMPARE(request.mid(12, 28), QByteArray(28, '\0'));
    // Bytes 40 to 43 carry the current time in seconds since 1900 and must be within 5 seconds of
    // the test's own reading; the last four bytes stay zero.
    const qint64 sentSeconds = qint64(NtpPacket::transmitSeconds(request));
    const qint64 now = QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime());
    QVERIFY(qAbs(sentSeconds - now) < 5);
    QCOMPARE(request.right(4), QByteArray(4, '\0'));
}

void tst_MainWidget::hostileTimeAnswerIsIgnored_data()
{
    QTest::addColumn<QByteArray>("answer");

    // Set 400 days past Year2025, so an answer taken by mistake could not pass for the real answer
    // sent afterwards.
    const QByteArray other = serverAnswer(Year2025 + 400 * 86400);
    // Every length other than 48 bytes must be dropped, from 1 byte up to 1000, which is 48 plus
    // 952.
    QTest::addRow("one byte") << other.left(1);
    QTest::addRow("six bytes") << other.left(6);
    QTest::addRow("47 bytes") << other.left(47);
    QTest::addRow("49 bytes") << other + '\0';
    QTest::addRow("1000 bytes") << other + QByteArray(952, '\x7f');
    QTest::addRow("client mode") << withByte(other, 0, 0x1B);
    QTest::addRow("symmetric active mode") << withByte(other, 0, 0x19);
    QTest::addRow("broadcast mode") << withByte(other, 0, 0x1D);
    QTest::addRow("control message mode") << withByte(other, 0, 0x1E);
    QTest::addRow("stratum 0, kiss of death") << withByte(other, 1, 0);
    QTest::addRow("stratum 16, unsynchronised") << withByte(other, 1, 16);
    QTest::addRow("stratum 255") << withByte(other, 1, 255);
    // Seconds since 1970 go negative here, and below 1901 a 32-bit time_t
    // wraps them into 2036.
    QTest::addRow("transmit time zero") << serverAnswer(0);
    // 86400 seconds is one day after the time server's epoch.
    QTest::addRow("year 1900") << serverAnswer(86400);
    QTest::addRow("1901, a second before a 32-bit time_t begins")
        << serverAnswer(quint32(NtpPacket::EpochOffset - 2147483649LL));
    // EpochOffset itself is second 0 of Unix time.
    QTest::addRow("1970") << serverAnswer(quint32(NtpPacket::EpochOffset));
    QTest::addRow("2023, before this client") << serverAnswer(Year2025 - 400 * 86400);
}

void tst_MainWidget::hostileTimeAnswerIsIgnored()
{
    QFETCH(QByteArray, answer);

    TimeResponder server({answer});
    TestConfig config({{"Time/Server", "127.0.0.1"}, {"Time/Port", server.port()}});
    // Read before the window is built; the bad answer must leave it as it was.
    const time_t before = SystemClock::lastRequestedTime();
    MainWidget window;
    QUdpSocket *socket = nullptr;
    QTRY_VERIFY((socket = window.findChild<QUdpSocket *>()));
    QTRY_COMPARE(server.answered(), 1);
    // Either the socket has closed or it has taken the datagram off its queue, so the answer has
    // been handled before the clock is checked.
    QTRY_VERIFY(!socket->isOpen() || !socket->hasPendingDatagrams());
    QCOMPARE(SystemClock::lastRequestedTime(), before);
    // A refused answer must leave the socket open and still waiting.
    QVERIFY(socket->isOpen());

    // The real answer may still come.
    server.answerAgain(serverAnswer(Year2025));
    // Only this valid answer closes the socket and sets the clock.
    QTRY_VERIFY(!socket->isOpen());
    QCOMPARE(qint64(SystemClock::lastRequestedTime()), Unix2025);
}

void tst_MainWidget::noTimeServerSendsNothing()
{
    MainWidget window;
    // Without Time/Server in the configuration, the window makes no socket.
    QVERIFY(!window.findChild<QUdpSocket *>());
}

void tst_MainWidget::wrongClockIsToldNotTheAccount_data()
{
    QTest::addColumn<bool>("networkTime");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("clockWrong");
    QTest::addRow("stored account, network time known") << true << "stored account" << false;
    QTest::addRow("stored account, no network time") << false << "stored account" << true;
    QTest::addRow("New, network time known") << true << "New" << false;
    QTest::addRow("New, no network time") << false << "New" << true;
}

// The service's clock is an hour ahead of the TV's. With the network time
// known the requests carry its time and go through; without it the viewer
// is told that the clock is wrong (not that the account is gone, and not
// after the sign-in's 50 s wait), and the stored account stays.
void tst_MainWidget::wrongClockIsToldNotTheAccount()
{
    QFETCH(bool, networkTime);
    QFETCH(QString, choice);
    QFETCH(bool, clockWrong);
    MainScreenFixture fixture;
    QVERIFY(fixture.service().isRunning());
    LocalService &service = fixture.service().service();
    service.setClockOffset(3600);
    if (networkTime) {
        // Only the network-time rows point the window at the service's own time port, and those
        // rows wait below until a time has been taken.
        fixture.service().config().set("Time/Server", "127.0.0.1");
        fixture.service().config().set("Time/Port", service.ntpPort());
    }
    QVERIFY(fixture.openWindow());
    if (networkTime)
        QTRY_VERIFY(SystemClock::lastRequestedTime() != 0);
    if (choice == "New")
        fixture.press(Qt::Key_Down);
    fixture.press(RemoteKey::Ok);

    MainWidget *window = fixture.window();
    // Without a clock error the chosen path must finish within PageTimeoutMs. For New that means
    // the sign-in page is shown; for the stored account, home is shown with items. In both cases
    // no error dialog exists.
    if (!clockWrong) {
        if (choice == "New")
            QTRY_VERIFY_WITH_TIMEOUT(window->findChild<OAuthView *>() && window->findChild<OAuthView *>()->isVisible(),
                                     PageTimeoutMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(fixture.home() && fixture.home()->isVisible() && !fixture.shownItems().isEmpty(),
                                     PageTimeoutMs);
        QVERIFY(!window->findChild<ErrorDialog *>());
        return;
    }
    ErrorDialog *error = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((error = window->findChild<ErrorDialog *>()) && error->isVisible(), PageTimeoutMs);
    QString shown;
    // The dialog's text is gathered from its labels and its text edits alike.
    for (QLabel *label : error->findChildren<QLabel *>())
        shown += label->text();
    for (QTextEdit *edit : error->findChildren<QTextEdit *>())
        shown += edit->toPlainText();
    QVERIFY2(shown.contains("The clock of this TV is wrong") && !shown.contains("no longer accepts"),
             qPrintable(shown));
    // The main UI is not built after the clock error.
    QVERIFY(!fixture.mainUI());
    // The store is opened only for this check and released again; the stored account list must
    // still be exactly demo.
    AccountManagerHelper::initDataBase();
    QCOMPARE(AccountManagerHelper::getAccounts(true), QStringList{"demo"});
    AccountManagerHelper::releaseDataBase();
}

void tst_MainWidget::cableEventsCrossThreads()
{
    MainWidget window;
    QSignalSpy status(&window, &MainWidget::cableStatusNotify);
    // The QTRY waits give each injected event time to reach the window before the global is read.
    i4_inject_network_event("eth7", NETWORK_EVENT_PLUG_OUT);
    QTRY_COMPARE(NetworkCableStatus, false);
    i4_inject_network_event("eth7", NETWORK_EVENT_PLUG_IN);
    QTRY_COMPARE(NetworkCableStatus, true);
    // One signal per event, the first carrying false for the plug-out.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0).at(0).toBool(), false);
}

void tst_MainWidget::cableDialogTakesEveryKey_data()
{
    QTest::addColumn<bool>("closeWithKey");
    QTest::addRow("closed by its button") << true;
    QTest::addRow("closed by the cable") << false;
}

void tst_MainWidget::cableDialogTakesEveryKey()
{
    QFETCH(bool, closeWithKey);

    MainWidget window;
    window.resize(1280, 720);
    // A focusable child of the window stands in for whatever has focus when the cable goes.
    auto *focused = new KeySink(&window);
    focused->setFocusPolicy(Qt::StrongFocus);
    window.show();
    focused->setFocus();
    i4_inject_network_event("eth0", NETWORK_EVENT_PLUG_OUT);
    QTRY_VERIFY(window.findChild<QPopupDialog *>());
    // A second "out" shows the same dialog again.
    i4_inject_network_event("eth0", NETWORK_EVENT_PLUG_OUT);
    QTRY_COMPARE(NetworkCableStatus, false);
    QCoreApplication::processEvents();
    const QList<QPopupDialog *> dialogs = window.findChildren<QPopupDialog *>();
    // The second plug-out must not add a dialog: exactly one exists.
    QCOMPARE(dialogs.size(), 1);
    QPointer<QPopupDialog> dialog = dialogs.first();
    QVERIFY(dialog->isVisible());
    // The dialog sits at the window's horizontal centre, within one pixel.
    QVERIFY(dialog->geometry().center().x() - window.rect().center().x() <= 1);

    QSignalSpy rejected(dialog.data(), &QPopupDialog::rejected);
    // None of these keys reaches the focused widget, closes the dialog or rejects it.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, RemoteKey::Return, RemoteKey::Red, Qt::Key_Right})
        remoteKey(focused, key);
    QVERIFY(focused->keys.isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(rejected.count(), 0);

    if (closeWithKey) {
        QSignalSpy accepted(dialog.data(), &QPopupDialog::accepted);
        remoteKey(focused, RemoteKey::Ok);
        QCOMPARE(accepted.count(), 1);
        // A key pressed right after the answer reaches no dialog.
        remoteKey(focused, RemoteKey::Ok);
        QCOMPARE(accepted.count(), 1);
        // Accepting closes the dialog without changing the cable status, which stays false.
        QCOMPARE(NetworkCableStatus, false);
    } else {
        i4_inject_network_event("eth0", NETWORK_EVENT_PLUG_IN);
        QTRY_COMPARE(NetworkCableStatus, true);
    }
    // Either way the dialog is deleted, which the QPointer reports as null.
    QTRY_VERIFY(dialog.isNull());
    // Keys reach the focused widget again once the dialog is gone.
    remoteKey(focused, Qt::Key_Down);
    QCOMPARE(focused->keys.last(), int(Qt::Key_Down));
    // NetworkCableStatus is global, so it is set back for the tests after this one.
    NetworkCableStatus = true;
}

void tst_MainWidget::exitHandshakeFromParent()
{
    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    MainWidget window;
    window.show();
    // The process-wide IPC thread is started only after the window exists and is shown.
    ipc->start();
    QTRY_VERIFY(ipc->ipcReady());
    QSignalSpy response(&window, &MainWidget::signalResponseParent);
    QVERIFY(netcommon::Ipc::getInstance()->requestExit(false));
    QTRY_COMPARE(response.count(), 1);
    // An exit request from the parent is answered once, with 2, and the window hides.
    QCOMPARE(response.at(0).at(0).toInt(), 2);
    QVERIFY(!window.isVisible());
    // The thread must end within 5 seconds after the handshake.
    QVERIFY(ipc->wait(5000));
}

void tst_MainWidget::exitSignalNotFromParentIgnored()
{
    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    MainWidget window;
    window.show();
    QSignalSpy response(&window, &MainWidget::signalResponseParent);
    // Emitted directly rather than through the parent's request; the window neither answers nor
    // hides.
    emit ipc->signalExit(false, true);
    QCOMPARE(response.count(), 0);
    QVERIFY(window.isVisible());
}

// Also run on a display where no window manager hands a shown window the
// keyboard (see CMakeLists.txt): the window must take it itself.
void tst_MainWidget::shownWindowTakesTheKeyboard()
{
    MainWidget window;
    window.resize(640, 360);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Activation is awaited separately, since a window can be exposed before it becomes active.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY(window.isAncestorOf(focused));
    // With no stored account the remote starts on "New".
    QCOMPARE(focused->property("text").toString(), QStringLiteral("New"));
}

void tst_MainWidget::everyPageFitsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("page");
    const QStringList pages{"account screen", "sign-in page", "home",   "profile",
                            "messages",       "friends",      "search", "search results"};
    for (const QSize &screen : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (const QString &page : pages)
            QTest::addRow("%s %s", qPrintable(page), qPrintable(sizeText(screen))) << screen << page;
    }
}

// No page may widen the window beyond the screen it was given: its right
// edge would be cut.
void tst_MainWidget::everyPageFitsTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, page);
    MainScreenFixture fixture(screen);
    QVERIFY(fixture.service().isRunning());
    QVERIFY(fixture.openPage(page));

    MainWidget *window = fixture.window();
    // The window must equal the fixture's screen size exactly, compared as WxH strings.
    QCOMPARE(sizeText(window->size()), sizeText(screen));
    // A window never gets smaller than its layout's minimum.
    const QSize least = window->layout()->minimumSize();
    // Both directions of the minimum must fit, and the failure message gives the minimum as WxH.
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(), qPrintable(sizeText(least)));
}

// Key redirection to a shown dialog is the application object's work.
int main(int argc, char **argv)
{
    // The configuration comes from the test object's mConfig member, built after the application
    // object.
    MainApplication app(argc, argv);
    tst_MainWidget test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwidget.moc"
