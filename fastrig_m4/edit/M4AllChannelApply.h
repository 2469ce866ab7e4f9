#pragma once

#include <functional>

class M4Settings;

// The copy of every all-channels entry whose list stands on "ALL" into the single channels, run at every page
// switch and before every write. A list on a single channel leaves its fields alone; the all-channels entries
// themselves never change.
namespace M4AllChannelApply {

// Where the channel lists stand (-1: unknown, nothing copied).
struct Positions
{
    int loopThrough = -1; // Combo_LoopThrough_Channel, 16-channel variant only
    int record = -1;      // Combo_RecordChannel
    int sensor = -1;      // Combo_Sensor
    int alarmSensor = -1; // Combo_AlarmSensor
    int alarmMotion = -1; // Combo_AlarmMotion
    int ftpTrigger = -1;  // Combo_FTPTrigger_Channel
};

// `recordBudget` runs the record page's budget test for the all-channels entry (it spreads that entry's frame
// rate over the channels) before quality, record mode and schedule are copied.
void Apply(M4Settings &settings, const Positions &at, const std::function<void()> &recordBudget);

} // namespace M4AllChannelApply
