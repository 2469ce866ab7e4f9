/*
 * Turns the header bytes in front of a media record into fields, and those fields into what a
 * player or decoder needs. Parse() comes first; sizeCode() of its result is the input SizeOf()
 * expects, and the width and height found there select the bytes H264ParameterSets() or
 * Mpeg4Header() returns for a key frame. PlayState() and VideoCodecOf() translate the raw playByte
 * and deviceType. The functions keep no state between calls.
 */
#include "client/net/pellam/PellamMediaHeader.h"

#include "client/net/WireReader.h"

bool PellamMediaHeader::Parse(QByteArrayView bytes, PellamMediaHeader *out)
{
    if (bytes.size() < kSize)
        return false;
    const WireReader r(bytes.data(), Endian::Big);
    // Checked before the first write to *out, so a rejected header leaves the caller's old values
    // in place.
    if (r.u8(0) != 'U' || r.u8(1) != 'M' || r.u32(2) != kSize)
        return false;
    out->dataLength = std::int32_t(r.u32(8));
    out->pictureFlags = r.u8(12);
    out->playByte = r.u8(13);
    out->videoLoss = r.u16(14);
    out->deviceType = r.u8(16);
    // One word packs two values: 0x00400123 gives frameSize 0x123 and frameType 1 (InterFrame).
    // The other bits are dropped.
    const std::uint32_t size = r.u32(17);
    out->frameSize = size & 0xFFFFF;
    out->frameType = int((size >> 22) & 3);
    out->seconds = r.u32(37);
    out->microseconds = r.u32(41);
    out->channel = r.u8(56);
    return true;
}

namespace PellamMedia {

void SizeOf(int sizeCode, int *width, int *height)
{
    static constexpr int kSizes[8][2] = {{704, 240}, {352, 240}, {704, 480}, {0, 0},
                                         {704, 288}, {352, 288}, {704, 576}, {0, 0}};
    // The mask keeps any int inside the table. With pictureFlags 0x44, sizeCode() is 2 + 4 = 6,
    // which gives 704 x 576.
    const int code = sizeCode & 7;
    *width = kSizes[code][0];
    *height = kSizes[code][1];
}

int StreamLength(const char *data)
{
    const auto *b = reinterpret_cast<const unsigned char *>(data);
    // Bytes 0x34 0x12 0xF5 give 0x51234, as the upper half of byte 42 is masked off. The data must
    // reach at least to byte 42.
    return b[40] | (b[41] << 8) | ((b[42] & 0x0F) << 16);
}

QByteArray H264ParameterSets(int width, int height)
{
    struct Sets { int w, h; const char *bytes; int length; };
    // The lengths are spelled out because the sets contain zero bytes, where a search for a
    // terminator would stop.
    static const Sets kSets[] = {
        {704, 480, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x05\x81\xEC\x80\x00\x00\x00\x01\x68\xCE\x32\x28", 22},
        {704, 240, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x05\x83\xF2\x00\x00\x00\x01\x68\xCE\x32\x28", 21},
        {352, 240, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x0B\x0F\xC8\x00\x00\x00\x01\x68\xCE\x32\x28", 21},
        {704, 576, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x05\x80\x93\x20\x00\x00\x00\x01\x68\xCE\x32\x28", 22},
        {704, 288, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x05\x81\x2C\x80\x00\x00\x00\x01\x68\xCE\x32\x28", 22},
        {352, 288, "\x00\x00\x00\x01\x67\x42\x00\x1E\x9A\x74\x0B\x04\xB2\x00\x00\x00\x01\x68\xCE\x32\x28", 21},
    };
    for (const Sets &s : kSets)
        if (s.w == width && s.h == height)
            return QByteArray(s.bytes, s.length);
    return {};
}

QByteArray Mpeg4Header(int w, int h)
{
    static const unsigned char kTemplate[30] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x20, 0x02, 0x48,
                                                0x0D, 0xC0, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80,
                                                0x00, 0x97, 0x53, 0x0A, 0x2C, 0x08, 0x3C, 0x28, 0x8C, 0x1F};
    QByteArray out(reinterpret_cast<const char *>(kTemplate), sizeof kTemplate);
    // video_object_layer_width and _height, with their marker bits, straddle bytes 23 to 27.
    out[23] = char((w >> 12) + 10);
    out[24] = char((w >> 4) & 0xFF);
    out[25] = char((((h >> 10) & 7) + (w << 4) + 8) & 0xFF);
    out[26] = char((h >> 2) & 0xFF);
    // The top two bits are the low two bits of h. Heights 480 and 576 also get bit 0x10, so 704 x
    // 480 turns bytes 23 to 27 into 0A 2C 08 78 38.
    out[27] = char(((h << 6) + ((h == 480 || h == 576) ? 0x38 : 0x28)) & 0xFF);
    return out;
}

bool PlayState(std::uint8_t playByte, std::uint8_t *mode, std::uint8_t *speed)
{
    struct State { int index; std::uint8_t mode, speed; };
    static constexpr State kStates[] = {
        {0, 1, 7},  {1, 6, 7},  {2, 6, 6},  {3, 6, 5},  {4, 6, 4},  {5, 6, 3},  {6, 6, 2},
        {7, 6, 1},  {8, 6, 0},  {9, 8, 7},  {10, 6, 9}, {11, 6, 8}, {17, 5, 7}, {18, 5, 6},
        {19, 5, 5}, {20, 5, 4}, {21, 5, 3}, {22, 5, 2}, {23, 5, 1}, {24, 5, 0}, {25, 1, 7},
    };
    // The state is the upper five bits; 208 >> 3 is 26, one past the last index in the table.
    if (playByte >= 208)
        return false;
    // 0x8F >> 3 is 17, so mode 5 and speed 7. Indexes 12 to 16 have no row and leave *mode and
    // *speed untouched.
    for (const State &s : kStates)
        if (s.index == playByte >> 3) {
            *mode = s.mode;
            *speed = s.speed;
            return true;
        }
    return false;
}

int VideoCodecOf(std::uint8_t deviceType)
{
    if (deviceType <= 11)
        return 1;
    if (deviceType <= 21)
        return 2;
    return 0;
}

} // namespace PellamMedia
