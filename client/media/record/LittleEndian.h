#pragma once

#include <QString>
#include <QtEndian>
#include <cstring>

// Field-by-field access to little-endian records held in byte buffers.
namespace record::le {

inline void put8(char *p, int off, quint8 v) { p[off] = static_cast<char>(v); }
inline void put16(char *p, int off, quint16 v) { qToLittleEndian(v, p + off); }
inline void put32(char *p, int off, quint32 v) { qToLittleEndian(v, p + off); }

inline quint8 get8(const char *p, int off) { return static_cast<quint8>(p[off]); }
inline quint16 get16(const char *p, int off) { return qFromLittleEndian<quint16>(p + off); }
inline quint32 get32(const char *p, int off) { return qFromLittleEndian<quint32>(p + off); }

// A NUL-terminated UTF-16LE text in a field of fieldBytes, zero-padded. Returns false, leaving the field
// zeroed, when the text and its terminator do not fit: a path that is cut names another file.
inline bool putWide(char *p, int off, int fieldBytes, const QString &text)
{
    std::memset(p + off, 0, fieldBytes);
    if ((text.size() + 1) * 2 > fieldBytes)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        put16(p, off + int(i) * 2, text.at(i).unicode());
    return true;
}

inline QString getWide(const char *p, int off, int fieldBytes)
{
    QString s;
    for (int i = 0; i + 1 < fieldBytes; i += 2) {
        const quint16 c = get16(p, off + i);
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

// A NUL-padded ASCII text; the field need not hold a terminator when the text fills it.
inline QByteArray getAscii(const char *p, int off, int fieldBytes)
{
    const char *b = p + off;
    return QByteArray(b, int(qstrnlen(b, fieldBytes)));
}

} // namespace record::le
