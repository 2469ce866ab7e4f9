/*
 * Translates frame rates between list text, stored whole number and list index, with the two
 * fractional rates handled apart.
 */
#include "corvo_hd/widgets/FrameRates.h"

namespace corvo {

QStringList FrameRates::List(int videoFormat)
{
    QStringList list{"0", "1", "2", "3", "4", "5", "6", "7.5"};
    if (videoFormat == 0)
        list << "10" << "15" << "30";
    else
        list << "12.5" << "25";
    return list;
}

int FrameRates::Stored(const QString &entry)
{
    if (entry == QLatin1String("7.5"))
        return 8;
    if (entry == QLatin1String("12.5"))
        return 12;
    return entry.toInt();
}

QString FrameRates::Shown(int stored)
{
    if (stored == 8)
        return QStringLiteral("7.5");
    if (stored == 12)
        return QStringLiteral("12.5");
    return QString::number(stored);
}

int FrameRates::IndexOf(int stored, int videoFormat)
{
    if (stored >= 0 && stored <= 6)
        return stored;
    if (stored == 8)
        return 7;
    const QStringList list = List(videoFormat);
    // The first eight entries are the same in both lists and settled above, so the search starts
    // at 8: stored 15 gives 9 for format 0 and -1 for the others.
    for (int i = 8; i < list.size(); ++i)
        if (Stored(list[i]) == stored)
            return i;
    return -1;
}

} // namespace corvo
