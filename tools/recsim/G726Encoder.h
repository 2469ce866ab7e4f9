#pragma once

#include <QByteArray>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// G.726 ADPCM at 24 kbit/s (3-bit code words, the rate first published as G.723), code words packed
// from the lowest bits of little-endian groups, through libavcodec. Samples are gathered until the
// encoder's frame is full, so a call may return nothing or a whole frame.
class G726Encoder
{
public:
    G726Encoder() = default;
    ~G726Encoder();
    G726Encoder(const G726Encoder&) = delete;
    G726Encoder& operator=(const G726Encoder&) = delete;

    bool open();
    // Takes 16-bit little-endian samples; returns the code bytes of every frame completed.
    QByteArray encode(const QByteArray& linear);
    // Samples of one of the encoder's frames (0: whatever a call brings).
    int frameSamples() const;

private:
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    QByteArray m_pending;
};
