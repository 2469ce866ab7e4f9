#pragma once

#include <QByteArray>

// What a Pellam recorder's PTZ command carries, and the memory that keeps a held movement key from repeating
// the same request. Speeds reach the device as 0 to 4 whatever range the caller uses.
class PellamPtz
{
public:
    static constexpr int kStopFirst = 32;
    static constexpr int kStopLast = 36;

    static bool IsStop(int command) { return command >= kStopFirst && command <= kStopLast; }

    // The PTZ text of a command, or empty when the command is not sent: unknown commands, a repeat of the last
    // pan or tilt at the same speed, and a movement with a zero speed scale (no speed can be derived from it).
    QByteArray Command(int command, int value, int scale, int preset, unsigned deviceType);
    // The stop that follows a movement: its text with the last speed sent.
    QByteArray Stop(unsigned deviceType) { return Command(kStopFirst, m_lastValue, m_lastScale, 0, deviceType); }

private:
    int m_lastCommand = 0;
    int m_lastSpeed = 0;
    int m_lastValue = 0;
    int m_lastScale = 0;
};
