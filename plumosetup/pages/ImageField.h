#pragma once

#include <QString>

class CSetupParser;

// A setting's place in the setup image: an offset and a width in bytes, or one bit of a 32-bit mask.
// Pages read and write through these, so a test drives a page and reads the bytes that changed.
struct ImageField {
    int offset = 0;
    int width = 1; // bytes: 1, 2 or 4; for text the field's byte size
    int bit = -1;  // a bit of the value at offset (width 1: 0..7, width 4: 0..31)

    static ImageField byte(int offset) { return {offset, 1, -1}; }
    static ImageField u32(int offset) { return {offset, 4, -1}; }
    static ImageField maskBit(int offset, int bit) { return {offset, 4, bit}; }
    static ImageField maskBitOfByte(int offset, int bit) { return {offset, 1, bit}; }
    static ImageField text(int offset, int bytes) { return {offset, bytes, -1}; }

    // The value (0 or 1 for a bit); 0 when the field lies outside the image.
    quint32 read(const CSetupParser& parser) const;
    // Writes and marks the image modified; nothing outside the image.
    bool write(CSetupParser& parser, quint32 value) const;
    // UTF-16 text up to the first zero unit.
    QString readText(const CSetupParser& parser) const;
    // At most `maxUnits` (default width / 2) units, a surrogate pair never cut, zero-padded to the field.
    bool writeText(CSetupParser& parser, const QString& text, int maxUnits = -1) const;
};
