/*
 * Gives the parent-process channel: sending only logs the message type. An exit request is
 * answered 50 ms later by the IPC thread emitting signalExit as the parent's reply.
 */
#include "ipc.h"

#include "ipcthread.h"

#include <QDebug>
#include <QTimer>

namespace netcommon {

namespace {
// How long the parent takes to answer an exit request.
const int ParentAnswerDelayMs = 50;
} // namespace

Ipc *Ipc::mInstance = nullptr;

Ipc *Ipc::getInstance()
{
    if (!mInstance)
        mInstance = new Ipc;
    return mInstance;
}

Ipc::~Ipc()
{
    mInstance = nullptr;
}

int Ipc::sendIpcMsg(_NETWORK_MSG_T *msg)
{
    qDebug() << "Ipc::sendIpcMsg type" << msg->type;
    // Reports success every time; nothing leaves the process.
    return 0;
}

bool Ipc::requestExit(bool isSystemError)
{
    IpcThread *thread = IpcThread::getInstance();
    qDebug() << "Ipc::requestExit isSystemError" << isSystemError;
    // The isSystemError flag is only logged; the reply always says the exit came from the parent
    // and passes false for a system error.
    QTimer::singleShot(ParentAnswerDelayMs, thread, [thread] { emit thread->signalExit(true, false); });
    return true;
}

} // namespace netcommon
