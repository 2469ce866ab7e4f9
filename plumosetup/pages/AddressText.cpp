#include "plumosetup/pages/AddressText.h"

#include <QStringList>

#include <algorithm>

namespace AddressText {

QString format(const std::array<quint8, 4>& b)
{
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

std::array<quint8, 4> parse(const QString& text)
{
    std::array<quint8, 4> out {};
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        // Leading digits of the part, with an optional sign, as "%d" would read them.
        const QString part = parts[i].trimmed();
        qsizetype end = part.startsWith(QLatin1Char('-')) || part.startsWith(QLatin1Char('+')) ? 1 : 0;
        while (end < part.size() && part.at(end).isDigit() && end < 12)
            ++end;
        bool ok = false;
        const qlonglong v = part.left(end).toLongLong(&ok);
        out[std::size_t(i)] = quint8(ok ? std::clamp<qlonglong>(v, 0, 255) : 0);
        if (!ok)
            break; // "%d" stops at the first field it cannot read
    }
    return out;
}

}
