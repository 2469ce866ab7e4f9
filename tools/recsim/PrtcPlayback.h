#pragma once

#include "tools/recsim/VideoEncoder.h"
#include "tools/recsim/PrtcWire.h"
#include "tools/recsim/TestPicture.h"
#include "tools/recsim/ToneSource.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

// The recorded side of one PRTC playback connection. Every camera is recorded without a gap from
// `recordedFromMs` up to the present; pictures are drawn when they are sent and show their recorded
// time. Play runs at real speed from the go-to time; backward and fast play send one key frame per
// recorded second, 2, 4 or 8 of them per wall second at speed steps 1 to 3; pause holds the position, and a
// step sends the picture after or before the one sent last and holds there; backup mode sends from the go-to time (or the first recording after it) as fast as the link
// takes it, in bounded turns, then what is recorded next, and stops when the link goes. Media frames carry the
// sequence byte of the last play request. Pictures lie on the grid of FrameGrid, exactly fps in a second; each
// carries the sound recorded from its time to the next picture's, so a second holds a second of sound.
class PrtcPlayback : public QObject
{
public:
    struct Options {
        qint64 recordedFromMs = 0; // 0: nothing recorded
        int channels = 4;
        int width = 352;
        int height = 288;
        int fps = 10;
        int kbitPerSecond = 400;
        qint64 backupCutMs = 0; // when above 0, a backup closes the link after this much recorded time
        int audioChannels = 16; // cameras 0 .. audioChannels-1 have sound
    };
    // Sends one frame; returns the bytes the link still holds, or -1 when the link is gone.
    using Writer = std::function<qint64(const PrtcWire::Head&, const QByteArray&)>;
    using Logger = std::function<void(const QString&)>;

    PrtcPlayback(const Options& options, Writer write, Logger log, QObject* parent = nullptr);
    ~PrtcPlayback() override;

    quint32 firstSecond() const { return quint32(m_options.recordedFromMs / 1000); }
    static quint32 nowSecond();
    // Bit i: day i + 1 of the month holds recordings.
    quint32 dayMask(int year, int month) const;
    // One byte per hour, minute and camera (32 a minute): bit 0 continuous; bit 1 motion in minutes
    // 0 to 9 of every hour; bit 2 alarm in minute 30.
    QByteArray dayMap(const QDate& day) const;
    // A play request of sub-code and value, numbered `seq`.
    void control(quint8 subCode, quint32 value, quint8 seq);

    // Bytes the link still holds, or -1 when it is gone.
    std::function<qint64()> pending;
    // Closes the link (a backup cut short by the recorder).
    std::function<void()> closeLink;
    // Every payload sent, per camera.
    std::function<void(int channel, bool audio, const QByteArray& media)> dump;

private:
    struct Channel {
        std::unique_ptr<VideoEncoder> encoder;
        std::unique_ptr<TestPicture> picture;
        ToneSource tone;
        quint32 frameNumber = 0;
        quint8 frameSeq = 0;
        bool keyWanted = true;
    };

    void tick();
    void backupTick();
    void stopBackup(bool closeLink);
    // The recorded pictures on the recorder's grid of whole pictures (FrameGrid).
    qint64 nextFrame(qint64 ms) const;
    qint64 previousFrame(qint64 ms) const;
    bool recorded(qint64 ms) const;
    bool sendAt(qint64 ms, bool keyOnly);

    Options m_options;
    Writer m_write;
    Logger m_log;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::array<Channel, 16> m_channels;
    quint32 m_videoMask = 0;
    quint32 m_audioMask = 0;
    quint8 m_seq = 0;
    bool m_running = false;
    bool m_backward = false;
    bool m_backup = false;
    int m_speed = 0;
    qint64 m_nextMs = 0;     // recorded time of the next picture
    qint64 m_lastSentMs = 0; // recorded time of the picture sent last; 0 none since the go-to
    qint64 m_wallAnchor = 0; // wall time (m_clock) at which m_anchorMs was due
    qint64 m_anchorMs = 0;
    qint64 m_backlog = 0;
    qint64 m_backupFromMs = 0;
};
