#pragma once

#include "client/net/ExchangeRecords.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

// The playback state of a Focus client: which channels are open on the recorder, the play state and speed
// step the transport commands ask for and the replies confirm, and the per-channel stream requests. The
// recorder is told only the direction and whether to send every frame or the fast stream; the speed step
// paces the reader. Every per-channel request goes out only for a channel the day's table shows recorded;
// an open channel without recordings is closed instead.
class FocusPlayControl
{
public:
    static constexpr int kChannels = 16;
    enum State { Idle = 0, Paused = 1, StepBackward = 3, FastBackward = 4, Backward = 5, Forward = 6,
                 FastForward = 7, StepForward = 8, Backup = 16 };
    enum StreamCommand { PauseChannel = 0, ResumeChannel = 1, GoTo = 2, Play = 3, FastPlay = 4, NextFile = 5 };

    // A per-channel command for the socket's thread; channel -1: every channel.
    struct Command {
        int channel = -1;
        int command = 0;
        int direction = 0;
        friend bool operator==(const Command&, const Command&) = default;
    };
    struct Transport {
        QList<Command> commands;
        bool notifyVideo = false;
    };

    void setCameras(int cameras, quint32 cameraMask);
    void setRecorded(quint32 mask) { m_recorded = mask; }
    void reset();

    QList<QByteArray> selectChannels(bool secondStream, quint32 bits);
    // A backup takes the channels it is given (the caller has taken out the protected ones), opens them at `from`
    // and stays in the backup state for the life of the connection.
    QList<QByteArray> startBackup(const TIMESTRUCT& from, quint32 bits, qint64 nowMs);
    // Reopens the selected channels at t; nowMs anchors the pacing.
    QList<QByteArray> playTime(const TIMESTRUCT& t, qint64 nowMs);
    Transport transport(int code);
    QList<QByteArray> streamControl(const Command& c, qint64 nowMs);
    // A play or fast play of every channel, each from its own time (ms since 1970, -1: the current position). A
    // channel whose current file does not hold its time is closed and opened again at that time's second, and set
    // in `reopened`: its play is for the caller to send (playFrom) once the file's properties have come.
    QList<QByteArray> playAll(const Command& c, const std::array<qint64, kChannels>& from, qint64 nowMs,
                              quint32* reopened);
    // A play or fast play of one channel from atMs, within its current file; outside it from the file's start
    // (forward) or end (backward).
    QList<QByteArray> playFrom(int channel, int direction, bool fast, qint64 atMs);

    // Replies; a channel open refusal closes the channel again and takes it out of the open channels.
    QList<QByteArray> onOpen(quint32 returnCode, int channel, QList<Command>* resume);
    void onClose(quint32 returnCode, int channel);
    void onPlay(quint32 returnCode);
    void onFastPlay(quint32 returnCode);

    int state() const { return m_state; }
    int requestedState() const { return m_requested; }
    int speed() const { return m_speed; }
    int requestedSpeed() const { return m_requestedSpeed; }
    quint32 openMask() const { return m_open; }
    quint32 playMask() const { return m_play; }
    bool secondStream() const { return m_second; }
    quint32 videoLossMask() const { return m_videoLoss; }
    qint64 position() const { return m_position; }
    void setPosition(qint64 ms) { m_position = ms; }
    qint64 referencePosition() const { return m_refPosition; }
    qint64 referenceClock() const { return m_refClock; }
    void setFile(int channel, qint64 startMs, qint64 endMs, quint32 lengthMs);
    // After a channel's next file has begun: the command that tells it the current direction again, if any.
    std::optional<Command> directionCommand(int channel) const;
    int streamState(int channel) const { return m_stream[size_t(channel & 15)]; }

    static QByteArray channelOpen(int channel, bool secondStream, const TIMESTRUCT& t, int directionMode);
    static QByteArray channelClose(int channel);

private:
    QList<QByteArray> playOne(int channel, int direction, bool fast);
    QList<QByteArray> play(int channel, int direction, bool fast, qint64 atMs, bool* reopen);
    bool gated(int channel, QList<QByteArray>* out) const;
    // Resumes every gated stream before a play of all of them, and takes the play clock from now.
    void resumeAll(QList<QByteArray>* out, qint64 nowMs);
    TIMESTRUCT positionTime() const;
    int directionMode() const;

    int m_cameras = 0;
    quint32 m_cameraMask = 0;
    quint32 m_recorded = 0;
    int m_state = Idle, m_requested = Idle;
    int m_speed = 7, m_requestedSpeed = 7;
    int m_commandCounter = 0;
    std::array<int, kChannels> m_stream {};
    struct File {
        qint64 start = 0, end = 0;
        quint32 length = 0;
    };
    std::array<File, kChannels> m_files {};
    bool m_second = false;
    quint32 m_play = 0, m_open = 0, m_videoLoss = 0;
    qint64 m_position = 0, m_refPosition = 0, m_refClock = 0;
};
