#include "client/net/brenik/BrenikBackupWriter.h"

#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikAudioGather.h"
#include "client/net/brenik/BrenikHeaderRecord.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint8 kResSsfData2 = 103;
constexpr quint8 kVideoFlags = 0x41;
constexpr quint8 kAudioFlags = 0x50;

bool startsWithWord(QByteArrayView d, quint8 b0, quint8 b1, quint8 b2, quint8 b3)
{
    return d.size() >= 4 && quint8(d[0]) == b0 && quint8(d[1]) == b1 && quint8(d[2]) == b2 && quint8(d[3]) == b3;
}

struct AudioLayout {
    int offset = 0;
    int block = 0;
    int stride = 0;
    int bits = 16;
    int sampleType = 1;
    int bufferSize = 0;
};

// Where the blocks of the channels lie in an audio record of this model; block 0 when the record has none.
AudioLayout layoutOf(int model, QByteArrayView d)
{
    switch (model) {
    case 13:
        return {4, 320, 324, 16, 1, 0x3200};
    case 8:
        return d.size() == 16416 ? AudioLayout {28, 1024, 1024, 16, 1, 0xA000} : AudioLayout {};
    case 7:
    case 11:
        if (d.size() == 8212)
            return {startsWithWord(d, 0, 0, 1, 6) ? 16 : 28, 512, 512, 8, 2, 0x2800};
        return {28, 1024, 1024, 8, 2, 0x5000};
    default:
        return {};
    }
}

// What every backup entry's header says: its kind, time and channel, and that the data follows the media head.
// A backup record's seconds are the recorder's wall clock as it reads, counted as UTC, and the recorder never says
// its zone: the entries carry no local-time flag, so that a player in any zone shows the time burned into the
// pictures (played frames, whose time this computer reads as local time, keep theirs).
STREAM_FRAME_HEADER headerOf(std::uint32_t kind, QByteArrayView record, int channel)
{
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = kind;
    h.dwSeconds = BrenikHeaderRecord::seconds(record);
    h.wMilliseconds = quint16(std::min(BrenikHeaderRecord::milliseconds(record), 999));
    h.btMarker = 0;
    h.btChannel = quint8(channel);
    h.wDataOffset = BrenikBackupWriter::kHeadSize;
    return h;
}

}

BrenikBackupWriter::BrenikBackupWriter()
{
    h264_parser_init(&m_parser);
}

void BrenikBackupWriter::forgetKeyFrames()
{
    m_keyLocator.fill(0);
}

void BrenikBackupWriter::reset()
{
    m_group.fill(0);
    m_count.fill(0);
    forgetKeyFrames();
}

bool BrenikBackupWriter::write(FrameRing& ring, int channel, QByteArrayView record, QByteArrayView data)
{
    m_refused = false;
    if (channel < 0 || channel >= kChannels || record.size() < BrenikHeaderRecord::kBytes)
        return false;
    const quint32 size = BrenikHeaderRecord::dataSize(record);
    if (size == 0 || size > quint32(data.size()))
        return false;
    data = data.first(size);
    if (BrenikHeaderRecord::kind(record) == BrenikHeaderRecord::kKindAudio)
        return writeAudio(ring, record, data);
    return writeVideo(ring, channel, record, data);
}

bool BrenikBackupWriter::store(FrameRing& ring, const STREAM_FRAME_HEADER& h, QByteArrayView record, int channel,
                               QByteArrayView data, int flags, bool key, bool first)
{
    std::array<unsigned char, kHeadSize> head {};
    const quint32 entry = quint32(kHeadSize + data.size());
    WireWriter big(head.data(), Endian::Big);
    big.u32(0, entry - 4);
    WireWriter w(head.data(), Endian::Little);
    w.u8(5, 0xA1);
    w.u8(6, kResSsfData2);
    w.u16(9, quint16(entry));
    w.u8(11, quint8(entry >> 16));
    w.u8(12, quint8(flags));
    w.u8(13, h.btGopID);
    w.u8(14, quint8(channel));
    w.u8(15, key ? 1 : 0);
    w.u32(16, quint32(data.size()));
    w.u32(24, BrenikHeaderRecord::seconds(record));
    w.u32(28, quint32(BrenikHeaderRecord::milliseconds(record)));
    w.u32(32, h.wFrameIndex);
    w.u8(39, first ? 1 : 0);
    if (!ring.OpenEntry(kHeadSize + int(data.size()))) {
        m_refused = true;
        return false;
    }
    ring.Append(head.data(), kHeadSize);
    ring.Append(data.data(), int(data.size()));
    return ring.CommitEntry(h);
}

