#include "client/net/TextField.h"

#include <cstring>

namespace TextField {

void Set(char *field, int width, const QString &text)
{
    if (width <= 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    int n = qMin(int(utf8.size()), width - 1);
    // Never keep half a character: back off over continuation bytes (10xxxxxx) to the start of the one cut.
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    std::memset(field, 0, width);
    std::memcpy(field, utf8.constData(), n);
}

QString Get(const char *field, int width)
{
    const void *end = std::memchr(field, 0, width);
    const int n = end ? int(static_cast<const char *>(end) - field) : width;
    return QString::fromUtf8(field, n);
}

} // namespace TextField
