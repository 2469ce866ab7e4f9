#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The 80-byte big-endian "UM" header in front of every media record of a Pellam recorder, and what the
// client derives from it: picture size, frame type, play state and the parameter sets it puts in front of key
// frames (the device sends key frames without them).
struct PellamMediaHeader
{
    static constexpr int kSize = 80;
    static constexpr int kPrefixBytes = 64;         // the video data's prefix area
    static constexpr int kMaxDataLength = 3686399;

    enum FrameType { KeyFrame = 0, InterFrame = 1, JpegPicture = 2, AudioFrame = 3 };

    std::int32_t dataLength = 0;  // signed on purpose: a negative length marks a damaged record
    std::uint8_t pictureFlags = 0;
    std::uint8_t playByte = 0;
    std::uint16_t videoLoss = 0;
    std::uint8_t deviceType = 0;
    std::uint32_t frameSize = 0;  // bits 0-19 of the size word
    int frameType = 0;            // bits 22-23
    std::uint32_t seconds = 0;
    std::uint32_t microseconds = 0;
    std::uint8_t channel = 0;     // the low byte of the channel word

    // False unless the magic is "UM" and the header length 80.
    static bool Parse(QByteArrayView bytes, PellamMediaHeader *out);

    int sizeCode() const { return ((pictureFlags >> 1) & 3) + ((pictureFlags & 0x40) ? 4 : 0); }
    bool motion() const { return pictureFlags & 0x08; }
    bool sensor() const { return pictureFlags & 0x10; }
    std::int64_t timeMs() const { return std::int64_t(seconds) * 1000 + microseconds / 1000; }
};

namespace PellamMedia {

// Width and height of a size code; 0 x 0 for the codes without a size.
void SizeOf(int sizeCode, int *width, int *height);
// The elementary stream length held in bytes 40 to 42 of a video frame's prefix area (20 bits, little-endian).
int StreamLength(const char *data);
// SPS and PPS with start codes for an H.264 key frame of this size; empty for a size without them.
QByteArray H264ParameterSets(int width, int height);
// The MPEG-4 visual object sequence and VOL header for a key frame of this size (30 bytes).
QByteArray Mpeg4Header(int width, int height);
// The play mode and speed of a playback frame's play byte; false when the byte carries no state.
bool PlayState(std::uint8_t playByte, std::uint8_t *mode, std::uint8_t *speed);
// 1 (MPEG-4) for device types 0 to 11, 2 (H.264) for 12 to 21, 0 for codes no recorder uses.
int VideoCodecOf(std::uint8_t deviceType);

}
