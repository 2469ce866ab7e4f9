#pragma once

#include <optional>

// Maps the window's PTZ commands to the recorder's actions, and holds back a request equal to the last one (the
// window repeats its request while a button is held).
class BrenikPtz
{
public:
    struct Action {
        int action;
        int speed;
    };

    // The action to send, or nothing (unmapped command, repeated request).
    std::optional<Action> map(int iCommand, int iSpeed, int iSpeedRange, int iValue);

private:
    int m_command = 0;
    int m_speed = 0;
    int m_value = 0;
};
