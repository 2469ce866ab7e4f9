/*
 * Translates between the stored power value of each alarm output and the caption its cell shows.
 * Load() makes the captions, Toggled() and SignalAll() change them without touching the model, and
 * Commit() writes them back. Shown() limits both directions to the same outputs.
 */
#include "corvo_hd/system/AlarmOutRules.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/Captions.h"

namespace corvo {

// A count of 6 gives 4 and a negative one gives 0, so the result can bound loops over the alarm
// array.
int AlarmOutRules::Shown(const ConfigModel &model) { return qBound(0, model.alarmOutCount, ConfigModel::AlarmOutputs); }

QStringList AlarmOutRules::Load(const ConfigModel &model)
{
    QStringList captions;
    for (int i = 0; i < Shown(model); ++i) {
        const int power = model.alarm[size_t(i)].power;
        captions << (power == -1 ? Absent() : Captions::OnOff(power));
    }
    return captions;
}

QString AlarmOutRules::Absent() { return QStringLiteral("-"); }

void AlarmOutRules::Commit(const QStringList &captions, ConfigModel &model)
{
    for (int i = 0; i < ConfigModel::AlarmOutputs; ++i) {
        int &power = model.alarm[size_t(i)].power;
        // An absent caption inside the count falls back to the stored -1.
        if (i < Shown(model) && i < captions.size())
            power = Captions::FromOnOff(captions[i], power);
        else
            power = -1;
    }
}

QStringList AlarmOutRules::SignalAll(const QStringList &captions)
{
    // "ON", "OFF", "-" becomes "ON", "ON", "-"; a second call then turns both to "OFF".
    const QString to = captions.contains(QStringLiteral("OFF")) ? QStringLiteral("ON") : QStringLiteral("OFF");
    QStringList result;
    for (const QString &caption : captions)
        result << (caption == Absent() ? caption : to);
    return result;
}

QString AlarmOutRules::Toggled(const QString &caption)
{
    if (caption == Absent())
        return caption;
    return caption == QLatin1String("OFF") ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace corvo
