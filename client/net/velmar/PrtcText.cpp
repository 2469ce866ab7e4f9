/*
 * Converts text to and from the protocol's fixed-width fields, one 16-bit unit at a time; a text
 * that fills all 16 units has no terminating zero.
 */
#include "client/net/velmar/PrtcText.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace PrtcText {

void writeField(uchar* dest, const QString& text)
{
    std::memset(dest, 0, kFieldBytes);
    // Cutting inside a surrogate pair would leave half a character behind.
    qsizetype units = std::min<qsizetype>(text.size(), kUnits);
    if (units == kUnits && units < text.size() && text.at(units - 1).isHighSurrogate())
        --units;
    for (qsizetype i = 0; i < units; ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), dest + 2 * i);
}

QString readField(const uchar* src, qsizetype available)
{
    // An odd last byte is ignored and a negative count reads nothing: 7 available bytes give 3
    // units, 100 give 16.
    const qsizetype units = std::clamp<qsizetype>(available / 2, 0, kUnits);
    QString text;
    for (qsizetype i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(src + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

}
