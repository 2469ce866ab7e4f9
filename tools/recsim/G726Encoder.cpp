/*
 * Turns 16-bit mono samples at 8000 Hz into G.726 code bytes. open() must have returned true
 * before encode() is used; encode() then queues its input in m_pending, feeds whole frames to
 * libavcodec and collects the packets that come out.
 */
#include "tools/recsim/G726Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cstring>

G726Encoder::~G726Encoder()
{
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_context);
}

bool G726Encoder::open()
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_ADPCM_G726LE);
    if (!codec)
        return false;
    m_context = avcodec_alloc_context3(codec);
    m_context->sample_rate = 8000;
    m_context->sample_fmt = AV_SAMPLE_FMT_S16;
    // The bit rate selects the code word size: 24000 / 8000 gives 3 bits a sample.
    m_context->bit_rate = 24000;
    av_channel_layout_default(&m_context->ch_layout, 1);
    if (avcodec_open2(m_context, codec, nullptr) < 0)
        return false;
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    return m_frame && m_packet;
}

int G726Encoder::frameSamples() const
{
    return m_context ? m_context->frame_size : 0;
}

QByteArray G726Encoder::encode(const QByteArray& linear)
{
    QByteArray out;
    if (!m_context)
        return out;
    m_pending.append(linear);
    // Without a fixed frame size, all whole samples go at once: 401 pending bytes make 200
    // samples, and the odd byte waits for the next call.
    const int samples = m_context->frame_size > 0 ? m_context->frame_size : int(m_pending.size() / 2);
    while (samples > 0 && m_pending.size() >= 2 * samples) {
        // av_frame_unref() below resets these fields, and av_frame_get_buffer() needs them to size
        // the buffer, so they are set again for each frame.
        m_frame->nb_samples = samples;
        m_frame->format = AV_SAMPLE_FMT_S16;
        m_frame->sample_rate = 8000;
        av_channel_layout_default(&m_frame->ch_layout, 1);
        if (av_frame_get_buffer(m_frame, 0) < 0)
            break;
        std::memcpy(m_frame->data[0], m_pending.constData(), std::size_t(2 * samples));
        m_pending.remove(0, 2 * samples);
        const int sent = avcodec_send_frame(m_context, m_frame);
        av_frame_unref(m_frame);
        if (sent < 0)
            break;
        // A negative result also means that the encoder wants more input, which ends this loop
        // normally.
        while (avcodec_receive_packet(m_context, m_packet) >= 0) {
            out.append(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
            av_packet_unref(m_packet);
        }
    }
    return out;
}
