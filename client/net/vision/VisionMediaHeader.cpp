/*
 * Translates a camera's raw media header into the frame header used by the rest of the client.
 * ApplyVisionMediaHeader unpacks little-endian bit fields and looks up the picture size by a 4-bit
 * code; IsVisionKeyFrame tests two bits of another byte. Neither checks a length, so the caller
 * must supply the whole 40 bytes.
 */
#include "client/net/vision/VisionMediaHeader.h"

#include "client/media/VideoCodecType.h" // header only: the codec codes
#include "client/net/WireReader.h"

namespace {
// One width serves both TV standards, while the height depends on the PAL bit: code 4 means
// 720x576 with PAL and 720x480 without.
struct Size
{
    int width;
    int palHeight;
    int ntscHeight;
};

// Width 0: taken from the header's own size field (code 0) or left unchanged (-1).
constexpr Size kSizes[16] = {
    {0, 0, 0},          {1920, 1080, 1080}, {1280, 1024, 1024}, {1280, 720, 720},
    {720, 576, 480},    {720, 288, 240},    {352, 288, 240},    {176, 144, 120},
    {640, 480, 480},    {320, 240, 240},    {160, 120, 120},    {-1, 0, 0},
    {720, 288, 240},    {-1, 0, 0},         {720, 576, 480},    {1600, 1200, 1200},
};
} // namespace

void ApplyVisionMediaHeader(const char *media40, STREAM_FRAME_HEADER *h)
{
    const WireReader r(media40, Endian::Little);
    const std::uint32_t sizeWord = r.u32(20);
    // The word packs two values: any of the upper 12 bits set means audio, and the lower 20 bits
    // are the data size. 0x00012345 is video of 74565 bytes; 0x00112345 is audio of the same size.
    h->dwFrameKind = (sizeWord >> 20) != 0 ? FRAME_KIND_LIVE_AUDIO : FRAME_KIND_LIVE_VIDEO;
    h->btMarker = 0;
    h->btChannel = 0;
    h->wDataOffset = 0;

    // Bit 7 is PAL, bits 5 and 6 are the codec. 0xA0 gives PAL and codec 1, H.264.
    const std::uint8_t format = r.u8(18);
    const bool pal = (format & 0x80) != 0;
    switch ((format >> 5) & 3) {
    case 0: h->btVideoCodec = VIDEO_CODEC_MJPEG; break;
    case 1: h->btVideoCodec = VIDEO_CODEC_H264; break;
    case 2: h->btVideoCodec = VIDEO_CODEC_MPEG4; break;
    default: break;
    }

    // The mask keeps the index inside the 16 entries whatever the byte holds.
    const Size &s = kSizes[r.u8(9) & 0x0F];
    if (s.width == 0) {
        // Width is in the upper half, height in the lower: 0x028001E0 is 640x480.
        const std::uint32_t given = r.u32(32);
        h->wWidth = std::uint16_t(given >> 16);
        h->wHeight = std::uint16_t(given & 0xFFFF);
    } else if (s.width > 0) {
        h->wWidth = std::uint16_t(s.width);
        h->wHeight = std::uint16_t(pal ? s.palHeight : s.ntscHeight);
    }
    // Only bit 0 is rewritten; the caller's other flags survive.
    h->btFlags = std::uint8_t((h->btFlags & ~1u) | (pal ? 1u : 0u));
    h->dwDataSize = sizeWord & 0xFFFFF;
}

bool IsVisionKeyFrame(const char *media40)
{
    return (WireReader(media40, Endian::Little).u8(28) & 0x03) == 1;
}
