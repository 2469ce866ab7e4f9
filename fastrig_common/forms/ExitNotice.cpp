/*
 * Sends a fixed record of twelve bytes to a local server, waiting up to kWaitMs for the connection
 * and again for the write.
 */
#include "fastrig_common/forms/ExitNotice.h"

#include "client/net/WireWriter.h"

#include <QLocalSocket>

namespace ExitNotice {

namespace {
constexpr quint32 kMessage = 0x430; // WM_USER + 48
constexpr int kWaitMs = 500;        // a local server answers at once; the program is ending anyway
} // namespace

QByteArray Record()
{
    QByteArray out(12, '\0');
    WireWriter w(out.data(), Endian::Little);
    w.u32(0, kMessage);
    w.u32(4, 0);
    w.u32(8, 0);
    return out;
}

bool Post(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(Record());
    // waitForBytesWritten() also returns false when nothing is left to write, so an empty buffer
    // counts as sent.
    const bool sent = socket.waitForBytesWritten(kWaitMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

} // namespace ExitNotice
