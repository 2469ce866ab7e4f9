/*
 * Tests the offsets and lengths in a frame header against the size of its entry and decodes audio
 * within them. DecodeAudio runs the AudioPayload check itself before it reads the data. The sums
 * are made in 64 bits, so large header values cannot wrap round and pass.
 */
#include "client/search/SearchFrameChecks.h"

#include "client/media/QCodecMgr.h"
#include "client/net/StreamFrameHeader.h"

#include <cstring>

namespace SearchFrameChecks {

namespace {
// Negative for an entry shorter than its own header, which then fails both checks.
qint64 EntryData(const STREAM_FRAME_HEADER &header)
{
    return qint64(header.dwEntrySize) - STREAM_FRAME_HEADER::kWireSize;
}

bool CodedAudio(int type)
{
    return type >= 2 && type <= 7;
}
} // namespace

bool VideoFits(const STREAM_FRAME_HEADER &header)
{
    return header.dwDataSize > 0 && EntryData(header) >= qint64(header.wDataOffset) + qint64(header.dwDataSize);
}

qint64 AudioPayload(const STREAM_FRAME_HEADER &header)
{
    // Ten coded blocks of 160 bytes need 1600 bytes; for PCM the block count is ignored.
    const qint64 length = CodedAudio(header.btAudioType) ? qint64(header.wBlockCount) * header.wBlockSize
                                                         : qint64(header.wBlockSize);
    if (EntryData(header) < qint64(header.wDataOffset) + length)
        return -1;
    return length;
}

int DecodeAudio(QCodecMgr &codec, const STREAM_FRAME_HEADER &header, const char *data, char *pcm, int pcmCapacity)
{
    if (!data || !pcm || pcmCapacity < 2 || AudioPayload(header) < 0)
        return 0;
    const auto *payload = reinterpret_cast<const uchar *>(data) + header.wDataOffset;
    if (!CodedAudio(header.btAudioType)) {
        const int length = qMin<int>(header.wBlockSize, pcmCapacity);
        std::memcpy(pcm, payload, size_t(length));
        return length;
    }
    int total = 0;
    for (int block = 0; block < header.wBlockCount; ++block) {
        // Kept even for 16-bit samples: 101 bytes left offer 100.
        const int room = (pcmCapacity - total) & ~1;
        if (room < 2)
            break;
        const int written = codec.DecodeAudio(header.btChannel, reinterpret_cast<qint16 *>(pcm + total), room,
                                              payload + qint64(block) * header.wBlockSize, header.wBlockSize,
                                              header.btAudioType, int(header.dwSeconds), header.wMilliseconds);
        // An odd last byte is not counted, so the next block starts on a whole sample.
        total += written & ~1;
    }
    return total;
}

} // namespace SearchFrameChecks
