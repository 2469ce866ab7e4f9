#pragma once

#include "client/logs/upgrade/UpgradeRow.h"

#include <vector>

// One second of the upgrade dialog's status display: advances the dots of rows in progress, shows each final
// text once, times out version checks and decides when a check or an upgrade has finished. Plain rules on the
// rows; the dialog shows the result and carries out the requests.
class UpgradeTick
{
public:
    enum RunMode { Idle = 0, Checking = 1, Upgrading = 3 };
    // A version check that has not logged in on its 21st tick has failed.
    static constexpr int kCheckTicks = 20;

    struct Buttons
    {
        bool open = true, check = false, start = false;
        bool operator==(const Buttons &) const = default;
    };

    struct State
    {
        int family = 0;
        int runMode = Idle;
        Buttons buttons;
    };

    struct Result
    {
        bool rowsCleared = false;
        std::vector<unsigned short> disconnect;  // devices whose check timed out: end their connections
    };

    // Changes rows and state as one tick does.
    static Result Run(std::vector<UpgradeRow> &rows, State &state);
};
