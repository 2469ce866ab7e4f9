#pragma once

#include "client/net/FrameRing.h"
#include "platform/PeerInput.h"
#include "client/net/vision/VisionPacket.h"

#include <QByteArrayView>

#include <array>
#include <functional>

// Puts the camera's packets together from socket reads, on either port. Small packets (replies, events) are
// handed to onPacket whole; data packets go straight into the ring, media header first, as one entry each.
// Headers with a wrong magic or a command the port does not accept are dropped and the next 11 bytes read as a
// header. Packets that cannot be kept (a small one above 1013 payload bytes, data shorter than its media header
// or larger than the ring) are read off and dropped, so the stream never stalls. Reassembly survives between
// notifications: a packet split across them is completed by the next one.
class VisionReceiver
{
public:
    // Four times the ring a data packet may fill: a connection bringing this much without one whole packet is
    // overrun, the receiver takes nothing more from it and the client ends it.
    static constexpr qint64 kMaxGapBytes = 4 << 20;

    using ReadFn = std::function<qint64(char *, qint64)>;
    using PacketFn = std::function<void(std::uint32_t command, QByteArrayView payload)>;
    using FrameFn = std::function<void()>;

    // Reads per notification before the receiver hands control back; the caller resumes later if bytes remain.
    static constexpr int kMaxPasses = 100;

    // accepts: the commands this port takes. ring: where STREAM_RSP_DATA goes (null on the event port).
    VisionReceiver(std::function<bool(std::uint32_t)> accepts, FrameRing *ring);

    void setPacketHandler(PacketFn fn) { m_onPacket = std::move(fn); }
    void setFrameHandler(FrameFn fn) { m_onFrame = std::move(fn); }

    // Reads at most budget bytes in at most kMaxPasses reads; returns the bytes taken.
    qint64 Receive(const ReadFn &read, qint64 budget);
    // Drops a partly received packet (connection closed or reopened).
    void Reset();
    // True once the connection brought kMaxGapBytes since its last whole packet (until Reset).
    bool Overrun() const { return m_gap.exceeded(); }

private:
    enum class Stage { Header, Small, Data, Skip };

    void headerDone();
    void smallDone();
    void dataDone();
    void startSkip(qint64 bytes);

    std::function<bool(std::uint32_t)> m_accepts;
    FrameRing *m_ring;
    PacketFn m_onPacket;
    FrameFn m_onFrame;

    Stage m_stage = Stage::Header;
    VisionPacket::Header m_header;
    std::array<char, 1024> m_buffer{}; // header, then the small payload behind it
    int m_got = 0;                     // bytes of the current stage received
    qint64 m_skipLeft = 0;
    bool m_entryOpen = false;
    platform::PeerInput::RecordGap m_gap{kMaxGapBytes};
};
