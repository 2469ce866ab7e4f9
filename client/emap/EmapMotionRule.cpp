/*
 * Turns the motion masks reported per device into per-channel events with a start time, where 0
 * means no event; time is looked at only inside Update, so an event does not run out without a
 * further report.
 */
#include "client/emap/EmapMotionRule.h"

#include <QDateTime>

EmapMotionRule::EmapMotionRule(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

void EmapMotionRule::Update(quint16 device, quint32 mask)
{
    if (device >= kDevices)
        return;
    mask &= (1u << kChannels) - 1;
    const qint64 now = m_clock();
    for (int ch = 0; ch < kChannels; ++ch) {
        qint64 &start = m_starts[device][ch];
        if (!(mask & (1u << ch))) {
            // A cleared bit ends the event: a later report that sets it again starts a new one.
            start = 0;
        } else if (start == 0) {
            start = now;
        } else if (now - start > kEventMs) {
            // With a start at 1000, a report at 11000 still counts and one at 11001 ends the
            // event; the bit is taken out so that IsMoving turns false.
            start = 0;
            mask &= ~(1u << ch);
        }
    }
    m_masks[device] = mask;
}

bool EmapMotionRule::IsMoving(quint16 device, int channel) const
{
    return device < kDevices && channel >= 0 && channel < kChannels && (m_masks[device] & (1u << channel));
}

quint32 EmapMotionRule::Mask(quint16 device) const
{
    return device < kDevices ? m_masks[device] : 0;
}

qint64 EmapMotionRule::StartTime(quint16 device, int channel) const
{
    return device < kDevices && channel >= 0 && channel < kChannels ? m_starts[device][channel] : 0;
}

void EmapMotionRule::Clear()
{
    m_masks.fill(0);
    for (auto &row : m_starts)
        row.fill(0);
}
