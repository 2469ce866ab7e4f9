#pragma once

#include <QtGlobal>

#include <atomic>
#include <optional>

// Paces played frames to the wall clock and throttles the recorder with COMMAND_MAX_XMIT_COUNT: 0 when the
// window has fallen more than 5 s behind what arrived, 100 once it has caught up. The writer (the socket's
// thread) reports arrivals, the reader (the window's thread) asks whether a frame is due; the counts to send
// are handed back so that the caller can queue them to the socket's thread.
class BrenikPacer
{
public:
    enum class Mode { Normal, Step, Other };
    static constexpr qint64 kRebaseMs = 2000;

    struct Read {
        bool deliver = true;
        std::optional<int> xmit;
        qint64 dueAtMs = 0;     // a frame held back: the wall-clock time at which it becomes due
    };

    void reset();
    // A played frame of the current command arrived (writer side); a count to send, if any.
    std::optional<int> received(qint64 frameSecond, Mode mode);
    // Whether the played frame at frameMs is due at nowMs (reader side).
    Read due(qint64 frameMs, qint64 nowMs, Mode mode);
    // The window took the frame of this second.
    void delivered(qint64 frameMs);
    // Audio follows the video clock: whether a block at blockMs is due.
    bool audioDue(qint64 blockMs, qint64 nowMs, Mode mode, bool* resync);

private:
    std::optional<int> xmit(int count);

    std::atomic<qint64> m_mediaBase {-1};
    std::atomic<qint64> m_wallBase {-1};
    std::atomic<qint64> m_lastDelivered {-1};
    std::atomic<qint64> m_audioWallBase {-1};
    std::atomic<qint64> m_receivedSecond {-1};
    std::atomic<qint64> m_readSecond {-1};
    std::atomic<int> m_lastXmit {-1};
};
