/*
 * Parses the recorder's stream property packets into one record per channel. The read method
 * checks the fixed start of the payload, takes the channel from its first byte, then walks a list
 * of objects that each begin with a 4-byte id and a 4-byte size. Known ids fill the channel's
 * file, video or audio fields, with audioTypeOf turning the codec identifier into a number.
 * Records persist between calls, so a packet changes only the fields its objects carry.
 */
#include "client/net/focus/FocusStreamProperties.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kGlobalObject = 0xFFFF0000;
constexpr qsizetype kGlobalAt = 34;
constexpr qsizetype kFirstObject = 42;
constexpr qsizetype kObjectHead = 8;

struct Guid {
    std::uint32_t a;
    std::uint16_t b, c;
    std::uint8_t d[8];
    std::uint8_t type;
};

constexpr Guid kAudioCodecs[] = {
    {0xFA483C1C, 0xE3E3, 0x4292, {0x91, 0x76, 0x36, 0x11, 0x65, 0x2B, 0x1F, 0x25}, 2},
    {0xD1A5B23D, 0x1779, 0x4EF2, {0xA2, 0xFC, 0x52, 0x61, 0xCE, 0xBA, 0x8F, 0x69}, 3},
    {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 4},
    {0x0AA7E7B5, 0xB65C, 0x482B, {0x9B, 0x58, 0x9D, 0xCF, 0xCE, 0x32, 0x22, 0x46}, 6},
    {0x404C579C, 0x0C2B, 0x40CA, {0x9F, 0x63, 0xEF, 0xAD, 0x6C, 0x0E, 0xCD, 0x93}, 7},
};

// The recorder's date and time in milliseconds since 1970, read as local time or as UTC; 0 for one that does not
// exist.
std::int64_t msOf(const WireReader& o, Qt::TimeSpec zone)
{
    // Offsets count from the start of the object and reach 25, so it must hold at least 26 bytes;
    // read asks for 42 before calling.
    const QDate date(o.u16(19), o.u8(21), o.u8(22));
    const QTime time(o.u8(23), o.u8(24), o.u8(25));
    if (!date.isValid() || !time.isValid())
        return 0;
    return QDateTime(date, time, zone).toMSecsSinceEpoch();
}

}

std::uint8_t FocusStreamProperties::audioTypeOf(const unsigned char* g)
{
    // The first three GUID fields are little-endian numbers, while the last eight bytes are
    // compared in the order they stand. The caller must supply 16 readable bytes.
    const WireReader r(g, Endian::Little);
    for (const Guid& k : kAudioCodecs)
        if (r.u32(0) == k.a && r.u16(4) == k.b && r.u16(6) == k.c && std::memcmp(g + 8, k.d, 8) == 0)
            return k.type;
    return 0;
}

bool FocusStreamProperties::read(QByteArrayView payload, bool* audioChanged)
{
    if (payload.size() < kFirstObject || WireReader(payload.data(), Endian::Little).u32(int(kGlobalAt)) != kGlobalObject) {
        qCDebug(lcNet) << "Global Object ID Error";
        return false;
    }
    const int c = quint8(payload[0]);
    if (c >= kChannels)
        return false;
    Channel& ch = m_channels[std::size_t(c)];
    const auto* base = reinterpret_cast<const unsigned char*>(payload.data());
    for (qsizetype at = kFirstObject; at + kObjectHead <= payload.size();) {
        const WireReader o(base + at, Endian::Little);
        const quint32 id = o.u32(0);
        const qsizetype size = o.u32(4);
        // An object must hold its own head and lie inside the payload; a size of 0 would never move on.
        if (size < kObjectHead || size > payload.size() - at)
            break;
        // An object is used only if it reaches the end of its last field: the height is 4 bytes at
        // offset 28, so a video object needs 32. A shorter one is passed over and the channel
        // keeps its earlier values.
        auto has = [size](qsizetype end) { return end <= size; };
        switch (id) {
        case 0xFFF10000:
            if (has(42)) {
                // On a machine two hours ahead of UTC this value is 7,200,000 ms below the
                // wall-clock one. The file's end is counted from this local reading.
                ch.fileStartMs = msOf(o, Qt::LocalTime);
                ch.fileStartWallMs = msOf(o, Qt::UTC);
                ch.fileLengthMs = o.u32(38);
                ch.fileEndMs = ch.fileStartMs + ch.fileLengthMs;
            }
            break;
        case 0xFFF20000:
            if (has(32)) {
                ch.videoKnown = true;
                ch.videoStream = o.u8(24);
                ch.width = o.u16(26);
                ch.height = std::uint16_t(o.u32(28));
            }
            break;
        case 0xFFF30000:
            if (has(29)) {
                ch.audioKnown = true;
                ch.audioType = audioTypeOf(base + at + 8);
                ch.audioStream = o.u8(24);
                ch.rateField = o.u16(25);
                ch.bitsPerSample = o.u8(27);
                ch.channels = o.u8(28);
                // The flag is never set to false here, so the caller must initialise it.
                if (audioChanged)
                    *audioChanged = true;
            }
            break;
        case 0xFFF40000:
        case 0xFFF50000:
        case 0xFFFA0000:
        case 0xFFFB0000:
            break;
        default:
            return true; // 0xFFF80000 and any other id end the list
        }
        // The size includes the 8-byte head: a 32-byte object at 42 puts the next one at 74.
        at += size;
    }
    return true;
}
