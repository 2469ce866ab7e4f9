/*
 * Assembles live or played media fragments into ring entries, each a rewritten head followed by
 * its data. For each fragment the caller asks fragmentBuffer for a place to write, fills it, then
 * calls fragmentDone, which commits the entry once it is complete. Both calls share m_open, the
 * single entry under assembly, so starting a new one gives up an unfinished one. Per-channel
 * counters and time bases supply the group number, the frame index and the hundredths written into
 * each entry.
 */
#include "client/net/brenik/BrenikLiveStream.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

constexpr quint8 kVideo = 0x01;
constexpr quint8 kAudio = 0x10;
constexpr quint8 kMedia = 0x40;

std::uint32_t le32(const unsigned char* p, int at)
{
    return WireReader(p, Endian::Little).u32(at);
}

// Local time of the recorder's decimal date and time of day; 0 for values that name no time.
std::uint32_t secondsOf(std::uint32_t date, std::uint32_t timeOfDay)
{
    // Splits decimal digits: date 20240305 is 5 March 2024, and time 143005 is 14:30:05.
    const QDate d(int(date / 10000), int(date / 100 % 100), int(date % 100));
    const QTime t(int(timeOfDay / 10000), int(timeOfDay / 100 % 100), int(timeOfDay % 100));
    if (!d.isValid() || !t.isValid())
        return 0;
    // QDateTime without a zone reads the values as local time of this computer.
    return std::uint32_t(QDateTime(d, t).toSecsSinceEpoch());
}

// The head came with a fragment, so its lengths are rewritten to describe the whole entry; the
// big-endian one excludes its own four bytes.
void writeLengths(unsigned char* head, std::uint32_t entry)
{
    WireWriter(head, Endian::Big).u32(0, entry - 4);
    WireWriter w(head, Endian::Little);
    w.u16(9, std::uint16_t(entry));
    w.u8(11, std::uint8_t(entry >> 16));
}

}

BrenikLiveStream::BrenikLiveStream()
    : BrenikLiveStream(kVideoRingBytes, kAudioRingBytes, false)
{
}

BrenikLiveStream::BrenikLiveStream(int videoBytes, int audioBytes, bool played)
    : m_video(videoBytes, 0)
    , m_audio(audioBytes, 0)
    , m_played(played)
{
}

// Gives up the entry under assembly in whichever ring holds it; with none open it does nothing to
// the rings.
void BrenikLiveStream::abort()
{
    if (m_open.open)
        (m_open.video ? m_video : m_audio).AbortEntry();
    m_open.open = false;
}

void BrenikLiveStream::dropPartial()
{
    abort();
}

void BrenikLiveStream::resetRings()
{
    // The open entry is given up first, so that m_open does not refer to an entry the reset rings
    // no longer have.
    abort();
    m_video.Reset();
    m_audio.Reset();
}

void BrenikLiveStream::resetChannels()
{
    m_sequence.fill(0);
    m_nonKey.fill(0);
    m_videoTime.fill(TimeBase {});
    m_audioTime.fill(TimeBase {});
    m_repair.reset();
}

// Restarts only the group and frame counters of the first channels; unlike resetChannels it leaves
// time bases and the repair state as they are.
void BrenikLiveStream::resetSequences(int cameras)
{
    for (int c = 0; c < std::min(cameras, kChannels); ++c) {
        m_sequence[std::size_t(c)] = 0;
        m_nonKey[std::size_t(c)] = 0;
    }
}

