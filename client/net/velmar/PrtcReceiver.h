#pragma once

#include "client/net/velmar/PrtcHeader.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// Reassembles PRTC frames from a byte stream one frame at a time. Control replies are gathered
// in a buffer of its own; media payloads go straight to where the sink wants them (a frame ring),
// so a video frame is never copied on its way in. Lengths from the peer are checked before use:
// a frame that does not fit where it would go is skipped whole, a stream that has lost its
// framing is reported as a protocol error and left alone.
class PrtcReceiver
{
public:
    static constexpr qsizetype kControlCapacity = 0x120000;
    // No frame of the protocol comes near this; a longer length means the stream is not PRTC.
    static constexpr quint32 kMaxPayload = 0x1000000;
    static constexpr int kMaxTurns = 100;

    enum class Route { Control, Media, Skip };

    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual Route route(const PrtcHeader& header) = 0;
        // Room for the payload and the end mark (header.bodyLength() bytes), or null to drop the frame.
        virtual char* mediaBuffer(const PrtcHeader& header) = 0;
        // The frame must not be lost and has no room yet (a backup's reader is behind): nothing more is read
        // until the sink has room, so that the peer is held back by the connection instead.
        virtual bool holdMedia(const PrtcHeader& /*header*/) { return false; }
        virtual void mediaComplete(const PrtcHeader& header) = 0;
        virtual void controlFrame(const PrtcHeader& header, QByteArrayView payload) = 0;
        virtual void protocolError(const QString& reason) = 0;
    };

    // Reads up to n bytes into dest; returns the count read, 0 when nothing is there, or -1.
    using ReadFn = std::function<qint64(char* dest, qint64 n)>;

    struct Result {
        qint64 consumed = 0;
        bool failed = false;
    };

    explicit PrtcReceiver(Sink& sink, qsizetype controlCapacity = kControlCapacity);

    // One notification's worth of work: at most `budget` bytes and kMaxTurns reads.
    Result receive(const ReadFn& read, qint64 budget, int maxTurns = kMaxTurns);
    void reset();
    // A frame being received into the sink's buffer goes on into the scratch buffer instead and is dropped
    // at its end: the sink has taken the buffer back. Framing is kept; other stages are left as they are.
    void skipCurrentFrame();
    bool failed() const { return m_failed; }
    // A media frame waits for room: nothing is read until the sink has it.
    bool held() const { return m_stage == Stage::Held; }

private:
    enum class Stage { Header, Control, Media, Skip, Held };
    void openMedia();

    void headerComplete();
    void bodyComplete();
    void fail(const QString& reason);
    char* bodyTarget();

    Sink& m_sink;
    const qsizetype m_controlCapacity;
    std::vector<char> m_buffer; // header, then control payload and end mark
    std::vector<char> m_scratch;
    char* m_mediaTarget = nullptr;
    PrtcHeader m_header;
    Stage m_stage = Stage::Header;
    quint64 m_have = 0; // bytes of the current stage
    bool m_failed = false;
};
