#pragma once

#include <QByteArray>
#include <QString>

// Fixed-width, zero-terminated UTF-8 text fields of the device and group records.
namespace TextField {

// Copies the UTF-8 bytes of text and a zero byte; a text that does not fit with one byte to spare keeps as many
// whole characters as fit in width-1 bytes, so the field never ends in half a character. The rest is zeroed.
void Set(char *field, int width, const QString &text);

// The UTF-8 bytes cut to at most limit bytes on a character boundary.
QByteArray CutUtf8(QByteArray utf8, qsizetype limit);

// The text up to the first zero byte, never reading past the field.
QString Get(const char *field, int width);

} // namespace TextField
