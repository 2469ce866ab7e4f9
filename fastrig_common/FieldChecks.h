#pragma once

#include <QString>

// The commit rules of the installers' text boxes as pure functions: a box's text against a settings field. The
// forms show the message and move the focus; these only decide.
namespace FieldChecks {

enum class Outcome {
    Refill, // the box was empty: it shows the stored value again, the field is unchanged
    Stored, // the text was valid and is now in the field
    Refused // the text is bad: the form shows `messageId`, the field is unchanged
};

struct Result
{
    Outcome outcome = Outcome::Refill;
    QString boxText;   // what the box shows afterwards
    int messageId = 0; // 270 (port) or 271 (address) when refused
};

// A 4-byte number field holding a port 0..9999.
Result CheckPortText(const QString &text, unsigned char field[4]);
// A 1-byte number field holding 0..255 (message 270 otherwise).
Result CheckByteText(const QString &text, unsigned char *field);
// A 4-byte address field, first dotted part first.
Result CheckIPText(const QString &text, unsigned char field[4]);
// A fixed-width text field held as a NUL-padded QString of `width` characters.
Result CheckNameText(const QString &text, QString *field, int width);

} // namespace FieldChecks
