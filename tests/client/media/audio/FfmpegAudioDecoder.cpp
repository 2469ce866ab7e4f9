/*
 * Decodes packets with libavcodec into 16-bit mono samples. If the codec can't be found or opened
 * there is no context, and decode() then appends nothing.
 */
#include "tests/client/media/audio/FfmpegAudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

FfmpegAudioDecoder::FfmpegAudioDecoder(const char* name, int bitsPerCodedSample)
{
    const AVCodec* codec = avcodec_find_decoder_by_name(name);
    if (!codec)
        return;
    ctx_ = avcodec_alloc_context3(codec);
    // Set before opening, as raw packets carry none of these values.
    ctx_->sample_rate = 8000;
    ctx_->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    ctx_->bits_per_coded_sample = bitsPerCodedSample;
    if (avcodec_open2(ctx_, codec, nullptr) < 0 || ctx_->sample_fmt != AV_SAMPLE_FMT_S16) {
        // Also sets ctx_ to null, which is what isOpen() and decode() test.
        avcodec_free_context(&ctx_);
        return;
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
}

FfmpegAudioDecoder::~FfmpegAudioDecoder()
{
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&ctx_);
}

void FfmpegAudioDecoder::decode(const QByteArray& packet, std::vector<int16_t>& pcm)
{
    if (!ctx_ || av_new_packet(packet_, int(packet.size())) < 0)
        return;
    std::memcpy(packet_->data, packet.constData(), size_t(packet.size()));
    if (avcodec_send_packet(ctx_, packet_) == 0) {
        // A packet may yield several frames or none, so read until no more is ready.
        while (avcodec_receive_frame(ctx_, frame_) == 0) {
            const auto* s = reinterpret_cast<const int16_t*>(frame_->data[0]);
            pcm.insert(pcm.end(), s, s + frame_->nb_samples);
        }
    }
    // Releases the data so that the next call can fill the same packet.
    av_packet_unref(packet_);
}
