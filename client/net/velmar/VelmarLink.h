#pragma once

#include "client/net/velmar/PrtcReceiver.h"

#include <QString>

#include <atomic>

class QClientSocketVelmar;
class QTcpSocket;

// One of the client's two connections to a recorder (live, or playback): its socket, its own
// frame reassembly and its error text. Frames it completes go to the client.
class VelmarLink : public PrtcReceiver::Sink
{
public:
    enum class Kind { Live, Vod };

    VelmarLink(QClientSocketVelmar& client, Kind kind);

    Kind kind() const { return m_kind; }
    QTcpSocket* socket = nullptr;
    PrtcReceiver receiver;
    QString errorText;
    std::atomic<bool> open {false}; // read by the worker thread
    bool repassQueued = false;
    // Asked to close: what still arrives (the rest of a frame cut off by the close) is dropped unread, so the
    // reset reassembly never takes the middle of a frame for a header.
    bool closing = false;

    PrtcReceiver::Route route(const PrtcHeader& header) override;
    char* mediaBuffer(const PrtcHeader& header) override;
    bool holdMedia(const PrtcHeader& header) override;
    void mediaComplete(const PrtcHeader& header) override;
    void controlFrame(const PrtcHeader& header, QByteArrayView payload) override;
    void protocolError(const QString& reason) override;

private:
    QClientSocketVelmar& m_client;
    Kind m_kind;
};
