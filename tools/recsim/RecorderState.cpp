/*
 * Holds the status bits that sessions share, one bit per channel or output, and emits
 * statusChanged when motion steps or an alarm bit really changes. A motion period of 0 or less
 * leaves the timer stopped.
 */
#include "tools/recsim/RecorderState.h"

RecorderState::RecorderState(int channels, int motionPeriodMs, QObject* parent)
    : QObject(parent), m_channels(channels)
{
    if (motionPeriodMs > 0) {
        connect(&m_motionTimer, &QTimer::timeout, this, &RecorderState::toggleMotion);
        m_motionTimer.start(motionPeriodMs);
    }
}

quint32 RecorderState::videoPresentMask() const
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; 4 channels give 0xF.
    return m_channels >= 32 ? 0xFFFFFFFFu : (1u << m_channels) - 1;
}

void RecorderState::setAlarm(int output, bool on)
{
    if (output < 0 || output > 31)
        return;
    const quint32 before = m_alarm;
    m_alarm = on ? (m_alarm | (1u << output)) : (m_alarm & ~(1u << output));
    if (m_alarm != before)
        emit statusChanged();
}

void RecorderState::toggleMotion()
{
    // Motion comes and goes on one channel after another.
    const int channel = (m_motionStep / 2) % std::max(1, m_channels);
    // Even steps switch a channel on and odd steps clear it: steps 0 to 3 give channel 0, none,
    // channel 1, none.
    m_motion = (m_motionStep % 2 == 0) ? (1u << channel) : 0;
    ++m_motionStep;
    emit statusChanged();
}
