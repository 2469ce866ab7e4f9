#pragma once

#include "client/net/velmar/PrtcPtzCommand.h"

#include <optional>

// Turns the window's PTZ request into the frame fields the recorder expects, and suppresses a
// moving command that repeats the last one sent (the window repeats while a button is held).
class PrtcPtzControl
{
public:
    static constexpr int kStorePreset = 64;
    static constexpr int kGotoPreset = 65;
    static constexpr quint32 kMaxSpeed = 4;

    // Nothing to send when the command is unknown or repeats the last moving command.
    std::optional<PrtcPtzCommand> map(int command, int channel, int speed, int speedRange, int preset);

    // The recorder's speed scale 1..4; a range of 0 or below takes the speed as already on that scale.
    static quint32 scaleSpeed(int speed, int speedRange);

private:
    int m_lastCommand = 0;
    quint32 m_lastSpeed = 0;
};
