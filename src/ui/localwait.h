#pragma once

class QObject;

// Waits in a local event loop for the given time, as the notices that stay
// up for two seconds do. Input keeps arriving meanwhile, so the caller must
// refuse keys until this returns. Returns false when the owner was deleted
// during the wait; the caller must then touch none of its members.
bool waitLocally(QObject *owner, int milliseconds);
