/*
 * Stores text in fixed-width UTF-8 fields and reads it back, cutting only between characters.
 */
#include "client/net/TextField.h"

#include <cstring>

namespace TextField {

QByteArray CutUtf8(QByteArray utf8, qsizetype limit)
{
    if (limit < 0)
        limit = 0;
    if (utf8.size() <= limit)
        return utf8;
    qsizetype end = limit;
    // With the bytes 61 C3 A9 and limit 2, byte 2 is a continuation, so the cut moves back to 1
    // and keeps just the first letter.
    while (end > 0 && (quint8(utf8[end]) & 0xC0) == 0x80) // continuation bytes belong to the cut character
        --end;
    utf8.truncate(end);
    return utf8;
}

void Set(char *field, int width, const QString &text)
{
    if (width <= 0)
        return;
    const QByteArray utf8 = CutUtf8(text.toUtf8(), width - 1);
    std::memset(field, 0, width);
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
}

QString Get(const char *field, int width)
{
    const void *end = std::memchr(field, 0, width);
    // A field without a zero byte is taken at full width.
    const int n = end ? int(static_cast<const char *>(end) - field) : width;
    return QString::fromUtf8(field, n);
}

} // namespace TextField
