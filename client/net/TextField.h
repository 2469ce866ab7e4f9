#pragma once

#include <QString>

// Fixed-width, zero-terminated UTF-8 text fields of the device and group records.
namespace TextField {

// Copies the UTF-8 bytes of text and a zero byte; a text that does not fit with one byte to spare keeps its first
// width-1 bytes, less any leading bytes of a character that would be cut. The rest of the field is zeroed.
void Set(char *field, int width, const QString &text);

// The text up to the first zero byte, never reading past the field.
QString Get(const char *field, int width);

} // namespace TextField
