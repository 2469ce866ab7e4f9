#pragma once

#include <QString>
#include <QStringList>

namespace corvo {

// Rules the network pages share: address byte order, ports, times of day, and the host's name lists.
struct NetworkRules
{
    // The model keeps an address as its INI integer; the edit's value has the first field in the most
    // significant byte. CPU type 0 stores the bytes the other way round. The conversion is its own inverse.
    static quint32 ToControl(int modelValue, int cpuTypeSwap);
    static int ToModel(quint32 controlValue, int cpuTypeSwap);

    // A port typed into an edit: its leading digits, 0 when there are none.
    static int Port(const QString &text);
    static bool PortInRange(int port) { return port >= 1 && port <= 65535; }

    // HHMMSS as "hh:mm:ss" and back.
    static QString TimeText(int hhmmss);
    static int TimeValue(const QString &text);

    // A host list the pages can show: more than 98 names (or none, where `emptyToo`) become "NONE" alone.
    static QStringList UsableList(const QStringList &names, bool emptyToo);
    // The first entry equal to a name, -1 when none.
    static int IndexOf(const QStringList &names, const QString &name);
    // The index to select for a stored index: -1 outside the list.
    static int Selectable(int index, int count) { return index >= 0 && index < count ? index : -1; }
};

} // namespace corvo
