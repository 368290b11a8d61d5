#pragma once

// Network-cable notifications. The callback gets the interface name and the
// event; it may be called on a thread other than the GUI thread.
enum _NETWORK_EVENT_T {
    NETWORK_EVENT_PLUG_IN = 0,
    NETWORK_EVENT_PLUG_OUT = 1
};

using NetworkNotifyCallback = void (*)(char *interfaceName, _NETWORK_EVENT_T event);

int i4_reg_network_notify_cb(NetworkNotifyCallback callback);
int i4_unreg_network_notify();

// Delivers an event to the registered callback from a thread of its own, as
// the watcher does; lets tests and demos pull the cable without hardware.
void i4_inject_network_event(const char *interfaceName, _NETWORK_EVENT_T event);
