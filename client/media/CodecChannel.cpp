#include "client/media/CodecChannel.h"

#include "client/media/VideoCodecType.h"

#include <cstring>

namespace {

AVCodecID codecIdFor(int codecType)
{
    switch (codecType) {
    case VIDEO_CODEC_MPEG4: return AV_CODEC_ID_MPEG4;
    case VIDEO_CODEC_H264:
    case VIDEO_CODEC_H264_NO_HEADERS: return AV_CODEC_ID_H264;
    case VIDEO_CODEC_MJPEG: return AV_CODEC_ID_MJPEG;
    default: return AV_CODEC_ID_NONE;
    }
}

// No recorder sends more than 4K; a corrupt header that claims more must not make the decoder allocate
// gigabytes, and everything downstream (snapshot buffer, 16-bit reported size) stays bounded by it.
constexpr std::int64_t kMaxPixels = 4096 * 4096;

} // namespace

void CodecChannel::Release()
{
    m_context.reset();
    m_picture.reset();
    m_received.reset();
    m_packet.reset();
    scaler.Reset();
    openedCodecType = 0;
    storedWidth = 0;
    storedHeight = 0;
    referenceLineSize = 0;
    keyFrameSeen = false;
}

bool CodecChannel::Open(int codecType)
{
    Release();
    const AVCodecID id = codecIdFor(codecType);
    if (id == AV_CODEC_ID_NONE)
        return false;
    const AVCodec *codec = avcodec_find_decoder(id);
    if (!codec)
        return false;
    CodecContextPtr context(avcodec_alloc_context3(codec));
    FramePtr picture(av_frame_alloc());
    FramePtr received(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!context || !picture || !received || !packet)
        return false;
    context->max_pixels = kMaxPixels;
    // One frame in, one picture out: live streams carry no reordered pictures, and a decoder that held
    // a picture back would look like a frame that failed.
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return false;
    m_context = std::move(context);
    m_picture = std::move(picture);
    m_received = std::move(received);
    m_packet = std::move(packet);
    openedCodecType = codecType;
    storedWidth = 0;
    storedHeight = 0;
    return true;
}

CodecChannel::Decoded CodecChannel::Decode(const std::uint8_t *prefix, int prefixLength,
                                           const std::uint8_t *frame, int size)
{
    if (!m_context || !frame || size <= 0 || prefixLength < 0)
        return Decoded::Failed;

    // av_new_packet zeroes the input padding that FFmpeg's bit readers may read past the data.
    av_packet_unref(m_packet.get());
    if (av_new_packet(m_packet.get(), prefixLength + size) < 0)
        return Decoded::Failed;
    if (prefixLength > 0)
        std::memcpy(m_packet->data, prefix, std::size_t(prefixLength));
    std::memcpy(m_packet->data + prefixLength, frame, std::size_t(size));

    // The send/receive API takes a packet whole: once accepted, every byte of it counts as consumed, so
    // the rules about bytes left over after decoding reduce to "the decoder accepted the frame".
    if (avcodec_send_packet(m_context.get(), m_packet.get()) < 0) {
        av_packet_unref(m_packet.get());
        return Decoded::Failed;
    }
    av_packet_unref(m_packet.get());

    bool delivered = false;
    for (;;) {
        const int ret = avcodec_receive_frame(m_context.get(), m_received.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            break;
        if (ret < 0)
            return Decoded::Failed;
        av_frame_unref(m_picture.get());
        av_frame_move_ref(m_picture.get(), m_received.get());
        delivered = true;
    }
    return delivered ? Decoded::Picture : Decoded::NoPicture;
}

const AVFrame *CodecChannel::Picture() const
{
    return m_picture && m_picture->data[0] ? m_picture.get() : nullptr;
}
