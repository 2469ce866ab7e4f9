/*
 * Ties media time to wall time with a pair of bases: a frame is due as long after the wall base as
 * it lies after the media base. The writer's received and the reader's due compare the seconds
 * last received and last read to throttle the recorder, sharing them through atomics.
 */
#include "client/net/brenik/BrenikPacer.h"

void BrenikPacer::reset()
{
    m_mediaBase = -1;
    m_wallBase = -1;
    m_lastDelivered = -1;
    m_audioWallBase = -1;
    m_receivedSecond = -1;
    m_readSecond = -1;
    m_lastXmit = -1;
}

std::optional<int> BrenikPacer::xmit(int count)
{
    // Only a change of count gets through, whichever thread asks; after reset the first one
    // passes.
    if (m_lastXmit.exchange(count) == count)
        return std::nullopt;
    return count;
}

std::optional<int> BrenikPacer::received(qint64 frameSecond, Mode mode)
{
    if (mode == Mode::Other)
        return std::nullopt;
    m_receivedSecond = frameSecond;
    const qint64 read = m_readSecond.load();
    // Steps backward run the other way: the recorder is as far ahead when it sends older pictures.
    const qint64 ahead = mode == Mode::Step && frameSecond < read ? read - frameSecond : frameSecond - read;
    // With second 100 read, 106 stops the recorder and 105 does not. Nothing is compared before
    // the first delivery.
    if (read >= 0 && ahead > 5)
        return xmit(0);
    return std::nullopt;
}

BrenikPacer::Read BrenikPacer::due(qint64 frameMs, qint64 nowMs, Mode mode)
{
    Read out;
    const qint64 last = m_lastDelivered.load();
    // A jump behind the base or more than 2 s ahead sets new bases, which makes this frame due at
    // once.
    if (m_mediaBase.load() < 0 || frameMs < m_mediaBase.load() || (last >= 0 && frameMs - last > kRebaseMs)) {
        m_mediaBase = frameMs;
        m_wallBase = nowMs;
    }
    if (mode == Mode::Other)
        return out;
    const qint64 received = m_receivedSecond.load(), read = m_readSecond.load();
    if (received >= 0 && read >= 0) {
        const qint64 gap = received > read ? received - read : read - received;
        // Between this gap and the 5 s in received, the last count stands.
        if ((mode == Mode::Normal && gap <= 2) || (mode == Mode::Step && gap < 3))
            out.xmit = xmit(100);
    }
    // Bases 10000 and 50000 make frame 10040 due at 50040.
    const qint64 dueAt = m_wallBase.load() + (frameMs - m_mediaBase.load());
    out.deliver = nowMs >= dueAt;
    if (!out.deliver)
        out.dueAtMs = dueAt;
    return out;
}

void BrenikPacer::delivered(qint64 frameMs)
{
    m_lastDelivered = frameMs;
    m_readSecond = frameMs / 1000;
}

bool BrenikPacer::audioDue(qint64 blockMs, qint64 nowMs, Mode mode, bool* resync)
{
    *resync = false;
    const qint64 base = m_mediaBase.load(), last = m_lastDelivered.load();
    // Audio has its own wall base but counts from the video's media base. The block that sets it
    // is held back.
    if (m_audioWallBase.load() < 0 || (base >= 0 && blockMs < base) || (last >= 0 && blockMs - last > kRebaseMs)) {
        m_audioWallBase = nowMs;
        *resync = true;
        return false;
    }
    if (mode != Mode::Normal || base < 0)
        return true;
    return nowMs - m_audioWallBase.load() >= blockMs - base;
}
