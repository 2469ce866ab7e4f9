/*
 * Turns a "kind@seconds" text into a staged fault, writing to the result only once the text is
 * accepted.
 */
#include "tools/recsim/SessionOptions.h"

#include <QStringList>

bool SessionOptions::parseFault(const QString& text, Fault* fault)
{
    const QStringList parts = text.split(QLatin1Char('@'));
    if (parts.size() != 2)
        return false;
    bool ok = false;
    const double seconds = parts[1].toDouble(&ok);
    // A day at most, 86400000 ms, keeps the conversion to int below from overflowing.
    if (!ok || seconds < 0 || seconds > 86400)
        return false;
    const QString kind = parts[0].toLower();
    if (kind == QLatin1String("drop"))
        fault->kind = FaultKind::Drop;
    else if (kind == QLatin1String("stall"))
        fault->kind = FaultKind::Stall;
    else if (kind == QLatin1String("oversize"))
        fault->kind = FaultKind::Oversize;
    else if (kind == QLatin1String("garbage"))
        fault->kind = FaultKind::Garbage;
    else if (kind == QLatin1String("flood"))
        fault->kind = FaultKind::Flood;
    else
        return false;
    fault->afterMs = int(seconds * 1000);
    return true;
}
