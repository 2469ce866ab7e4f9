#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// A camera's encoder through libavcodec: H.264 (libx264, tuned for a live camera: no B-frames, no
// look-ahead, parameter sets in front of every key frame), MPEG-4 part 2 or MJPEG; one packet out
// for every picture in.
class VideoEncoder
{
public:
    struct Packet {
        QByteArray data;
        bool key = false;
    };

    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    enum class Codec { H264, Mpeg4, Mjpeg };

    bool open(int width, int height, int fps, int kbitPerSecond, QString* error, Codec codec = Codec::H264);
    // Before open(): H.264 is sent at the full bit rate, padded with filler data where the pictures need less, as a
    // recorder's hardware encoder holds its rate. A test picture alone takes a small part of it.
    void holdBitRate() { m_holdRate = true; }
    // The picture to draw into before encode().
    AVFrame* picture() { return m_frame; }
    // Encodes the current picture; a forced key frame starts a new group of pictures at once.
    bool encode(bool forceKey, Packet* out);

private:
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    qint64 m_pts = 0;
    bool m_holdRate = false;
};
