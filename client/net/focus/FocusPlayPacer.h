#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// Which played frame of the open channels is due, and when: forward play takes the earliest peeked frame,
// backward play the latest; a frame is due once the wall clock since the reference, times the speed factor,
// has reached it. A gap longer than 3 s re-anchors at the next frame; during fast play a frame more than 60 s
// from the current position is dropped.
//
// Threads: the playback link's own thread only. The search window reads its paced frames there, and every play
// command sets the anchor there (what the pacing thread asks for reaches that thread through the link's mailbox);
// a backup's reads on other threads never pace.
class FocusPlayPacer
{
public:
    struct Candidate {
        int channel = 0;
        qint64 timeMs = 0;
    };
    enum class Verdict { Nothing, Hold, Deliver, Drop };
    struct Decision {
        Verdict verdict = Verdict::Nothing;
        int index = -1;           // of the chosen candidate
    };

    // The speed factor of a speed step in the fast states (4-7); 1 otherwise.
    static int factor(int state, int speedStep);

    void anchor(qint64 positionMs, qint64 nowMs);
    Decision decide(const std::vector<Candidate>& peeked, int state, int speedStep, qint64 nowMs);
    // The chosen frame was handed out (or dropped).
    void delivered(qint64 timeMs) { m_position = timeMs; m_stall = 0; }

    qint64 position() const { return m_position; }
    qint64 referencePosition() const { return m_refPosition; }
    qint64 referenceClock() const { return m_refClock; }

private:
    qint64 m_position = 0;
    qint64 m_refPosition = 0;
    qint64 m_refClock = 0;
    qint64 m_stall = 0;
};
