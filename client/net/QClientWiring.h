#pragma once

class QClientSocket;
class QObject;

// Connects a client's signals to a window's slots of the same names and parameter lists, as the window's
// connection kind (1 live, 2 search, 3 backup, 4 upgrade, 5 log) says, each with its own connection type.
//
// Every connection is made in the context of `gate`, an object the manager keeps per client in the window's
// thread: deleting the gate also discards queued signals still on their way, so a window hears nothing from a
// client after the manager has deleted it (a plain disconnect leaves already-posted events in the queue). The
// connections themselves end with the client.
class QClientWiring
{
public:
    // Returns the number of connections made.
    static int Connect(QClientSocket *client, QObject *receiver, int iConnectType, QObject *gate);
};
