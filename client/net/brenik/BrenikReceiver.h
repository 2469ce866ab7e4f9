#pragma once

#include "platform/PeerInput.h"

#include <QByteArrayView>

#include <functional>
#include <vector>

// Reassembles the frames of a Brenik live connection one at a time. Replies are gathered whole in a buffer of
// their own; the data of a live-data frame (command 41) goes straight to where the sink wants it (a frame ring),
// after its 40-byte stream head. Every length from the peer is checked before use: a frame that does not fit where
// it would go is read off and dropped, a frame with a foreign marker, an unknown command or disagreeing lengths
// makes the reader drop what it holds and look for the next frame. A connection that brings kMaxGapBytes without
// one whole frame is overrun: the reader takes nothing more from it, and the client ends it.
class BrenikReceiver
{
public:
    static constexpr int kStreamHeadSize = 40;
    static constexpr qsizetype kReassemblyCapacity = 0x120000;
    static constexpr int kMaxTurns = 100;
    // Twice the largest frame (a 24-bit length).
    static constexpr qint64 kMaxGapBytes = 2 * 0x1000000;

    class Sink
    {
    public:
        virtual ~Sink() = default;
        // A whole reply, from its first byte.
        virtual void replyFrame(QByteArrayView frame) = 0;
        // Room for the `length` data bytes of a live-data frame whose stream head is given, or null to drop them.
        virtual char* streamBuffer(const char* streamHead, int length) = 0;
        virtual void streamComplete(const char* streamHead) = 0;
        // The recorder broke off its stream: a frame being assembled will not be completed.
        virtual void streamBroken() = 0;
    };

    // Reads up to n bytes into dest; returns the count read, 0 when nothing is there, or -1.
    using ReadFn = std::function<qint64(char* dest, qint64 n)>;

    explicit BrenikReceiver(Sink& sink, qsizetype capacity = kReassemblyCapacity);

    // One notification's worth of work: at most `budget` bytes (what the socket held) and kMaxTurns reads.
    // Returns the bytes taken.
    qint64 receive(const ReadFn& read, qint64 budget, int maxTurns = kMaxTurns);
    void reset();
    // True once the connection brought kMaxGapBytes since its last whole frame (until reset).
    bool overrun() const { return m_gap.exceeded(); }
    // During a backup the recorder's two lengths may disagree: the 24-bit total is then taken.
    void setLenient(bool lenient) { m_lenient = lenient; }

private:
    enum class Stage { Start, Head, Reply, StreamHead, StreamData, Skip, Drain };

    void stageDone();
    void startOver() { m_stage = Stage::Start; m_have = 0; }
    void skip(qint64 n);
    char* target();
    qint64 need() const;

    Sink& m_sink;
    const qsizetype m_capacity;
    std::vector<char> m_buffer;
    std::vector<char> m_scratch;
    char* m_streamTarget = nullptr;
    Stage m_stage = Stage::Start;
    qint64 m_have = 0;
    qint64 m_want = 0;   // bytes of the current stage
    bool m_lenient = false;
    platform::PeerInput::RecordGap m_gap{kMaxGapBytes};
};