// Returns where the caller must write length bytes of payload, or null when the fragment is to be
// skipped. Sound is complete in one fragment, while a picture may come in several that must arrive
// in order without gaps.
char* BrenikLiveStream::fragmentBuffer(const unsigned char* head, int length)
{
    const quint8 flags = head[12];
    const quint8 channel = head[14];
    if (!(flags & kMedia) || channel >= kChannels || length < 0)
        return nullptr; // nothing a reader could decode, or a channel without an entry
    if (!(flags & kVideo)) {
        if (!(flags & kAudio))
            return nullptr;
        abort();
        if (!m_audio.OpenEntry(kHeadSize + length))
            return nullptr;
        m_open = Assembly {true, false, {}, std::uint32_t(length), 0, std::uint32_t(length), 0};
        std::memcpy(m_open.head.data(), head, kHeadSize);
        // Leaves room for the head, which is written only at the end because its lengths and
        // hundredths change until then.
        m_audio.Advance(kHeadSize);
        return m_audio.WriteCursor();
    }

    const std::uint32_t declared = le32(head, 16);
    const std::uint32_t offset = le32(head, 20);
    if (offset == 0) {
        abort();
        // The declared size comes from the wire, so it is compared with the ring size before the
        // conversion to int, which a huge value would turn negative.
        if (declared > std::uint32_t(m_video.Size()) || !m_video.OpenEntry(kHeadSize + int(declared)))
            return nullptr;
        m_open = Assembly {true, true, {}, declared, 0, 0, 0};
        std::memcpy(m_open.head.data(), head, kHeadSize);
        m_video.Advance(kHeadSize);
    } else if (!m_open.open || !m_open.video) {
        // The start of this picture was missed or given up, so its remaining fragments are skipped
        // until one with offset 0 arrives.
        return nullptr;
    } else if (offset != m_open.nextOffset || channel != m_open.head[14]) {
        // After a first fragment of 1000 bytes only offset 1000 on the same channel fits; with
        // 2000 there would be a hole in the picture.
        qCDebug(lcNet) << "Offset mis match";
        abort();
        return nullptr;
    }
    // Added in 64 bits, since in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass the check.
    if (std::uint64_t(offset) + std::uint32_t(length) > m_open.declared) {
        abort(); // more data than the frame declared
        return nullptr;
    }
    m_open.fragmentOffset = offset;
    m_open.fragmentLength = std::uint32_t(length);
    return m_video.WriteCursor();
}

// To be called after the bytes are in the buffer. A picture declared as 3000 bytes and sent as
// 1400, 1400 and 200 returns Nothing twice and is finished by the third call.
BrenikLiveStream::Stored BrenikLiveStream::fragmentDone(const unsigned char* head)
{
    if (!m_open.open)
        return Stored::Nothing;
    if (!m_open.video)
        return finishAudio(head);
    m_video.Advance(int(m_open.fragmentLength));
    m_open.nextOffset = m_open.fragmentOffset + m_open.fragmentLength;
    if (m_open.nextOffset < m_open.declared)
        return Stored::Nothing;
    return finishVideo(head);
}

// Derives the hundredths within a second from a millisecond counter. When the time of day changes,
// the first counter value, rounded down to 10, becomes the base: 12347 gives base 12340, and a
// last value of 12385 gives 45 / 10 = 4. Later frames of that second count from the same base. The
// signed 64-bit difference lets a counter below the base clamp to 0.
int BrenikLiveStream::hundredths(TimeBase& base, std::uint32_t timeOfDay, std::uint32_t firstMs,
                                 std::uint32_t lastMs)
{
    if (base.timeOfDay != timeOfDay) {
        base.timeOfDay = timeOfDay;
        base.baseMs = firstMs / 10 * 10;
    }
    return std::clamp<std::int64_t>((std::int64_t(lastMs) - base.baseMs) / 10, 0, 99);
}

