#pragma once

#include "tools/recsim/VideoEncoder.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/ToneSource.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

// The recorder's cameras and microphones. A channel is encoded only while some connection
// watches it; a new watcher gets a key frame at once. In loop mode each channel encodes one
// group of pictures at its first use and then repeats it, which lets one machine feed many
// channels at a high bit rate (for load tests). Picture n and sound block k carry the times they are due at,
// counted from the bank's start, however late a timer event comes: a second holds exactly fps pictures and
// a second of sound.
class CameraBank : public QObject
{
    Q_OBJECT
public:
    struct Options {
        int channels = 4;
        int width = 704;
        int height = 480;
        int fps = 30;
        int kbitPerSecond = 2000;
        bool noise = false;
        bool loop = false;
        int audioBlockSamples = 320;
        bool linearAudio = false; // 16-bit linear samples instead of µ-law
        VideoEncoder::Codec codec = VideoEncoder::Codec::H264;
    };

    CameraBank(const Options& options, QObject* parent = nullptr);
    ~CameraBank() override;

    const Options& options() const { return m_options; }
    void watchVideo(int channel, int delta);
    void watchAudio(int channel, int delta);
    // The time of the first picture or sound block still to come: nothing sent from now on is older. A sound
    // block goes out once its last sample is due, so its time lies up to a block before the clock, and more
    // when a timer event comes late.
    qint64 nextUnitMs() const;

signals:
    void videoFrame(int channel, const QByteArray& data, bool key, qint64 msSinceEpoch);
    // One block of audioBlockSamples samples, µ-law or 16-bit linear as the options say.
    void audioBlock(int channel, const QByteArray& data, qint64 msSinceEpoch);
    void failed(const QString& error);

private:
    struct Channel {
        int videoWatchers = 0;
        int audioWatchers = 0;
        bool keyWanted = true;
        std::unique_ptr<VideoEncoder> encoder;
        std::unique_ptr<TestPicture> picture;
        std::vector<VideoEncoder::Packet> loopPackets;
        quint32 frameNumber = 0;
        ToneSource tone;
    };

    void tick();
    bool produceVideo(int index, Channel& channel, qint64 now);
    bool openEncoder(int index, Channel& channel);

    Options m_options;
    std::vector<Channel> m_channels;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_startMs = 0; // the wall clock when m_clock started: the cameras' time stamps count from it
    qint64 m_videoTicks = 0;
    qint64 m_audioTicks = 0;
};
