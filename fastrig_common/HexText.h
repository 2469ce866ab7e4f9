#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Upper-case, zero-filled hexadecimal fields of the installer frames: two digits a byte, four a word, high first.
namespace HexText {

QByteArray Byte(quint8 value);
QByteArray Word(quint16 value);

// The value of one upper-case hexadecimal digit; nullopt for anything else (lower case included).
std::optional<int> Digit(char c);

// The byte at text[pos], text[pos + 1]; nullopt when the text is short or a digit is not upper-case hexadecimal.
std::optional<quint8> ByteAt(QByteArrayView text, qsizetype pos);
// The word at text[pos .. pos + 3], high byte first.
std::optional<quint16> WordAt(QByteArrayView text, qsizetype pos);
// Two characters read as a decimal number (the refusal status of the recorder); nullopt unless both are digits.
std::optional<int> DecimalAt(QByteArrayView text, qsizetype pos);

} // namespace HexText
