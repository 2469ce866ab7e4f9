/*
 * Decodes H.264 pictures, one decoder per channel, into the caller's BGRA buffer. A decoder stays
 * open between calls because later pictures build on earlier ones. A failure after opening goes
 * through refuse(), which closes the channel.
 */
#include "plumosetup/video/CCodecMgr.h"

#include "client/media/VideoCodecType.h"

extern "C" {
#include <libavutil/frame.h>
}

CCodecMgr::CCodecMgr() = default;
CCodecMgr::~CCodecMgr() = default;

bool CCodecMgr::refuse(CodecChannel& slot)
{
    // Reopened at the next frame, which then has to be a key frame to fix the line size again.
    slot.Release();
    return false;
}

bool CCodecMgr::DecodePicture(int channel, uchar* destination, const uchar* data, int length, int width, int height,
                              int targetWidth, int targetHeight, bool keyFrame)
{
    if (channel < 0 || channel >= kChannels || !destination || !data || length <= 0 || targetWidth <= 0
        || targetHeight <= 0)
        return false;
    auto& owned = m_channels[std::size_t(channel)];
    if (!owned)
        owned = std::make_unique<CodecChannel>();
    CodecChannel& slot = *owned;
    if (width != slot.storedWidth || height != slot.storedHeight) {
        slot.Release();
        slot.storedWidth = width;
        slot.storedHeight = height;
    }
    if (!slot.IsOpen()) {
        if (!slot.Open(VIDEO_CODEC_H264))
            return false;
        slot.storedWidth = width;
        slot.storedHeight = height;
    }
    if (slot.Decode(nullptr, 0, data, length) != CodecChannel::Decoded::Picture)
        return refuse(slot);
    const AVFrame* picture = slot.Picture();
    if (!picture)
        return refuse(slot);
    // The first key frame after opening sets the line size that later pictures must match; until
    // then the value is 0 and other pictures are refused.
    if (keyFrame && slot.referenceLineSize == 0)
        slot.referenceLineSize = picture->linesize[0];
    if (picture->linesize[0] != slot.referenceLineSize)
        return refuse(slot);
    // BGRA takes four bytes a pixel, so a 352 x 288 target needs at least 405,504 bytes at the
    // destination.
    if (!slot.scaler.Scale(picture, destination, targetWidth, targetHeight, AV_PIX_FMT_BGRA, false))
        return refuse(slot);
    return true;
}
