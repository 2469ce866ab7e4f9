// Drives a small frame ring with an arbitrary sequence of writer and reader steps, with arbitrary header fields,
// and touches every byte a consumer would read from each frame handed out: the sanitizers then catch any read
// outside the storage, and the checks below any frame handed out that the writer never completed.
#include "client/net/FrameRing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Input
{
    const std::uint8_t *p;
    size_t n;
    std::uint8_t u8() { return n ? (--n, *p++) : 0; }
    std::uint16_t u16() { return std::uint16_t(u8() | u8() << 8); }
    std::uint32_t u32() { return std::uint32_t(u16()) | std::uint32_t(u16()) << 16; }
};

volatile std::uint8_t g_sink;

void consume(const char *data, const STREAM_FRAME_HEADER &h)
{
    // The frame's own check word, written by the writer below, proves the entry was completed.
    if (std::memcmp(data + h.dwEntrySize - FrameRing::kHeaderSize - 4, "ENDP", 4) != 0)
        std::abort();
    std::uint8_t sum = 0;
    if (IsAudioFrameKind(h.dwFrameKind)) {
        const int blocks = h.wBlockCount ? h.wBlockCount : 1;
        for (int i = 0; i < blocks * h.wBlockSize; ++i)
            sum ^= std::uint8_t(data[h.wDataOffset + i]);
    } else {
        for (std::uint32_t i = 0; i < h.dwDataSize; ++i)
            sum ^= std::uint8_t(data[h.wDataOffset + i]);
    }
    g_sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    static char payload[4096];
    Input in{data, size};
    FrameRing ring(2048 + in.u8() * 16, 4, 1500);
    STREAM_FRAME_HEADER out;
    for (int steps = 0; in.n && steps < 500; ++steps) {
        switch (in.u8() % 8) {
        case 0: {
            STREAM_FRAME_HEADER h;
            h.dwFrameKind = 10 + in.u8() % 14;
            h.dwSeconds = in.u16();
            h.wMilliseconds = in.u16();
            h.dwDataSize = in.u16() % 3000;
            h.wDataOffset = in.u8();
            h.wBlockCount = in.u8() % 8;
            h.wBlockSize = in.u16() % 2000;
            const int length = in.u16() % 2600;
            ring.StoreStreamFrame(h, payload, length, "ENDP");
            break;
        }
        case 1:
        case 2:
            if (const char *p = ring.ReadFrame(in.u8() & 1, &out))
                consume(p, out);
            break;
        case 3:
            if (const char *p = ring.ReadCurrentFrame(in.u8() & 1, &out, in.u16()))
                consume(p, out);
            break;
        case 4:
            ring.Reset();
            break;
        case 5:   // a frame that breaks off half-way
            if (ring.OpenEntry(in.u16() % 2000)) {
                ring.Append(payload, ring.WriteRoom() / 2);
                ring.AbortEntry();
            }
            break;
        case 6:
            ring.ResetReader(in.u8() & 1);
            break;
        default:
            ring.ReleaseReader(in.u8() & 1);
            (void)ring.GetPendingBytes(in.u8() & 1);
            break;
        }
    }
    return 0;
}
