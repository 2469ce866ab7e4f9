#pragma once

#include "client/net/FrameRing.h"
#include "client/net/pellam/PellamMediaHeader.h"
#include "platform/PeerInput.h"

#include <QByteArrayView>

#include <array>
#include <functional>

// Turns the bytes of one Pellam stream connection into its records: FB FB FB FC, an id byte, a type, a
// big-endian payload length, the payload, FB FB FB FD. Whatever comes before the first marker (the HTTP reply
// header) is skipped. Control records (login refused, login information, filler) are gathered whole and handed
// over; media records of the connection's own type go straight from the socket into the ring, behind a frame
// header the client builds from the device's 80-byte header. The reader never reads past the record it is
// assembling, so nothing read ahead has to be carried into the ring.
//
// Damage is survived by looking for the next start marker: a control record longer than the 2,048-byte buffer,
// a record of a type the connection does not carry, a media header without "UM"/80. A media record whose
// declared sizes disagree, whose data length is negative or too large for a frame, whose channel is 16 or above,
// or whose end marker is wrong is read off and dropped. A connection that brings kMaxGapBytes without one whole
// record is overrun: the reader takes nothing more from it, and the client ends it.
class PellamStreamReader
{
public:
    using ReadFn = std::function<qint64(char *, qint64)>;
    using ControlFn = std::function<void(std::uint8_t id, std::uint8_t type, QByteArrayView payload)>;
    // A complete media record whose data (header.dataLength bytes) sits in the ring's open entry at data. The
    // handler may rewrite the data's prefix area; true stores the frame under *out, false drops it.
    using FrameFn = std::function<bool(const PellamMediaHeader &header, char *data, STREAM_FRAME_HEADER *out)>;
    // After a frame was stored (notify the windows).
    using StoredFn = std::function<void()>;
    // A whole media record the ring had no room for (a reader a lap behind): the frame is read off and lost.
    using RefusedFn = std::function<void()>;

    static constexpr int kMaxPasses = 100;
    static constexpr int kHoldBytes = 2048;
    static constexpr int kRecordHeader = 10;
    static constexpr std::uint8_t kRefused = 0x01;
    static constexpr std::uint8_t kLogin = 0x14;
    static constexpr std::uint8_t kFiller = 0x15;
    // Twice the largest record a connection carries.
    static constexpr qint64 kMaxGapBytes =
        2 * (kRecordHeader + PellamMediaHeader::kSize + PellamMediaHeader::kMaxDataLength + 4);

    PellamStreamReader(std::uint8_t mediaType, FrameRing *ring);

    void setControlHandler(ControlFn fn) { m_onControl = std::move(fn); }
    void setFrameHandler(FrameFn fn) { m_onFrame = std::move(fn); }
    void setStoredHandler(StoredFn fn) { m_onStored = std::move(fn); }
    void setRefusedHandler(RefusedFn fn) { m_onRefused = std::move(fn); }

    // Reads at most budget bytes in at most kMaxPasses reads; returns the bytes taken, or -1 after a failed read.
    qint64 Receive(const ReadFn &read, qint64 budget);
    // Forgets a partly received record (the connection closed or restarts). A handler may call it: Receive then
    // returns at once without touching the connection again.
    void Reset();
    // True once the connection brought kMaxGapBytes since its last whole record (until Reset).
    bool Overrun() const { return m_gap.exceeded(); }
    // A media record waits for room in a ring that keeps its reader's entries (a backup's): nothing more is taken
    // from the connection until the reader has made it, so that the device is held back instead.
    bool Held() const { return m_stage == Stage::Held; }

private:
    enum class Stage { Sync, Control, MediaHeader, MediaData, Skip, Held };
    // Opens the ring entry of the media record whose header is in; false while it has to wait for room.
    bool openMedia();

    void findRecord();
    void resync();
    void mediaDone();
    // True when a handler reset the reader while it ran.
    bool resetBy(unsigned generation) const { return generation != m_generation; }
    void skip(qint64 bytes);

    const std::uint8_t m_mediaType;
    FrameRing *m_ring;
    ControlFn m_onControl;
    FrameFn m_onFrame;
    StoredFn m_onStored;
    RefusedFn m_onRefused;

    Stage m_stage = Stage::Sync;
    std::array<char, kHoldBytes> m_buffer{};
    int m_held = 0;
    int m_need = 0;              // bytes the current stage wants in the buffer
    std::uint8_t m_id = 0;
    std::uint8_t m_type = 0;
    std::int32_t m_length = 0;
    PellamMediaHeader m_media;
    char *m_entryData = nullptr; // the open entry's first data byte
    qint64 m_skipLeft = 0;
    unsigned m_generation = 0;
    platform::PeerInput::RecordGap m_gap{kMaxGapBytes};
};
