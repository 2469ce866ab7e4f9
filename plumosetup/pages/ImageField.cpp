/*
 * Moves numbers, single bits and UTF-16 text between the setup image and the pages. A bit number
 * of 0 or more takes precedence over the plain width, and changing a bit means reading its whole
 * byte or 32-bit word and writing it back.
 */
#include "plumosetup/pages/ImageField.h"

#include "plumosetup/CSetupParser.h"

#include <QByteArray>

quint32 ImageField::read(const CSetupParser& parser) const
{
    if (bit >= 0 && width == 1) {
        quint8 v = 0;
        parser.GetByte(offset, &v);
        return bit < 8 ? (v >> bit) & 1 : 0;
    }
    if (bit >= 0) {
        quint32 v = 0;
        parser.GetInt(offset, &v);
        // Shifting by 32 or more is undefined, so a bit outside the word reads as 0.
        return bit < 32 ? (v >> bit) & 1 : 0;
    }
    if (width == 4) {
        quint32 v = 0;
        parser.GetInt(offset, &v);
        return v;
    }
    if (width == 2) {
        quint16 v = 0;
        parser.GetShort(offset, &v);
        return v;
    }
    quint8 v = 0;
    parser.GetByte(offset, &v);
    return v;
}

bool ImageField::write(CSetupParser& parser, quint32 value) const
{
    if (bit >= 0 && width == 1) {
        quint8 v = 0;
        // If the old byte can't be read nothing is written, as the seven neighbouring bits would
        // be lost.
        if (bit >= 8 || !parser.GetByte(offset, &v))
            return false;
        return parser.SetByte(offset, quint8(value ? (v | (1u << bit)) : (v & ~(1u << bit))));
    }
    if (bit >= 0) {
        quint32 v = 0;
        if (bit >= 32 || !parser.GetInt(offset, &v))
            return false;
        v = value ? (v | (1u << bit)) : (v & ~(1u << bit));
        return parser.SetInt(offset, v);
    }
    if (width == 4)
        return parser.SetInt(offset, value);
    if (width == 2)
        return parser.SetShort(offset, quint16(value));
    return parser.SetByte(offset, quint8(value));
}

QString ImageField::readText(const CSetupParser& parser) const
{
    QByteArray bytes(width, '\0');
    if (!parser.GetBytes(offset, bytes.data(), width))
        return QString();
    QString text;
    for (int i = 0; i + 1 < width; i += 2) {
        // The low byte comes first: 0x41 0x00 is "A". The casts keep bytes from 0x80 up from
        // turning negative.
        const ushort unit = ushort(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
        if (!unit)
            break;
        text.append(QChar(unit));
    }
    return text;
}

bool ImageField::writeText(CSetupParser& parser, const QString& text, int maxUnits) const
{
    const int limit = maxUnits < 0 ? width / 2 : std::min(maxUnits, width / 2);
    qsizetype units = std::min<qsizetype>(text.size(), limit);
    // If the cut falls between the halves of a surrogate pair, the first half goes too: with a
    // limit of 4 only 3 units are written.
    if (units > 0 && units < text.size() && text.at(units - 1).isHighSurrogate())
        --units;
    // The whole field is written, so nothing of a longer old text remains behind a shorter one. A
    // text that fills the field has no closing zero, and readText then stops at the width.
    QByteArray bytes(width, '\0');
    for (qsizetype i = 0; i < units; ++i) {
        bytes[2 * i] = char(text.at(i).unicode() & 0xFF);
        bytes[2 * i + 1] = char(text.at(i).unicode() >> 8);
    }
    return parser.SetBytes(offset, bytes.constData(), width);
}
