/*
 * Maps a window command to PTZ frame fields in three ways: presets pass straight through, moves
 * come from a table, and stops go out with zero fields. Moves and stops share the remembered last
 * command and speed, which decide whether a request is a repeat.
 */
#include "client/net/velmar/PrtcPtzControl.h"

#include <algorithm>

namespace {

struct MoveEntry {
    int command;
    quint8 group;
    quint32 code;
};

// Pan/tilt directions (group 1), zoom (group 2) and focus (group 3).
constexpr MoveEntry kMoves[] = {
    {1, 1, 1}, {2, 1, 4}, {3, 1, 2}, {4, 1, 8},
    {5, 3, 0}, {6, 3, 1}, {7, 2, 0}, {8, 2, 1},
};

bool isStop(int command)
{
    // Iris open and close have no recorder command and act as a stop.
    return command == 9 || command == 10 || (command >= 32 && command <= 36);
}

}

quint32 PrtcPtzControl::scaleSpeed(int speed, int speedRange)
{
    // Multiplies in 64 bits so a large speed cannot overflow. Speed 50 of 100 gives 2; speed 10 of
    // 100 divides down to 0 and is raised to 1.
    const qint64 scaled = speedRange > 0 ? qint64(speed) * kMaxSpeed / speedRange : speed;
    return quint32(std::clamp<qint64>(scaled, 1, kMaxSpeed));
}

std::optional<PrtcPtzCommand> PrtcPtzControl::map(int command, int channel, int speed, int speedRange, int preset)
{
    PrtcPtzCommand out;
    out.channel = quint8(channel);
    // Presets return before the repeat check, so asking for the same one twice sends it twice, and
    // they do not raise the request counter.
    if (command == kStorePreset || command == kGotoPreset) {
        out.group = command == kStorePreset ? 5 : 6;
        out.code = quint32(preset);
        out.speed = command == kStorePreset ? 0 : 3;
        return out;
    }

    const auto move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                   [command](const MoveEntry& e) { return e.command == command; });
    if (move == std::end(kMoves) && !isStop(command))
        return std::nullopt;

    const quint32 pairSpeed = scaleSpeed(speed, speedRange);
    // Compares the scaled speed, so a small change that lands on the same step of 1..4 still
    // counts as a repeat.
    if (command == m_lastCommand && pairSpeed == m_lastSpeed)
        return std::nullopt;
    m_lastCommand = command;
    m_lastSpeed = pairSpeed;

    out.numbered = true;
    // A stop skips this and keeps group, code and speed at 0, but is still numbered.
    if (move != std::end(kMoves)) {
        out.group = move->group;
        out.code = move->code;
        out.speed = pairSpeed;
    }
    return out;
}
