#pragma once

#include <QString>

#include <cstdint>

// One recorder's row of the upgrade dialog's device table. The dialog shows these values; the rules change them.
struct UpgradeRow
{
    // Selection state of the check-box column.
    enum Selection { Unchecked = 0, NotSelectable = 1, Checked = 2 };

    std::uint16_t deviceId = 0;
    int model = 0;               // ModelType of the device
    QString name, address;
    int selection = NotSelectable;
    // A tick counter while a status is in progress; afterwards the status whose text was shown last, so each
    // final text is shown once. 0 whenever a new status arrives.
    int shown = 0;
    int status = 0;              // UpgradeStatus::Code
    QString version, channels;   // as the recorder reported them at login
    QString statusText;
    bool white = false;          // a row that passed its version check is drawn white, others grey
};
