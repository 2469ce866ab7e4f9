#pragma once

#include "client/net/ExchangeRecords.h"
#include "client/net/velmar/PrtcRequestBuilder.h"

#include <QByteArrayView>
#include <QList>

#include <atomic>

class PrtcHeader;

// What the playback connection of a Velmar recorder keeps between frames: the recorded days and minutes,
// the play commands with the recorder's confirmation, and the backup run. It answers each call with the
// frames to send; the client sends them on the playback connection and raises the signals.
class VelmarPlayback
{
public:
    // Play modes as the window's play commands number them; 0 before any confirmation, 16 while backing up.
    enum Mode { Idle = 0, Paused = 1, StepBackward = 3, FastBackward = 4, Backward = 5, Forward = 6,
                FastForward = 7, StepForward = 8, Backup = 16 };
    // Sub-codes of the play-control frame.
    enum SubCode : quint8 { Pause = 0, Play = 1, Direction = 2, Speed = 3, VideoChannels = 4, AudioChannels = 5,
                            GoTo = 6, BackupMode = 7, StepAhead = 8, StepBack = 9 };
    static constexpr int kDayMapBytes = 24 * 60 * 32;
    static constexpr int kMaxWalkSteps = 2048;

    explicit VelmarPlayback(PrtcRequestBuilder& requests) : m_requests(requests) {}

    // A new playback connection: masks, mode, maps and the backup run start afresh.
    void reset(const TIMESTRUCT& playTime);

    // The recorder's clock counts seconds as if it ran on UTC.
    static quint32 toSeconds(const TIMESTRUCT& t);
    static TIMESTRUCT fromSeconds(quint32 seconds);

    struct DatesAnswer {
        QList<QByteArray> requests; // one month request per calendar month of the range, oldest first
        bool notifyNow = false;     // nothing is recorded: the empty list is final
    };
    DatesAnswer onPlayInfo(quint32 first, quint32 last);
    // A month's day mask; true when it answers the last month request, so the list is complete.
    bool onMonth(const PrtcHeader& header);
    // A day map; false when it is too short to be one (the table is left as it was).
    bool onDayMap(const PrtcHeader& header, QByteArrayView payload, int cameraCount);

    QByteArray dayRequest(const TIMESTRUCT& day);
    QByteArray channels(quint32 mask);
    QByteArray audio(quint32 mask);
    QList<QByteArray> playTime(const TIMESTRUCT& t);
    QList<QByteArray> playControl(int command);
    QList<QByteArray> backup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 mask, bool withAudio);

    // A playback picture was stored: when it answers the last request, the requested command holds.
    void pictureStored(quint8 sequence);
    // During a backup: the frame lies past the range, whose last second (hh:mm:59) is kept whole.
    bool pastBackupEnd(quint32 seconds) const { return mode() == Backup && seconds > m_backupEnd; }

    int mode() const { return m_mode.load(); }
    // The speed code playback frames carry: 6, 5, 4 for fast steps 1 to 3, 7 (normal speed) otherwise.
    static quint8 speedCode(int speed) { return speed >= 1 && speed <= 3 ? quint8(7 - speed) : quint8(7); }
    int speed() const { return m_speed; }
    const TIMESTRUCT_LIST& dates() const { return m_dates; }
    const RECORD_TABLE& table() const { return m_table; }

private:
    PrtcRequestBuilder& m_requests;
    TIMESTRUCT m_playTime {};
    quint32 m_backupEnd = 0;
    bool m_backupAudio = false;
    quint32 m_videoMask = 0;
    quint32 m_audioMask = 0;
    int m_requestedCommand = Idle;
    int m_requestedSpeed = 0;
    std::atomic<int> m_mode {Idle}; // read by the pacing thread
    int m_speed = 0;
    TIMESTRUCT_LIST m_dates;
    RECORD_TABLE m_table;
};
