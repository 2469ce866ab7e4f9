/*
 * Translates a command number into recorder packets. Presets and auxiliary commands return at once
 * and leave the remembered move alone, while moves and stops share one path that remembers the
 * last command and speed. A stop therefore replaces the remembered move, and the same move can be
 * sent again after it.
 */
#include "client/net/focus/FocusPtz.h"

#include "client/net/focus/FocusRequests.h"

#include <algorithm>

namespace {

// Commands 1 to 10 index the moves and 32 to 36 the stops; 0 tells map that there is no operation.
int operationOf(int command)
{
    static constexpr int kMoves[] = {0x65, 0x66, 0x67, 0x6A, 0x6F, 0x70, 0x6D, 0x6E, 0x71, 0x72};
    static constexpr int kStops[] = {0xC9, 0xCB, 0xD3, 0xD1, 0xD5};
    if (command >= 1 && command <= 10)
        return kMoves[command - 1];
    if (command >= 32 && command <= 36)
        return kStops[command - 32];
    return 0;
}

}

QList<QByteArray> FocusPtz::map(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset)
{
    // Presets 1 to 256; 0 names no preset.
    if (iCommand == 64 || iCommand == 65) {
        if (iPreset < 1 || iPreset > 256)
            return {};
        return {FocusRequests::ptzPreset(iCommand, iChannel, iPreset)};
    }
    if (iCommand >= 96 && iCommand <= 98)
        return {FocusRequests::ptzAux(iChannel, 51 + iCommand - 96)};
    const int operation = operationOf(iCommand);
    // Speed ranges of 0 name no speed control: nothing is sent rather than divided by zero.
    if (operation == 0 || iSpeedRange <= 0)
        return {};
    // Scales to four levels: speed 5 of a range of 8 gives 20 / 8 = 2 and so 0xDA, and the clamp
    // keeps the table index within 0 to 3.
    const int speed = std::clamp(iSpeed * 4 / iSpeedRange, 1, 4);
    if (iCommand == m_command && speed == m_speed)
        return {};
    m_command = iCommand;
    m_speed = speed;
    static constexpr int kSpeeds[] = {0xD9, 0xDA, 0xDB, 0xDD};
    return {FocusRequests::ptz(iChannel, kSpeeds[speed - 1]), FocusRequests::ptz(iChannel, operation)};
}
