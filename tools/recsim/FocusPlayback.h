#pragma once

#include "tools/recsim/FocusProfile.h"
#include "tools/recsim/FocusRecording.h"
#include "tools/recsim/VideoEncoder.h"
#include "tools/recsim/ImaAdpcm.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/ToneSource.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

// The recorded side of one Focus connection: the channels opened for playback, each reading its
// recorded files from a position in a direction. A channel sends as fast as the recorder reads its
// disk (sixteen times real time) until the client asks for a pace (backups never do); play sends
// every frame in real time, backward each as a key frame, and fast play sends key frames only, one per
// recorded second. A pause holds a channel; at a
// file's end the channel reports it and waits for the next-file request. Pictures lie on the grid of
// FrameGrid, exactly fps in a second, and the sound runs without a gap in units of 40 ms.
class FocusPlayback : public QObject
{
    Q_OBJECT
public:
    struct Media {
        int width = 352;
        int height = 288;
        int fps = 15;
        int kbitPerSecond = 500;
    };
    // Writes a packet; returns the bytes the link still holds.
    using Writer = std::function<qint64(const QByteArray&)>;
    using Logger = std::function<void(const QString&)>;

    FocusPlayback(const FocusProfile& profile, const FocusRecording& recording, const Media& media, Writer write,
                  Logger log, QObject* parent = nullptr);
    ~FocusPlayback() override;

    // Each returns false when the request cannot be served (the reply then says so).
    bool open(int channel, qint64 positionMs, int directionMode);
    bool close(int channel);
    bool play(int channel, quint32 offsetMs, bool forward, bool keyOnly, bool fast);
    bool goTo(int channel, qint64 positionMs);
    bool setRunning(int channel, bool running);
    bool nextFile(int channel);
    // Position of the channel within its current file, for the replies.
    quint32 offsetOf(int channel) const;
    // One audio unit in the profile's codec from linear 16-bit samples.
    static QByteArray encodeAudio(const FocusProfile& profile, ImaAdpcm& ima, const QByteArray& linear);
    // Dump hook: every video and audio payload sent, per channel.
    std::function<void(int channel, bool audio, const QByteArray& media)> dump;

private:
    struct Channel;
    static constexpr int kChannels = 16;

    void tick();
    bool produce(int index, Channel& c);
    void startFile(int index, Channel& c, qint64 fileStart, qint64 position);
    void anchor(Channel& c);
    void sendAudioUpTo(int index, Channel& c, qint64 upTo);

    const FocusProfile& m_profile;
    const FocusRecording& m_recording;
    Media m_media;
    Writer m_write;
    Logger m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::array<std::unique_ptr<Channel>, kChannels> m_channels;
};
