/*
 * Turns stored event settings into the short captions of the grid cells and works out what a click
 * on a whole column should set. The functions keep no state and change nothing in the model; the
 * caller applies the result.
 */
#include "corvo_hd/event/EventRules.h"

#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

QString EventRules::OnOff(int value) { return value != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"); }

QString EventRules::Flag(int value)
{
    // Stricter than OnOff: a stored 2 gives "?" here but "ON" there.
    if (value == 0)
        return QStringLiteral("OFF");
    return value == 1 ? QStringLiteral("ON") : QStringLiteral("?");
}

QString EventRules::Level(int level)
{
    return level >= 0 && level <= 4 ? QString::number(level + 1) : QStringLiteral("?");
}

QString EventRules::Alarm(int output, int delay, int duration)
{
    if (output == 0)
        return QStringLiteral("OFF");
    if (output < 0 || output > 4)
        return QStringLiteral("?");
    return QStringLiteral("%1(%2/%3)").arg(output).arg(delay).arg(duration);
}

QString EventRules::Preset(int enable, int camera, int number)
{
    if (enable == 0)
        return QStringLiteral("OFF");
    if (enable != 1 || camera < 0 || camera >= ConfigModel::Channels)
        return QStringLiteral("?");
    // Cameras are stored from 0 but shown from 1, while the preset number is shown as stored: 3
    // and 12 give "CAM4/12".
    return QStringLiteral("CAM%1/%2").arg(camera + 1).arg(number);
}

int EventRules::AllToggle(const ConfigModel &model, int (*value)(const ConfigModel &, int))
{
    // The first 0 settles the answer; with no channels the result is 0.
    for (int c = 0; c < model.channels(); ++c)
        if (value(model, c) == 0)
            return 1;
    return 0;
}

} // namespace corvo
