/*
 * Encodes pictures one at a time through libavcodec. open() sets up the codec, a reusable frame
 * and a packet; each encode() then submits the picture in m_frame and expects its packet back at
 * once. The settings avoid encoder delay because encode() treats a missing packet as failure.
 */
#include "tools/recsim/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

VideoEncoder::~VideoEncoder()
{
    // open() returns on failure without freeing, so whatever it had allocated by then is released
    // here.
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_context);
}

bool VideoEncoder::open(int width, int height, int fps, int kbitPerSecond, QString* error, Codec kind)
{
    const char* name = kind == Codec::H264 ? "libx264" : kind == Codec::Mpeg4 ? "mpeg4" : "mjpeg";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) {
        *error = QStringLiteral("%1 is not available in this libavcodec").arg(QLatin1String(name));
        return false;
    }
    m_context = avcodec_alloc_context3(codec);
    m_context->width = width;
    m_context->height = height;
    // One tick lasts one frame, which is why encode() raises the timestamp by 1 each time.
    m_context->time_base = AVRational {1, fps};
    m_context->framerate = AVRational {fps, 1};
    // MJPEG wants the full-range variant of the same layout.
    const AVPixelFormat format = kind == Codec::Mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    m_context->pix_fmt = format;
    // At most one second passes between key frames, so a viewer who joins or drops frames soon
    // recovers.
    m_context->gop_size = fps;
    // B-frames need later pictures first and would hold packets back.
    m_context->max_b_frames = 0;
    m_context->thread_count = 1;
    // Widened before multiplying so that high rates do not overflow an int.
    m_context->bit_rate = qint64(kbitPerSecond) * 1000;
    m_context->rc_max_rate = m_context->bit_rate;
    // Half a second at the full rate: 2000 kbit/s gives a buffer of 1000000 bits.
    m_context->rc_buffer_size = int(m_context->bit_rate / 2);
    if (kind == Codec::H264) {
        av_opt_set(m_context->priv_data, "preset", "ultrafast", 0);
        av_opt_set(m_context->priv_data, "tune", "zerolatency", 0);
        // Makes a forced I-frame an IDR frame, from which a decoder can start without earlier
        // pictures.
        av_opt_set(m_context->priv_data, "forced-idr", "1", 0);
        // Constant-rate signalling needs the maximum rate to equal the bit rate, as set above;
        // x264 then pads to hold the rate.
        if (m_holdRate)
            av_opt_set(m_context->priv_data, "nal-hrd", "cbr", 0);
    }
    const int rc = avcodec_open2(m_context, codec, nullptr);
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        *error = QStringLiteral("Cannot open the H.264 encoder: %1").arg(QString::fromUtf8(text));
        return false;
    }
    m_frame = av_frame_alloc();
    m_frame->format = format;
    m_frame->width = width;
    m_frame->height = height;
    m_packet = av_packet_alloc();
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        *error = QStringLiteral("Out of memory for the picture");
        return false;
    }
    return true;
}

bool VideoEncoder::encode(bool forceKey, Packet* out)
{
    m_frame->pts = m_pts++;
    // The frame is reused, so the type is set every time; otherwise one forced key frame would
    // force all that follow.
    m_frame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_context, m_frame) < 0)
        return false;
    if (avcodec_receive_packet(m_context, m_packet) < 0)
        return false;
    // Copies the bytes, since the packet's buffer is released below.
    out->data = QByteArray(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
    // Taken from the packet rather than forceKey, because the encoder also makes key frames on its
    // own.
    out->key = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
    av_packet_unref(m_packet);
    // The encoder may still hold references to the picture; draw the next one into fresh memory.
    return av_frame_make_writable(m_frame) >= 0;
}
