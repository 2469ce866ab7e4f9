/*
 * Decides whether a picture goes to the window, is passed over or waits, by comparing its time
 * with the last one shown on its channel. step, playOn and stop set the mode, which verdict only
 * reads; shown must follow a delivery, since it records the time and settles what the channel
 * owes.
 */
#include "client/net/PlaybackStepGate.h"

void PlaybackStepGate::reset()
{
    m_direction = 0;
    m_owed = 0;
    m_onDirection = 0;
    for (auto& s : m_shown)
        s = -1;
}

void PlaybackStepGate::step(int direction, quint32 channels)
{
    m_onDirection = 0;
    m_owed = channels & ((1u << kChannels) - 1);
    // Set last, so that a thread that sees stepping begin finds the owed channels in place.
    m_direction = direction < 0 ? -1 : 1;
}

void PlaybackStepGate::stop()
{
    m_direction = 0;
    m_owed = 0;
    m_onDirection = 0;
}

void PlaybackStepGate::playOn(int direction)
{
    m_direction = 0;
    m_owed = 0;
    m_onDirection = direction < 0 ? -1 : 1;
}

PlaybackStepGate::Verdict PlaybackStepGate::verdict(int channel, qint64 frameMs) const
{
    const int direction = m_direction.load();
    if (channel < 0 || channel >= kChannels)
        return Verdict::Deliver;
    if (direction == 0) {
        const int on = m_onDirection.load();
        const qint64 shown = m_shown[std::size_t(channel)].load();
        // Positive when the frame lies behind in play direction: forward with 5000 shown, 4200
        // gives 800 and is skipped, 2500 gives 2500 and is delivered.
        const qint64 behind = on * (shown - frameMs);
        return on != 0 && shown >= 0 && behind > 0 && behind < kSentAgainMs ? Verdict::Skip : Verdict::Deliver;
    }
    const qint64 shown = m_shown[std::size_t(channel)].load();
    if (shown >= 0 && (direction > 0 ? frameMs <= shown : frameMs >= shown))
        return Verdict::Skip;
    return (m_owed.load() & (1u << channel)) ? Verdict::Deliver : Verdict::Wait;
}

void PlaybackStepGate::shown(int channel, qint64 frameMs)
{
    if (channel < 0 || channel >= kChannels)
        return;
    m_shown[std::size_t(channel)] = frameMs;
    m_owed.fetch_and(~(1u << channel));
}

qint64 PlaybackStepGate::shownMs(int channel) const
{
    return channel >= 0 && channel < kChannels ? m_shown[std::size_t(channel)].load() : -1;
}