BrenikLiveStream::Stored BrenikLiveStream::finishVideo(const unsigned char* lastHead)
{
    unsigned char* head = m_open.head.data();
    const int size = int(m_open.declared);
    auto* data = reinterpret_cast<unsigned char*>(m_video.WriteCursor()) - size;
    const std::uint32_t entry = std::uint32_t(kHeadSize + size);
    const int channel = head[14];

    // Decided once, on the first picture of at least four bytes, and then applied to every
    // channel. 06 01 00 00 is the H.264 start code 00 00 01 with NAL byte 06, reversed within a
    // 32-bit word.
    if (!m_swapTested && size >= 4) {
        m_swapTested = true;
        m_swapped = data[0] == 0x06 && data[1] == 0x01 && data[2] == 0 && data[3] == 0;
    }
    if (m_swapped)
        for (int i = 0; i + 4 <= size; i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
    // Runs after the swap, so it works on bytes in their restored order.
    m_repair.apply(m_modelCode, channel, data, size);

    // A key frame opens a new group and restarts the frame index. The group number runs from 0 to
    // 254 and then starts over, so 255 does not occur.
    if (head[15] == 1) {
        m_sequence[std::size_t(channel)] = std::uint8_t((m_sequence[std::size_t(channel)] + 1) % 255);
        m_nonKey[std::size_t(channel)] = 0;
    } else {
        ++m_nonKey[std::size_t(channel)];
    }
    // Played frames already carry their hundredths in byte 8. For live ones the counter is taken
    // from the first and last fragment's heads, and this must happen before bytes 32 to 35 of the
    // kept head are overwritten with the frame index.
    const int cs = m_played ? std::min<int>(head[8], 99)
                            : hundredths(m_videoTime[std::size_t(channel)], le32(head, 24), le32(head, 32), le32(lastHead, 32));
    writeLengths(head, entry);
    head[8] = std::uint8_t(cs);
    head[13] = m_sequence[std::size_t(channel)];
    WireWriter(head, Endian::Little).u32(32, m_nonKey[std::size_t(channel)]);
    if (size >= 2 && data[0] != 0 && data[1] != 0)
        qCDebug(lcNet) << "StreamData Error";

    STREAM_FRAME_HEADER h;
    h.dwFrameKind = m_played ? FRAME_KIND_PLAY_VIDEO : FRAME_KIND_LIVE_VIDEO;
    h.dwSeconds = secondsOf(le32(head, 28), le32(head, 24));
    h.wMilliseconds = std::uint16_t(cs * 10);
    h.btMarker = 1;
    h.btChannel = std::uint8_t(channel);
    h.btFlags = std::uint8_t((m_pal ? 1 : 0) | (m_secondStream ? 2 : 0));
    h.dwDataSize = std::uint32_t(size);
    h.wDataOffset = kHeadSize;
    h.wFrameIndex = std::uint16_t(m_nonKey[std::size_t(channel)]);
    h.btGopID = m_sequence[std::size_t(channel)];
    h.btFirstFrame = head[39] & 1;
    h.btVideoCodec = 5;

    // Fills the room reserved in front of the data; this has to come before the commit, which
    // hands the entry over.
    std::memcpy(data - kHeadSize, head, kHeadSize);
    // Cleared whether or not the commit succeeds, so a later abort does not touch this entry
    // again.
    m_open.open = false;
    return m_video.CommitEntry(h) ? Stored::Video : Stored::Nothing;
}

// Sound counterpart of finishVideo, with its own time base per channel and without group counting,
// byte swap or repair.
BrenikLiveStream::Stored BrenikLiveStream::finishAudio(const unsigned char* lastHead)
{
    unsigned char* head = m_open.head.data();
    const int size = int(m_open.fragmentLength);
    m_audio.Advance(size);
    auto* data = reinterpret_cast<unsigned char*>(m_audio.WriteCursor()) - size;
    const int cs = m_played ? std::min<int>(head[8], 99)
                            : hundredths(m_audioTime[head[14]], le32(head, 24), le32(head, 32), le32(lastHead, 32));
    writeLengths(head, std::uint32_t(kHeadSize + size));
    head[8] = std::uint8_t(cs);

    STREAM_FRAME_HEADER h;
    h.dwFrameKind = m_played ? FRAME_KIND_PLAY_AUDIO : FRAME_KIND_LIVE_AUDIO;
    h.dwSeconds = secondsOf(le32(head, 28), le32(head, 24));
    h.wMilliseconds = std::uint16_t(cs * 10);
    h.btMarker = 1;
    h.btChannel = head[14];
    h.wDataOffset = kHeadSize;
    h.wBlockCount = 1;
    // The field has 16 bits, so a larger block is capped at 65535 instead of wrapping to a small
    // number.
    h.wBlockSize = std::uint16_t(std::min(size, 0xFFFF));
    std::memcpy(data - kHeadSize, head, kHeadSize);
    m_open.open = false;
    return m_audio.CommitEntry(h) ? Stored::Audio : Stored::Nothing;
}
