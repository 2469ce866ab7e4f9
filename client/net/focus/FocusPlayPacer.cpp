/*
 * Picks one of the peeked frames and compares its time with a clock that starts at the last anchor
 * and runs at the speed factor. The caller anchors, asks decide again and again, and reports a
 * frame handed out or dropped through delivered, which moves the position the next distance check
 * uses. While the reference is still 0, no frame is due.
 */
#include "client/net/focus/FocusPlayPacer.h"

namespace {
constexpr qint64 kReanchorMs = 3000;
constexpr qint64 kFarMs = 60000;
}

int FocusPlayPacer::factor(int state, int speedStep)
{
    if (state < 4 || state > 7)
        return 1;
    switch (speedStep) {
    case 6: return 2;
    case 5: return 4;
    case 4: return 8;
    case 3: return 16;
    case 2: return 32;
    default: return 1;
    }
}

void FocusPlayPacer::anchor(qint64 positionMs, qint64 nowMs)
{
    m_position = m_refPosition = positionMs;
    m_refClock = nowMs;
    m_stall = 0;
}

FocusPlayPacer::Decision FocusPlayPacer::decide(const std::vector<Candidate>& peeked, int state, int speedStep,
                                                qint64 nowMs)
{
    Decision d;
    if (state == 1 || peeked.empty())
        return d;
    const bool backward = state == 3 || state == 4 || state == 5;
    for (size_t i = 0; i < peeked.size(); ++i) {
        const qint64 t = peeked[i].timeMs;
        if (d.index < 0 || (backward ? t > peeked[size_t(d.index)].timeMs : t < peeked[size_t(d.index)].timeMs))
            d.index = int(i);
    }
    const qint64 t = peeked[size_t(d.index)].timeMs;
    const bool stepping = state == 3 || state == 8;
    const bool playing = state >= 4 && state <= 7;
    bool due = false;
    if (m_refPosition != 0) {
        if (stepping) {
            due = true;
        } else if (playing) {
            // At speed step 5 the factor is 4, so 500 ms after the anchor forward play releases
            // frames earlier than the reference plus 2000 ms.
            const qint64 elapsed = std::max<qint64>(0, nowMs - m_refClock) * factor(state, speedStep);
            due = backward ? t > m_refPosition - elapsed : t < m_refPosition + elapsed;
        }
    }
    if (due) {
        m_stall = 0;
        d.verdict = playing && std::abs(t - m_position) > kFarMs ? Verdict::Drop : Verdict::Deliver;
        return d;
    }
    d.verdict = Verdict::Hold;
    if (!playing)
        return d;
    // A stall of 0 means none is running. Re-anchoring still answers Hold; a later call finds the
    // frame due and close to the new position, so it is not dropped as far away.
    if (m_stall == 0) {
        m_stall = nowMs;
    } else if (nowMs - m_stall > kReanchorMs) {
        // A gap in the recording: go on from the next frame there is.
        anchor(t, nowMs);
    }
    return d;
}
