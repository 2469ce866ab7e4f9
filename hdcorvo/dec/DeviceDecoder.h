#pragma once

#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

struct AVCodecContext;
struct SwsContext;

// The tool's H.264 decoder library: one libavcodec context per channel, each picture converted
// once into 32-bit pixels (B, G, R, unused; rows top-down) in the caller's buffer.
class DeviceDecoder
{
public:
    struct Picture
    {
        int width = 0;
        int height = 0;
    };
    enum class Outcome { Picture, NoPicture, TooLarge };

    DeviceDecoder();
    ~DeviceDecoder();
    DeviceDecoder(const DeviceDecoder &) = delete;
    DeviceDecoder &operator=(const DeviceDecoder &) = delete;

    // Adds the next channel's decoder; its channel number, or -1 when libavcodec has no H.264.
    int Init_Decoder(int options);
    // Decodes one whole frame. A picture larger than the output buffer is refused, never written.
    Outcome DecodeH264(const char *frame, int length, std::span<uchar> output, int channel, int options,
                       Picture *picture);

    // The size as one number, width x 1000 + height, or width x 10000 + height when the width needs
    // four digits; 300,000 or less means "no picture" to the caller.
    static int ResultCode(const Picture &picture);

private:
    struct Channel;
    std::vector<std::unique_ptr<Channel>> m_channels;
};
