/*
 * Keeps one carrier watcher and the registered callback at file scope. Registering replaces any
 * earlier watcher and starts a new thread. Unregistering destroys the watcher, whose destructor
 * stops and joins its thread.
 */
#include "networknotify.h"

#include "carrierwatcher.h"
#include "platformsettings.h"

#include <QByteArray>
#include <QDebug>

#include <memory>
#include <thread>

namespace {
std::unique_ptr<CarrierWatcher> Watcher;
NetworkNotifyCallback Callback = nullptr;
} // namespace

int i4_reg_network_notify_cb(NetworkNotifyCallback callback)
{
    // Unregistering first keeps two watchers from ever running at once.
    i4_unreg_network_notify();
    Callback = callback;
    Watcher = std::make_unique<CarrierWatcher>(callback, PlatformSettings::current().cablePollMs);
    Watcher->start();
    return 0;
}

int i4_unreg_network_notify()
{
    Watcher.reset();
    Callback = nullptr;
    return 0;
}

void i4_inject_network_event(const char *interfaceName, _NETWORK_EVENT_T event)
{
    if (!Callback) {
        qDebug() << "i4_inject_network_event: no callback registered";
        return;
    }
    QByteArray name(interfaceName);
    // The name is captured by reference; the immediate join keeps it alive for the call, while the
    // callback still runs on a thread other than the caller's.
    std::thread notifier([callback = Callback, &name, event] { callback(name.data(), event); });
    notifier.join();
}
