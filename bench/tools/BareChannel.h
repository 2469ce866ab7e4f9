/*
 * Decodes H.264 frames and scales each picture into a buffer the object owns. The decoder, frame
 * and packet are made once and reused by each decode() call, so the cost measured there is
 * decoding and scaling rather than setup. The decoder keeps earlier pictures to predict from, so
 * one object must get the frames of one stream in order.
 */
#pragma once

// Bare FFmpeg beside which the client's own decoding is measured: one libavcodec decoder and one swscale context.

#include "tests/client/media/MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <QtGlobal>

#include <vector>

// One libavcodec decoder and one swscale context per channel, writing BGRA at the tile size.
struct BareChannel
{
    BareChannel(int width, int height)
        : tile(size_t(width) * size_t(height))
        , w(width)
        , h(height)
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        context = avcodec_alloc_context3(codec);
        avcodec_open2(context, codec, nullptr);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
    }
    ~BareChannel()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
    void decode(const VideoFrame &f)
    {
        // The packet only borrows the bytes; having no reference count, they are copied by
        // libavcodec during the send.
        packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(f.bytes.constData()));
        packet->size = int(f.bytes.size());
        // Without a picture, tile keeps the previous one.
        if (avcodec_send_packet(context, packet) < 0 || avcodec_receive_frame(context, frame) < 0)
            return;
        // Returns the same context while sizes and format stay the same, else frees it and makes
        // another, so the result must be stored.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), w, h,
                                      AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t *planes[4] = {reinterpret_cast<uint8_t *>(tile.data())};
        int strides[4] = {w * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }

    std::vector<quint32> tile;
    int w;
    int h;
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
};
