#pragma once

#include <QStringList>

namespace corvo {

struct ConfigModel;

// The alarm-out page's value cells, one per output present (the first alarmOutCount of four).
struct AlarmOutRules
{
    static int Shown(const ConfigModel &model);
    // Captions of the shown outputs: "OFF", "ON", Absent() for an output the recorder does not have (a gap
    // below the count), or the stored number of another value.
    static QStringList Load(const ConfigModel &model);
    // An absent output: neither a value nor a switch; it stays absent whatever the page is told.
    static QString Absent();
    // Outputs beyond the shown ones become absent (-1); a caption that is neither "ON" nor "OFF" keeps the
    // stored value.
    static void Commit(const QStringList &captions, ConfigModel &model);
    // "SIGNAL +": all "ON" when any reads "OFF", else all "OFF".
    static QStringList SignalAll(const QStringList &captions);
    // A click on one cell: "OFF" becomes "ON", anything else "OFF".
    static QString Toggled(const QString &caption);
};

} // namespace corvo
