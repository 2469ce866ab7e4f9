#pragma once

#include <QTcpServer>

// Listens on 127.0.0.1:port. For port 0 the system picks a free port, but on a busy machine it can pick one
// that a connection of another program holds, and the listen then fails as "already in use": another pick is
// asked for instead, as any free port will do.
inline bool listenOnLoopback(QTcpServer& server, quint16 port)
{
    constexpr int Picks = 50;
    for (int pick = 0; pick < Picks; ++pick) {
        if (server.listen(QHostAddress::LocalHost, port))
            return true;
        if (port != 0 || server.serverError() != QAbstractSocket::AddressInUseError)
            return false;
    }
    return false;
}
