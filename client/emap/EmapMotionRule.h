#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// Which cameras of which devices count as moving on the E-map. A channel moves from the first report that
// sets its bit until a report clears it, or until a report sets it again more than 10 s after the event
// began: that ends the event, and the next report that sets the bit starts a new one.
class EmapMotionRule
{
public:
    static constexpr int kDevices = 1024;
    static constexpr int kChannels = 16;
    static constexpr qint64 kEventMs = 10000;
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    explicit EmapMotionRule(Clock clock = {});

    // A device's motion channel mask; reports for devices outside the table are ignored.
    void Update(quint16 device, quint32 mask);
    bool IsMoving(quint16 device, int channel) const;
    quint32 Mask(quint16 device) const;
    qint64 StartTime(quint16 device, int channel) const;
    // Forgets every event, as when the map's items are cleared.
    void Clear();

private:
    Clock m_clock;
    std::array<quint32, kDevices> m_masks{};
    std::array<std::array<qint64, kChannels>, kDevices> m_starts{};
};
