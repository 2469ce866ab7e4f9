#pragma once

#include "tools/recsim/BrenikSound.h"
#include "tools/recsim/BrenikWire.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/VideoEncoder.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

// The recorded side of one Brenik playback connection. Every camera is recorded without a gap from
// `recordedFromMs` up to the present on each of the storage units; minutes 0 to 9 of every hour are also
// of the second kind. Play runs at real speed from the commanded time, its pictures on the grid of FrameGrid
// (exactly fps in a second) and, when the command asks for an audio channel, that channel's recorded sound
// beside them, block after block; backward and fast play send one key frame per recorded second, 2 or 4 of them
// a wall second by the option byte; pause holds the position. A step command sends every picture from the named
// second on in its direction, each a key picture (back: from the second's last picture), at real speed.
// COMMAND_MAX_XMIT_COUNT 0 holds the sending, a count above 0 resumes it.
class BrenikPlayback : public QObject
{
public:
    struct Options {
        int confirmDelayMs = 0; // play commands are echoed this long after they arrive (a slow recorder)
        qint64 recordedFromMs = 0; // 0: nothing recorded
        int channels = 4;
        int units = 2;
        int width = 352;
        int height = 288;
        int fps = 10;
        int kbitPerSecond = 400;
        int fragmentBytes = 16384;
        int modelCode = 8;
        int audioChannels = 0;    // cameras 0 .. audioChannels-1 have sound, on the audio channel of their number
        int audioPrefixBytes = 24; // bytes in front of the samples of a sound frame
    };
    using Writer = std::function<qint64(const QByteArray&)>;
    using Logger = std::function<void(const QString&)>;

    BrenikPlayback(const Options& options, Writer write, Logger log, QObject* parent = nullptr);
    ~BrenikPlayback() override;

    QByteArray storageInfo() const;
    // Replies to COMMAND_REQ_INFO_FILE (dates, minute masks, hour blocks) as whole frames.
    QByteArray infoFile(const QByteArray& request) const;
    // A COMMAND_PLAYBACK_CONTROL_EXT request: the echo is sent first, then the frames.
    void control(const QByteArray& request);
    void xmitCount(quint32 count);

    // Every picture sent, per camera.
    std::function<void(int channel, const QByteArray& media)> dump;
    int framesSent() const { return m_framesSent; }

private:
    struct Channel {
        std::unique_ptr<VideoEncoder> encoder;
        std::unique_ptr<TestPicture> picture;
        quint32 frameNumber = 0;
        bool keyWanted = true;
    };
    enum class Mode { Stopped, Forward, Backward, KeyFrames }; // Backward: every picture, stepping back

    void tick();
    bool recorded(qint64 ms) const;
    bool sendAt(qint64 ms, bool keyOnly);
    // The sound blocks that begin at or before ms and have not been sent.
    void sendSoundUpTo(qint64 ms);
    BrenikWire::LiveHead playedHead(quint8 kind, qint64 ms) const;

    Options m_options;
    BrenikSound m_sound;
    Writer m_write;
    Logger m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::array<Channel, 16> m_channels;
    quint16 m_mask = 0;
    quint8 m_seq = 0;
    Mode m_mode = Mode::Stopped;
    bool m_backward = false;
    int m_perSecond = 1;
    bool m_held = false;
    bool m_stepKeys = false; // stepping forward: every picture a key picture
    qint64 m_nextMs = 0;
    qint64 m_anchorMs = 0;
    qint64 m_wallAnchor = 0;
    int m_framesSent = 0;
    int m_audioChannel = -1;      // the audio channel the play command asks for; -1 none
    qint64 m_nextSoundBlock = 0;
};
