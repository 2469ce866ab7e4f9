/*
 * Fills a stream header from the sample layout of a recorder model and gathers the samples of
 * successive frames into a block. take gets the layout from formatFor, copies the samples behind
 * those already in m_block and runs convert on that copy, leaving the input unchanged. m_fill and
 * m_frames carry the progress between calls. A returned block lies in m_block, so it must be used
 * before the next frame is gathered.
 */
#include "client/net/brenik/BrenikAudioGather.h"

#include "client/net/NetLog.h"

#include <QDateTime>
#include <QDebug>

#include <cstring>

namespace {

struct Format {
    int minSize;        // smallest frame the format applies to
    int offset;         // where the samples start in the frame
    int take;           // sample bytes per frame
    quint8 bits;
    quint8 sampleType;
    quint16 bufferSize;
    bool toSigned;      // unsigned 8-bit samples
    bool reverseWords;
};

bool startsNormalOrder(const char* data, int size)
{
    return size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 6;
}

bool formatFor(int model, const char* data, int size, Format* f)
{
    switch (model) {
    case 7:
        *f = {512, 16, 512, 8, 2, 10240, true, false};
        return true;
    case 11:
        // Model 11 has three layouts: size selects the 1024-byte one, and below that the leading
        // bytes 0 0 1 6 select offset 16 with reversed words.
        if (size >= 1024)
            *f = {1024, 24, 1024, 8, 2, 20480, true, false};
        else if (startsNormalOrder(data, size))
            *f = {512, 16, 512, 8, 2, 10240, true, true};
        else
            *f = {512, 24, 512, 8, 2, 10240, true, false};
        return true;
    case 13:
        *f = {320, 24, 320, 16, 1, 12800, false, false};
        return true;
    case 8:
        *f = {1024, 24, 1024, 16, 1, 40960, false, false};
        return true;
    default:
        return false;
    }
}

}

void BrenikAudioGather::convert(int modelCode, bool reverseWords, unsigned char* samples, int n)
{
    if (modelCode != 7 && modelCode != 11)
        return;
    // Mirrors each group of four, so a b c d becomes d c b a; up to three bytes left at the end
    // keep their places.
    if (reverseWords)
        for (int i = 0; i + 4 <= n; i += 4) {
            std::swap(samples[i], samples[i + 3]);
            std::swap(samples[i + 1], samples[i + 2]);
        }
    // Moves the midpoint to zero: 128 becomes 0, 255 becomes 127, and 0 becomes the bit pattern of
    // -128.
    for (int i = 0; i < n; ++i)
        samples[i] = static_cast<unsigned char>(samples[i] - 128);
}

const char* BrenikAudioGather::take(int modelCode, const char* data, int size, STREAM_FRAME_HEADER* header)
{
    const bool played = m_mode == Mode::Played;
    Format f;
    if (!formatFor(modelCode, data, size, &f)) {
        qCDebug(lcNet) << "Audio Model Missing";
        if (played)
            header->wDataOffset = 0;
        return data;
    }
    header->btAudioChannels = 1;
    header->btBitsPerSample = f.bits;
    header->wSamplesPerSec = 8000;
    header->btASampleType = f.sampleType;
    header->wAudioBufferSize = f.bufferSize;
    header->wBlockCount = 1;
    // The samples must lie inside the frame; a shorter frame is handed on as it came.
    if (size < f.minSize || size < f.offset + f.take) {
        // A model 7 frame of 520 bytes ends here: it reaches minSize, but its samples would need
        // 16 + 512 = 528.
        if (played)
            header->wDataOffset = 0;
        return data;
    }
    qCDebug(lcNet) << "Audio Data Received =" << QDateTime::currentMSecsSinceEpoch() % 1000;

    if (played && modelCode == 11 && size >= 1024) {
        header->wDataOffset = quint16(f.offset);
        header->wBlockSize = quint16(f.take);
        return data; // a block of its own
    }

    // At most three frames of up to 1024 bytes are already stored, so the copy ends no later than
    // 3072 + 1024 = 4096, the size of m_block.
    auto* out = reinterpret_cast<unsigned char*>(m_block.data() + m_fill);
    std::memcpy(out, data + f.offset, size_t(f.take));
    convert(modelCode, f.reverseWords, out, f.take);
    m_fill += f.take;
    header->wDataOffset = played ? quint16(f.offset) : quint16(0);
    header->wBlockSize = quint16(f.take);
    if (++m_frames < kFramesPerBlock) {
        // A frame of another size would not leave room for the rest of the block: start the block again.
        if (m_fill + f.take > kMaxBlock)
            reset();
        return played ? data : nullptr;
    }
    header->wDataOffset = 0;
    // Both sizes must be taken before reset clears m_fill. Four model 13 frames give 4 * 320 =
    // 1280 bytes; reset leaves the bytes themselves in place for the caller.
    header->wBlockSize = quint16(m_fill);
    header->dwEntrySize = quint32(m_fill + STREAM_FRAME_HEADER::kWireSize);
    reset();
    return m_block.data();
}
