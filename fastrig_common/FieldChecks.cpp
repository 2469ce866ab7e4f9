/*
 * Decides what a text box commit does to its settings field. The checks share one order: empty
 * text brings back the stored value, bad text is refused before the field is touched, and only
 * then is the new value written.
 */
#include "fastrig_common/FieldChecks.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_common/KeyFilters.h"

#include <QStringList>

namespace FieldChecks {

namespace {
// The value of a text of digits only (a pasted sign or blank is no number), or -1.
int plainNumber(const QString &text, int max)
{
    // Digits are tested first because toInt() would accept a sign or surrounding blanks.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    // ok turns false when the digits overflow an int, as "99999999999" does.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value <= max ? value : -1;
}
} // namespace

Result CheckPortText(const QString &text, unsigned char field[4])
{
    if (text.isEmpty())
        return {Outcome::Refill, QString::number(ByteFields::BytesToLong(field)), 0};
    // Leading zeros pass: "0080" stores 80, while the box keeps "0080".
    const int value = plainNumber(text, 9999);
    if (value < 0)
        return {Outcome::Refused, text, 270};
    ByteFields::LongToBytes(quint32(value), field);
    return {Outcome::Stored, text, 0};
}

Result CheckByteText(const QString &text, unsigned char *field)
{
    if (text.isEmpty())
        return {Outcome::Refill, QString::number(*field), 0};
    const int value = plainNumber(text, 255);
    if (value < 0)
        return {Outcome::Refused, text, 270};
    *field = static_cast<unsigned char>(value);
    return {Outcome::Stored, text, 0};
}

Result CheckIPText(const QString &text, unsigned char field[4])
{
    if (text.isEmpty())
        return {Outcome::Refill,
                QStringLiteral("%1.%2.%3.%4").arg(field[0]).arg(field[1]).arg(field[2]).arg(field[3]), 0};
    if (!KeyFilters::IsIPAddressText(text))
        return {Outcome::Refused, text, 271};
    // Indexing four parts relies on IsIPAddressText having accepted the text.
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int k = 0; k < 4; ++k)
        field[k] = static_cast<unsigned char>(parts[k].toInt());
    return {Outcome::Stored, text, 0};
}

Result CheckNameText(const QString &text, QString *field, int width)
{
    if (text.isEmpty()) {
        // The stored text carries its padding, so "AB" held in four characters is cut at the first
        // NUL before it is shown.
        const int nul = field->indexOf(QChar(0));
        return {Outcome::Refill, nul < 0 ? *field : field->left(nul), 0};
    }
    *field = ByteFields::PadNul(text, width);
    return {Outcome::Stored, text, 0};
}

} // namespace FieldChecks
