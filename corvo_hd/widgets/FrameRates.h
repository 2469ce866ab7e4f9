#pragma once

#include <QString>
#include <QStringList>

namespace corvo {

// Frame rates as the recorder stores them: whole numbers, with 7.5 kept as 8 and 12.5 as 12.
struct FrameRates
{
    // The choice list of a video format: NTSC (0) ends "7.5", "10", "15", "30", any other "7.5", "12.5", "25".
    static QStringList List(int videoFormat);
    // The stored value of a list entry (an empty or unreadable entry gives 0).
    static int Stored(const QString &entry);
    // The text of a stored value, the same under every video format.
    static QString Shown(int stored);
    // The list entry a stored value opens on, or -1 when the list has none for it.
    static int IndexOf(int stored, int videoFormat);
};

} // namespace corvo
