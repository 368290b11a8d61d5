/*
 * Starts the process: tunes the allocator and time zone, installs signal handlers, reads the
 * options, then builds the application and the main window. The trusted roots are read on a
 * background task while the IPC thread gets ready; only when that thread exists is the window
 * shown and the event loop run. After the loop ends the IPC thread is joined, the parent is sent
 * an exit notice, and the IPC endpoint and the window are deleted.
 */
#include "mainapplication.h"
#include "mainwidget.h"
#include "processtuning.h"
#include "startoptions.h"
#include "core/systemconfig.h"
#include "net/tlstrust.h"
#include "platform/desktopkeyfilter.h"
#include "platform/ipc.h"
#include "platform/ipcthread.h"

#include <QDebug>
#include <QDesktopWidget>
#include <QTextCodec>

#include <cstdio>
#include <cstring>
#include <future>

namespace {

void storeScreenSize(const StartOptions &options)
{
    // A valid windowSize option wins; otherwise the desktop's size is stored, e.g. 1920 and 1080
    // on a 1920x1080 desktop.
    const QSize size = options.windowSize.isValid()
                           ? options.windowSize
                           : QSize(QApplication::desktop()->width(), QApplication::desktop()->height());
    SystemConfig::setScreenWidth(size.width());
    SystemConfig::setScreenHeight(size.height());
}

void installCodecs()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    qDebug() << "UTF-8 is the codec for the locale; tr() and C strings are UTF-8 already";
}

// Each step of the poll ends as soon as the thread is ready, at the latest
// after 150 ms.
void waitForIpc(netcommon::IpcThread *ipc)
{
    const int stepMs = 150;
    // The thread is started before the readiness poll, which would otherwise never end.
    ipc->start(QThread::InheritPriority);
    while (!ipc->ipcReady()) {
        qDebug() << "murmelo main function,wait start...";
        ipc->waitForReady(stepMs);
    }
}

void showWindow(MainWidget &window, const StartOptions &options)
{
    // A valid size means a window of that size; without one the window fills the screen.
    if (options.windowSize.isValid()) {
        window.resize(options.windowSize);
        window.show();
    } else {
        window.showFullScreen();
    }
}

void sendExitNotice()
{
    _NETWORK_MSG_T msg;
    // Zeroed so that every field besides the type is 0.
    std::memset(&msg, 0, sizeof msg);
    msg.type = 4;
    netcommon::Ipc::getInstance()->sendIpcMsg(&msg);
}

} // namespace

int main(int argc, char **argv)
{
    ProcessTuning::apply();
    // The parent may end us at any moment, even before the first window.
    netcommon::IpcThread::installSignalHandlers();
    const StartOptions options = StartOptions::parse(argc, argv);
    if (!options.configFile.isEmpty())
        SystemConfig::setConfigFile(options.configFile);

    // Added before the application object exists, so plugins are searched there from the start.
    QCoreApplication::addLibraryPath(QStringLiteral("/plugins"));
    MainApplication app(argc, argv);
    // The key filter is installed only when the configuration asks for desktop keys.
    if (SystemConfig::getDesktopKeys())
        app.installEventFilter(new DesktopKeyFilter(&app));
    qDebug() << "murmelo main function ...";
    storeScreenSize(options);
    auto *window = new MainWidget;
    qDebug() << "locale=" << QLocale::system().name();
    installCodecs();

    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    // The trusted roots are read while the account screen shows: read by the
    // first request after OK, they stalled the main thread for tens of ms.
    const QString caFile = SystemConfig::getCaCertificates();
    // The future is kept in trustRead: its destructor at the end of main waits for the read to
    // finish.
    const auto trustRead = std::async(std::launch::async, [caFile] { TlsTrust::forFile(caFile); });
    if (ipc) {
        waitForIpc(ipc);
        showWindow(*window, options);
        qDebug() << "murmelo main function,a exec.";
        QApplication::exec();
        // Joins the IPC thread after the event loop returns; the result is only logged.
        const bool joined = ipc->wait();
        qDebug() << (joined ? "murmelo main function,ipc thread return true."
                            : "murmelo main function,ipc thread return false.");
        delete ipc;
    }

    qDebug() << "murmelo main function exit..";
    std::printf("murmelo main function emit exit signal...\n\r");
    sendExitNotice();
    // The endpoint is deleted only after sendExitNotice has used it.
    if (netcommon::Ipc *endpoint = netcommon::Ipc::getInstance()) {
        std::printf("murmelo main function delete the ipc instance\n\r");
        delete endpoint;
    }
    std::printf("murmelo main function exit ok!\n\r");
    std::fflush(stdout);
    // The window goes last, after the IPC objects.
    delete window;
    return 0;
}
