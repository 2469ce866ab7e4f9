/*
 * Turns single H.264 frames into BGRA pictures, with a separate libavcodec context for each
 * channel. Init_Decoder appends a channel and returns its index, which DecodeH264 needs to find
 * the context again. Each decode copies the input into a packet, drains the decoder, converts the
 * picture into the caller's buffer and resets the context for the next call.
 */
#include "hdcorvo/dec/DeviceDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <cstring>

struct DeviceDecoder::Channel
{
    AVCodecContext *context = nullptr;
    SwsContext *scaler = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;

    // Also runs for a half-built channel when Init_Decoder returns early; the free functions
    // accept null pointers.
    ~Channel()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }
};

DeviceDecoder::DeviceDecoder() = default;
DeviceDecoder::~DeviceDecoder() = default;

int DeviceDecoder::Init_Decoder(int)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return -1;
    auto channel = std::make_unique<Channel>();
    channel->context = avcodec_alloc_context3(codec);
    channel->frame = av_frame_alloc();
    channel->packet = av_packet_alloc();
    if (!channel->context || !channel->frame || !channel->packet)
        return -1;
    channel->context->thread_count = 1;
    if (avcodec_open2(channel->context, codec, nullptr) < 0)
        return -1;
    m_channels.push_back(std::move(channel));
    return int(m_channels.size()) - 1;
}

DeviceDecoder::Outcome DeviceDecoder::DecodeH264(const char *data, int length, std::span<uchar> output, int index,
                                                 int, Picture *picture)
{
    *picture = {};
    if (index < 0 || index >= int(m_channels.size()) || !data || length <= 0)
        return Outcome::NoPicture;
    Channel &c = *m_channels[size_t(index)];
    // The packet's own buffer has the zeroed padding that libavcodec may read past the end of the
    // data.
    if (av_new_packet(c.packet, length) < 0)
        return Outcome::NoPicture;
    std::memcpy(c.packet->data, data, size_t(length));
    // A snapshot is one key frame: send it, then drain, so the decoder's frame delay cannot hold it back.
    int got = avcodec_send_packet(c.context, c.packet);
    av_packet_unref(c.packet);
    if (got >= 0)
        avcodec_send_packet(c.context, nullptr);
    got = got >= 0 ? avcodec_receive_frame(c.context, c.frame) : got;
    Outcome outcome = Outcome::NoPicture;
    if (got >= 0) {
        const int w = c.frame->width;
        const int h = c.frame->height;
        if (w <= 0 || h <= 0) {
            outcome = Outcome::NoPicture;
        } else if (qint64(w) * h * 4 > qint64(output.size())) {
            outcome = Outcome::TooLarge;
        } else {
            // The scaler is rebuilt only when the size or pixel format changes. Source and target
            // sizes are equal, so this converts the format without resizing.
            c.scaler = sws_getCachedContext(c.scaler, w, h, AVPixelFormat(c.frame->format), w, h, AV_PIX_FMT_BGRA,
                                            SWS_POINT, nullptr, nullptr, nullptr);
            uint8_t *dst[4] = {output.data(), nullptr, nullptr, nullptr};
            const int dstStride[4] = {w * 4, 0, 0, 0};
            if (c.scaler && sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, h, dst, dstStride) == h) {
                *picture = {w, h};
                outcome = Outcome::Picture;
            }
        }
        av_frame_unref(c.frame);
    }
    // A drained decoder takes no more packets until it is flushed; without this the channel's next
    // frame would be refused.
    avcodec_flush_buffers(c.context);
    return outcome;
}

int DeviceDecoder::ResultCode(const Picture &p)
{
    if (p.width <= 0 || p.height <= 0)
        return 0;
    // 704 x 480 becomes 704480, and 1920 x 1080 becomes 19201080.
    return p.width >= 1000 ? p.width * 10000 + p.height : p.width * 1000 + p.height;
}
