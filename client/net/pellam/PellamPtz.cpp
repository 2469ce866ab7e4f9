/*
 * Maps the caller's command numbers to the short texts a recorder takes. Command 1 at value 50 of
 * scale 100 becomes "5S2". Accepted commands are remembered, so that Command() can drop a repeated
 * pan or tilt and Stop() can pass the last value and scale back in.
 */
#include "client/net/pellam/PellamPtz.h"

#include <QString>

QByteArray PellamPtz::Command(int command, int value, int scale, int preset, unsigned deviceType)
{
    const bool moves = command >= 1 && command <= 8;
    if (moves && scale == 0)
        return {};
    const int speed = scale == 0 ? 0 : value * 4 / scale;
    // A stop replaces the remembered command, so the same movement goes out again after it.
    if (command >= 1 && command <= 4 && command == m_lastCommand && speed == m_lastSpeed)
        return {};
    // Zoom runs the other way on device types 6 to 11.
    const bool swappedZoom = deviceType >= 6 && deviceType <= 11;
    int code = -1;
    switch (command) {
    case 1: code = 5; break;
    case 2: code = 4; break;
    case 3: code = 6; break;
    case 4: code = 7; break;
    case 5: code = 3; break;
    case 6: code = 2; break;
    case 7: code = swappedZoom ? 1 : 0; break;
    case 8: code = swappedZoom ? 0 : 1; break;
    case 64: case 65: break;
    default:
        if (!IsStop(command))
            return {};
    }
    // A rejected command has returned by now and leaves the repeat check undisturbed.
    m_lastCommand = command;
    m_lastSpeed = speed;
    // With scale 0, as a preset may have, the last movement's values stay for Stop().
    if (scale != 0) {
        m_lastValue = value;
        m_lastScale = scale;
    }
    if (IsStop(command))
        return "8";
    if (command == 64)
        return QString::asprintf("9S%d", preset).toLatin1();
    if (command == 65)
        return QString::asprintf("9G%d", preset).toLatin1();
    return QString::asprintf("%dS%d", code, speed).toLatin1();
}
