#pragma once

#include "platform/PeerInput.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// Reassembles the packets of a Focus live connection one at a time. Replies are gathered whole in a buffer of
// their own; the media bytes of a stream packet go straight to where the sink wants them (a frame ring). Every
// size from the peer is checked before use: a packet larger than the buffer, a unit larger than its packet, a
// channel without an entry are read off and dropped; a peer that keeps sending packets the buffer cannot hold is
// reported as a protocol error and left alone, as is one that brings kMaxGapBytes without one packet of a known
// code.
class FocusReceiver
{
public:
    static constexpr qsizetype kCapacity = 0x120000;
    static constexpr int kMaxTurns = 100;
    static constexpr int kMaxOversize = 3;     // oversized packets in a row before the stream is given up
    static constexpr qsizetype kMaxLogList = 16 << 20; // a device log page gets a buffer of its own up to this size
    static constexpr qint64 kMaxGapBytes = 2 * kMaxLogList; // twice the largest packet taken

    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual bool loggedIn() const = 0;
        virtual void reply(quint32 code, quint32 returnCode, QByteArrayView payload) = 0;
        // A stream packet of data type 0 (property objects), whole payload.
        virtual void properties(QByteArrayView payload) = 0;
        // Room for a media unit's `length` bytes, or null to drop them.
        virtual char* mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length) = 0;
        // The unit must not be lost and has no room yet (a backup's reader is behind): the receiver stops reading
        // and asks again at its next receive, so that the peer is held back by the connection instead.
        virtual bool holdMedia(int /*channel*/, quint8 /*unitFlags*/, quint32 /*timestamp*/, int /*length*/) { return false; }
        virtual void mediaComplete() = 0;
        virtual void unknownBeforeLogin(quint32 code) = 0;
        virtual void protocolError(const QString& reason) = 0;
        // A stream packet that reports instead of carrying data (the end of a played file).
        virtual void streamReport(int /*channel*/, quint32 /*returnCode*/) {}
    };

    using ReadFn = std::function<qint64(char* dest, qint64 n)>;

    explicit FocusReceiver(Sink& sink, qsizetype capacity = kCapacity, bool playback = false);

    // One notification's worth of work: at most `budget` bytes and kMaxTurns reads. Returns the bytes taken.
    qint64 receive(const ReadFn& read, qint64 budget, int maxTurns = kMaxTurns);
    void reset();
    bool failed() const { return m_failed; }
    // A unit waits for room: nothing more is read until the sink has it.
    bool held() const { return m_held; }

private:
    enum class Stage { Head, Reply, StreamType, Properties, Unit, Media, Skip };

    void stageDone();
    void headDone();
    void unitStep();
    void skip(qint64 n);
    void startOver();
    char* target();

    Sink& m_sink;
    const qsizetype m_capacity;
    const bool m_playback;      // the playback connection takes its own set of replies
    std::vector<char> m_buffer;     // head at 0, payload from 12
    std::vector<char> m_scratch;
    char* m_mediaTarget = nullptr;
    Stage m_stage = Stage::Head;
    qint64 m_have = 0;              // bytes of the packet (head and payload) in the buffer, or of the stage
    qint64 m_want = 0;
    quint32 m_code = 0;
    quint32 m_return = 0;
    qint64 m_size = 0;              // payload size
    qint64 m_afterMedia = 0;        // payload bytes behind the media, read off once the media is in
    int m_oversize = 0;
    bool m_stopRound = false;
    bool m_held = false;
    bool m_failed = false;
    platform::PeerInput::RecordGap m_gap{kMaxGapBytes};
};
