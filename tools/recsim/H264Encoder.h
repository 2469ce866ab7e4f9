#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// libx264 through libavcodec, tuned for a live camera: no B-frames, no look-ahead, one packet out
// for every picture in, parameter sets in front of every key frame.
class H264Encoder
{
public:
    struct Packet {
        QByteArray data;
        bool key = false;
    };

    H264Encoder() = default;
    ~H264Encoder();
    H264Encoder(const H264Encoder&) = delete;
    H264Encoder& operator=(const H264Encoder&) = delete;

    bool open(int width, int height, int fps, int kbitPerSecond, QString* error);
    // The picture to draw into before encode().
    AVFrame* picture() { return m_frame; }
    // Encodes the current picture; a forced key frame starts a new group of pictures at once.
    bool encode(bool forceKey, Packet* out);

private:
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    qint64 m_pts = 0;
};