bool BrenikBackupWriter::writeVideo(FrameRing& ring, int channel, QByteArrayView record, QByteArrayView data)
{
    const auto c = std::size_t(channel);
    const bool key = BrenikHeaderRecord::kind(record) == BrenikHeaderRecord::kKindKey;
    const bool first = BrenikHeaderRecord::firstFrame(record);
    if (first && !key)
        return false; // such a record fetches nothing the tab could show
    QByteArray frame = data.toByteArray();
    if (startsWithWord(frame, 0x06, 0x01, 0, 0))
        for (qsizetype i = 0; i + 4 <= frame.size(); i += 4) {
            std::swap(frame[i], frame[i + 3]);
            std::swap(frame[i + 1], frame[i + 2]);
        }
    if (first) {
        // The key frame in front of a backup that starts inside a group: only its picture is needed.
        const int keyBytes = int(std::min<quint32>(BrenikHeaderRecord::keySize(record), quint32(frame.size())));
        const int cut = h264_find_idr_end(&m_parser, reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                          keyBytes);
        frame.truncate(std::clamp(cut, 0, keyBytes));
        if (frame.isEmpty())
            return false;
    }
    if (key) {
        m_group[c] = quint8(m_group[c] + 1);
        m_count[c] = 0;
        m_keyLocator[c] = BrenikHeaderRecord::keyLocator(record);
    } else {
        if (BrenikHeaderRecord::keyLocator(record) != m_keyLocator[c]) {
            m_group[c] = quint8(m_group[c] + 1);
            m_keyLocator[c] = BrenikHeaderRecord::keyLocator(record);
        }
        ++m_count[c];
    }
    STREAM_FRAME_HEADER h = headerOf(FRAME_KIND_BACKUP_VIDEO, record, channel);
    h.btFlags = quint8((m_recorder.pal ? 1 : 0) | (m_recorder.modelCode == 13 ? 4 : 0));
    h.dwDataSize = quint32(frame.size());
    h.wFrameIndex = quint16(m_count[c]);
    h.btGopID = m_group[c];
    h.btFirstFrame = first ? 1 : 0;
    h.btVideoCodec = 5;
    return store(ring, h, record, channel, frame, kVideoFlags, key, first);
}

bool BrenikBackupWriter::writeAudio(FrameRing& ring, QByteArrayView record, QByteArrayView data)
{
    const int model = m_recorder.modelCode;
    const AudioLayout layout = layoutOf(model, data);
    if (layout.block == 0)
        return false;
    const bool normalOrder = startsWithWord(data, 0, 0, 1, 6);
    for (int c = 0; c < std::min(m_recorder.channels, 16); ++c) {
        const int block = m_recorder.audioMap[std::size_t(c)];
        // The map byte comes from the recorder: one past the mask's width is simply not a chosen channel.
        if (block == 0xFF || (model != 13 && (block >= 32 || !(m_recorder.audioMask & (1u << block)))))
            continue;
        const qsizetype at = layout.offset + qsizetype(block) * layout.stride;
        if (at + layout.block > data.size())
            continue; // the map names a block the record does not hold
        std::memcpy(m_block.data(), data.data() + at, size_t(layout.block));
        BrenikAudioGather::convert(model, normalOrder && layout.block == 512, m_block.data(), layout.block);
        STREAM_FRAME_HEADER h = headerOf(FRAME_KIND_BACKUP_AUDIO, record, c);
        h.btAudioType = quint8(m_recorder.audioType);
        h.btAudioChannels = 1;
        h.btBitsPerSample = quint8(layout.bits);
        h.wSamplesPerSec = 8000;
        h.btASampleType = quint8(layout.sampleType);
        h.wAudioBufferSize = quint16(layout.bufferSize);
        h.wBlockCount = 1;
        h.wBlockSize = quint16(layout.block);
        const QByteArrayView samples(reinterpret_cast<const char*>(m_block.data()), layout.block);
        store(ring, h, record, c, samples, kAudioFlags, false, false);
    }
    return !m_refused; // taken, also when no channel wants its sound
}
