#pragma once

#include "client/net/TimeStruct.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <array>
#include <optional>

// The second-by-second fetch of a backup: for every second an index entry per channel from every storage unit,
// then the channels' frame header lists, then the frames' data in time order, at most ten requests outstanding.
// It owns no socket and no timer: every call says what to send and what to do next, so the owner wires it to
// its socket and timers and tests drive it with their own clock.
//
// A backup broken off by a lost connection continues at the first second not completely received; frames of
// that second already stored are not asked for again, and no key frame is put in front a second time.
class BrenikPaging
{
public:
    static constexpr int kMaxChannels = 17;       // 16 cameras and the audio channel
    static constexpr int kMaxOutstanding = 10;
    static constexpr qint64 kAbandonMs = 180000;
    static constexpr int kEndTicks = 30;

    struct Setup {
        int channels = 0;      // cameras of the recorder (the audio channel has this number)
        int units = 0;         // storage units
        quint32 mask = 0;      // cameras to fetch
        bool audio = false;
        int modelCode = 0;     // low four bits of the model record's first byte: how long a sound record lasts
    };

    // What the owner does after a call: send the requests, then either run the next stage at once or start one
    // of the two timers (-1: leave it).
    struct Action {
        QList<QByteArray> send;
        bool headerStage = false;
        bool dataStage = false;
        bool nextSecond = false;
        int nextSecondTimerMs = -1;
        int dataTimerMs = -1;
        bool finished = false; // the range is fetched and read: close the connection
        bool failed = false;   // data asked for never came: the backup cannot be completed
    };

    // A frame the data replies carry, checked against its request.
    struct Frame {
        int channel = 0;
        QByteArray record; // its header record
        int position = 0;
        int frames = 0;
    };

    Action start(const Setup& setup, const TIMESTRUCT& from, const TIMESTRUCT& to);
    // After a lost connection: the second to go on with, or nothing when the range is complete.
    std::optional<TIMESTRUCT> resumePoint() const;
    Action resume(const TIMESTRUCT& from);

    // Replies: COMMAND_RES_INFO_FILE with sub-code 18; a header list (payload behind the 36-byte head).
    Action onIndex(QByteArrayView frame);
    Action onHeaderList(int channel, QByteArrayView payload);
    // True when a COMMAND_RES_SSF_DATA2 reply of this channel carries a header list rather than frame data.
    bool isHeaderList(int channel, QByteArrayView frame) const;
    // A data reply: the frame it carries, or nothing when it names no record asked for.
    std::optional<Frame> frameOf(QByteArrayView frame) const;
    // The frame of a data reply has been handled (stored or not).
    Action onFrameDone(const Frame& frame, bool stored);

    Action headerStage();
    Action dataStage(qint64 nowMs, bool loggedIn);
    // unread: bytes of the ring the backup tab has not read yet; tabRead: it has read a frame already.
    Action nextSecond(qint64 unread, bool tabRead);

    const TIMESTRUCT& current() const { return m_current; }
    int wantedChannels() const;

private:
    struct Pick {
        int channel;
        int index;
    };

    bool fetches(int channel) const;
    int highestChannel() const;
    Action indexRequests();
    void clearSecond();
    void order();

    Setup m_setup;
    TIMESTRUCT m_current {};
    TIMESTRUCT m_end {};
    bool m_currentDone = false;
    std::array<QByteArray, kMaxChannels> m_entries;
    std::array<QList<QByteArray>, kMaxChannels> m_lists;
    std::array<bool, kMaxChannels> m_firstSeen {};
    QSet<QByteArray> m_stored;      // channel, time and place of the frames of the current second already stored
    QList<Pick> m_order;
    bool m_indexDone = false;
    bool m_headerDone = false;
    int m_headerHighest = -1;
    int m_sent = 0;
    int m_received = 0;
    qint64 m_stageMark = 0;
    int m_endTicks = 0;
};
