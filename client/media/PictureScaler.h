#pragma once

#include "client/media/FFmpegPointers.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstdint>

// Converts decoded pictures into packed buffers of a caller's size and pixel format. The swscale
// context is kept while source and target stay the same, which is the normal case on a live road, and
// made anew when either changes.
class PictureScaler
{
public:
    // Converts the whole of `picture`, read in its own pixel format and colour range, into `destination`
    // (packed rows, no padding) at width x height in `format`; bicubic when `smooth`, fast bilinear
    // otherwise. True when every target row was written.
    bool Scale(const AVFrame *picture, std::uint8_t *destination, int width, int height,
               AVPixelFormat format, bool smooth);
    void Reset();

private:
    struct Key
    {
        int sourceWidth = 0;
        int sourceHeight = 0;
        int sourceFormat = AV_PIX_FMT_NONE;
        bool sourceFullRange = false;
        int width = 0;
        int height = 0;
        int format = AV_PIX_FMT_NONE;
        int flags = 0;
        bool operator==(const Key &) const = default;
    };

    SwsContextPtr m_context;
    Key m_key;
};
