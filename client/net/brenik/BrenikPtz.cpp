/*
 * Translates window PTZ commands into recorder action numbers and scales the speed to 0..7, so 5
 * of 10 gives 35 / 10 = 3. The last request is kept, so an equal one yields nothing.
 */
#include "client/net/brenik/BrenikPtz.h"

#include <algorithm>

namespace {

int actionOf(int command)
{
    switch (command) {
    case 1: return 4;
    case 2: return 5;
    case 3: return 2;
    case 4: return 3;
    case 5: return 20;
    case 6: return 21;
    case 7: return 14;
    case 8: return 15;
    case 9: return 22;
    case 10: return 23;
    case 32: case 33: case 34: case 35: case 36: return 1;
    case 64: return 24;
    case 65: return 26;
    default: return 0;
    }
}

}

std::optional<BrenikPtz::Action> BrenikPtz::map(int iCommand, int iSpeed, int iSpeedRange, int iValue)
{
    // A range of 0 would divide by zero: the slowest speed is sent.
    const int speed = iSpeedRange > 0 ? std::clamp(iSpeed * 7 / iSpeedRange, 0, 7) : 0;
    if (iCommand == m_command && speed == m_speed && iValue == m_value)
        return std::nullopt;
    // Stored before the mapping is checked: an unmapped command also replaces the last request, so
    // 1, 0, 1 sends action 4 twice.
    m_command = iCommand;
    m_speed = speed;
    m_value = iValue;
    const int action = actionOf(iCommand);
    if (action == 0)
        return std::nullopt;
    return Action {action, speed};
}
