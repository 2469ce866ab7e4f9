/*
 * Edits an IPv4 address as dotted text and hands it out as a 32-bit number. Typed text and
 * setValue both end in m_value, which value() falls back on while the text does not parse.
 */
#include "corvo_hd/network/IpAddressEdit.h"

#include <QRegularExpressionValidator>

namespace corvo {

IpAddressEdit::IpAddressEdit(QWidget *parent) : QLineEdit(parent)
{
    static const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(octet)), this));
    setAlignment(Qt::AlignCenter);
    setText(Text(0));
    // textEdited fires for typing but not for setText, so setValue has to store m_value itself.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        quint32 address = 0;
        if (Parse(t, address))
            m_value = address;
    });
}

quint32 IpAddressEdit::value() const
{
    quint32 address = 0;
    return Parse(text(), address) ? address : m_value;
}

void IpAddressEdit::setValue(quint32 address)
{
    m_value = address;
    setText(Text(address));
}

QString IpAddressEdit::Text(quint32 a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}

bool IpAddressEdit::Parse(const QString &text, quint32 &address)
{
    const QStringList fields = text.split(QLatin1Char('.'));
    if (fields.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &f : fields) {
        bool ok = false;
        const uint n = f.toUInt(&ok);
        if (!ok || n > 255 || f.isEmpty() || f.size() > 3)
            return false;
        value = (value << 8) | n;
    }
    // Written only on success, so a failed parse leaves the caller's variable alone.
    address = value;
    return true;
}

} // namespace corvo
