/*
 * Converts camera settings to captions and back, and steps through them, without keeping any
 * state. Camera sets arrive as bit masks, camera numbers as zero-based bits, and the texts count
 * from 1.
 */
#include "corvo_hd/camera/CameraRules.h"

#include <QStringList>

namespace corvo {

namespace {

const char *const Titles[4] = {"ALL", "NUMBER", "NAME", "OFF"};

} // namespace

QString CameraRules::TitleCaption(int titleEnable)
{
    return titleEnable >= 0 && titleEnable < 4 ? QString::fromLatin1(Titles[titleEnable]) : QString();
}

int CameraRules::TitleValue(const QString &caption)
{
    for (int t = 0; t < 4; ++t)
        if (caption == QLatin1String(Titles[t]))
            return t;
    return 0;
}

QString CameraRules::NextTitle(const QString &caption)
{
    // The remainder wraps "OFF" at index 3 round to "ALL"; an unknown caption also leads to "ALL".
    for (int t = 0; t < 4; ++t)
        if (caption == QLatin1String(Titles[t]))
            return QString::fromLatin1(Titles[(t + 1) % 4]);
    return QString::fromLatin1(Titles[0]);
}

QString CameraRules::SpotText(int chanBit)
{
    QStringList runs;
    int start = -1;
    // Bit 16 is examined too, so that a run ending with camera 16 meets a clear bit and gets
    // written.
    for (int bit = 0; bit <= 16; ++bit) {
        const bool set = (quint32(chanBit) >> bit) & 1;
        if (set && start < 0)
            start = bit;
        if (!set && start >= 0) {
            // The clear bit lies one past the run, which equals the last camera's number counted
            // from 1: bits 0 to 2 end at bit 3 and give a = 1, b = 3.
            const int a = start + 1, b = bit; // cameras a .. b
            if (a == b)
                runs << QString::number(a);
            else if (b == a + 1)
                runs << QStringLiteral("%1, %2").arg(a).arg(b);
            else
                runs << QStringLiteral("%1 ~ %2").arg(a).arg(b);
            start = -1;
        }
    }
    return runs.join(QStringLiteral(", "));
}

int CameraRules::Cameras(int chanBit)
{
    int n = 0;
    for (int bit = 0; bit < 16; ++bit)
        n += (chanBit >> bit) & 1;
    return n;
}

int CameraRules::NextDefault(int chanBit, int current)
{
    if (Cameras(chanBit) < 2)
        return current;
    int lowest = -1;
    for (int bit = 0; bit < 16; ++bit) {
        if (!((chanBit >> bit) & 1))
            continue;
        if (lowest < 0)
            lowest = bit;
        // With bits 0, 2 and 4 set, current 2 moves to 4, and current 4 finds nothing higher and
        // falls back to 0.
        if (bit > current)
            return bit;
    }
    return lowest;
}

QString CameraRules::SpotTitle(int output, int splitMode)
{
    return QStringLiteral("SPOT %1 : SPLIT %2").arg(output + 1).arg(splitMode != 0 ? 4 : 1);
}

} // namespace corvo
