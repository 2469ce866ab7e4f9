/*
 * Writes setup values as cell captions and reads captions back, keeping the stored value when an
 * on/off caption is neither ON nor OFF.
 */
#include "corvo_hd/widgets/Captions.h"

namespace corvo {

QString Captions::OnOff(int value)
{
    if (value == 0)
        return QStringLiteral("OFF");
    if (value == 1)
        return QStringLiteral("ON");
    return QString::number(value);
}

int Captions::FromOnOff(const QString &caption, int stored)
{
    if (caption == QLatin1String("ON"))
        return 1;
    if (caption == QLatin1String("OFF"))
        return 0;
    return stored;
}

QString Captions::Seconds(int value) { return QStringLiteral("%1 SEC").arg(value); }

int Captions::LeadingNumber(const QString &caption)
{
    // Wider than the result, so a number past the range is seen before it wraps: 2147483647
    // followed by another digit still fits here and returns 0.
    qint64 n = 0;
    int i = 0;
    const bool negative = caption.startsWith(QLatin1Char('-'));
    if (negative)
        i = 1;
    for (; i < caption.size() && caption[i].isDigit() && caption[i].unicode() < 128; ++i) {
        n = n * 10 + (caption[i].unicode() - '0');
        if (n > 0x7fffffff)
            return 0; // the recorder takes 32-bit values; a longer number is no value of it
    }
    return int(negative ? -n : n);
}

} // namespace corvo
