#pragma once

#include <QString>

namespace corvo {

struct ConfigModel;

// Captions of the event pages. A stored value outside what a caption can say shows "?" and stays until
// the user changes it.
struct EventRules
{
    static QString OnOff(int value);             // "ON" for any non-zero value
    static QString Flag(int value);              // 0 "OFF", 1 "ON", else "?"
    static QString Level(int level);             // 0..4 as "1".."5"
    static QString Alarm(int output, int delay, int duration); // "OFF", "2(5/30)", or "?"
    static QString Preset(int enable, int camera, int number); // "OFF", "CAM4/12", or "?"
    // "ACTIVE +" and the like: every channel 1 when any is 0, else every channel 0.
    static int AllToggle(const ConfigModel &model, int (*value)(const ConfigModel &, int channel));
};

} // namespace corvo
