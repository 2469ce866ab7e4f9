#pragma once

#include <QString>

// Fixed text fields of the protocol: UTF-16LE, 16 code units, padded with zero units.
namespace PrtcText {
constexpr int kUnits = 16;
constexpr int kFieldBytes = kUnits * 2;

// Writes at most 16 units of text at dest (kFieldBytes bytes, zero-padded); longer text is cut.
void writeField(uchar* dest, const QString& text);
// Reads up to the first zero unit, never past kFieldBytes nor past the end of the available bytes.
QString readField(const uchar* src, qsizetype available);
}
