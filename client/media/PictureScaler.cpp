/*
 * Scales decoded frames and converts their pixel format through one cached swscale context. Scale
 * builds a key from the settings the context is made with and remakes the context when that key
 * differs. Reset drops both, so the next call starts afresh.
 */
#include "client/media/PictureScaler.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// The JPEG ("J") formats are the plain YUV layouts at full range; swscale wants the plain format and
// the range stated apart.
AVPixelFormat plainFormat(AVPixelFormat format, bool *fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: *fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: *fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: *fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: *fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: *fullRange = true; return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

} // namespace

void PictureScaler::Reset()
{
    m_context.reset();
    m_key = Key{};
}

bool PictureScaler::Scale(const AVFrame *picture, std::uint8_t *destination, int width, int height,
                          AVPixelFormat format, bool smooth)
{
    if (!picture || !destination || width <= 0 || height <= 0)
        return false;
    if (picture->width <= 0 || picture->height <= 0 || picture->format == AV_PIX_FMT_NONE)
        return false;

    // Catches full-range frames in a plain format; plainFormat can set this flag but does not
    // clear it.
    bool fullRange = picture->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = plainFormat(AVPixelFormat(picture->format), &fullRange);
    const Key key{picture->width, picture->height, source, fullRange, width, height, format,
                  smooth ? SWS_BICUBIC : SWS_FAST_BILINEAR};
    if (!m_context || !(key == m_key)) {
        m_context.reset(sws_getContext(key.sourceWidth, key.sourceHeight, source, width, height, format,
                                       key.flags, nullptr, nullptr, nullptr));
        if (!m_context) {
            m_key = Key{};
            return false;
        }
        const int *coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // Brightness 0 with contrast and saturation at 1 << 16 (1.0 in 16.16 fixed point) leaves
        // the picture unadjusted.
        sws_setColorspaceDetails(m_context.get(), coefficients, fullRange ? 1 : 0, coefficients, 0, 0,
                                 1 << 16, 1 << 16);
        m_key = key;
    }

    std::uint8_t *planes[4] = {};
    int strides[4] = {};
    // Alignment 1 packs the rows: RGB24 at width 5 gives a stride of 15 bytes. This sets pointers
    // and strides only.
    if (av_image_fill_arrays(planes, strides, destination, format, width, height, 1) < 0)
        return false;
    const int rows = sws_scale(m_context.get(), picture->data, picture->linesize, 0, picture->height,
                               planes, strides);
    // A negative or short row count means failure, though some rows may already be written.
    return rows == height;
}
