/*
 * Converts between what the model stores and what the network pages show, without keeping any
 * state. Addresses may have their bytes reversed, times pass between a packed integer and text,
 * and name lists are cut to what can be shown.
 */
#include "corvo_hd/network/NetworkRules.h"

#include "corvo_hd/widgets/Captions.h"

namespace corvo {

namespace {

quint32 reversed(quint32 v)
{
    // For example 0x0100A8C0 becomes 0xC0A80001, which is 192.168.0.1.
    return ((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | ((v >> 24) & 0xFF);
}

} // namespace

quint32 NetworkRules::ToControl(int modelValue, int cpuTypeSwap)
{
    const quint32 v = quint32(modelValue);
    return cpuTypeSwap == 0 ? reversed(v) : v;
}

int NetworkRules::ToModel(quint32 controlValue, int cpuTypeSwap)
{
    return int(cpuTypeSwap == 0 ? reversed(controlValue) : controlValue);
}

int NetworkRules::Port(const QString &text) { return text.startsWith(QLatin1Char('-')) ? 0 : Captions::LeadingNumber(text); }

QString NetworkRules::TimeText(int hhmmss)
{
    // The padding restores a lost leading zero: 93005 becomes "093005" and then "09:30:05".
    const QString digits = QString::asprintf("%06d", hhmmss);
    return QStringLiteral("%1:%2:%3")
        .arg(Captions::LeadingNumber(digits.mid(0, 2)), 2, 10, QLatin1Char('0'))
        .arg(Captions::LeadingNumber(digits.mid(2, 2)), 2, 10, QLatin1Char('0'))
        .arg(Captions::LeadingNumber(digits.mid(4, 2)), 2, 10, QLatin1Char('0'));
}

int NetworkRules::TimeValue(const QString &text)
{
    // The fields are taken by position, so "09:30:05" gives 90000 + 3000 + 5 = 93005.
    return Captions::LeadingNumber(text.left(2)) * 10000 + Captions::LeadingNumber(text.mid(3, 2)) * 100
        + Captions::LeadingNumber(text.right(2));
}

QStringList NetworkRules::UsableList(const QStringList &names, bool emptyToo)
{
    // Exactly 98 names still pass, and an empty list comes back empty unless emptyToo is set.
    if (names.size() > 98 || (emptyToo && names.isEmpty()))
        return {QStringLiteral("NONE")};
    return names;
}

int NetworkRules::IndexOf(const QStringList &names, const QString &name) { return int(names.indexOf(name)); }

} // namespace corvo
