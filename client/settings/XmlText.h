#pragma once

#include <QByteArray>
#include <QString>

namespace settings {

// Escaping of values for our three list files.
//
// The device and tab files are written one byte per character and read one character per byte, so the
// record bytes (UTF-8 names, scrambled passwords) pass through unchanged. XML 1.0 cannot carry every
// byte, though: control bytes are not characters at all, a carriage return is turned into a line feed,
// whitespace-only text vanishes and stray high bytes make the file invalid UTF-8 for other tools. The
// writer therefore escapes:
//  - & < > (and " in attributes) as the usual entities;
//  - tab, line feed and carriage return in attributes as character references;
//  - the other control bytes 1..31 (and all three above in element text) as references to the private
//    characters U+E001..U+E01F, which the reader maps back to the byte (U+E000 + byte, for any byte);
//  - a byte 0x80..0xFF that is not part of a well-formed UTF-8 sequence as a reference to U+0080..U+00FF;
//  - the first byte of element text that the parser would drop as whitespace-only the private way too.
// Well-formed UTF-8 passes unescaped. Files written in the plain form still read.
class XmlText
{
public:
    static QByteArray escapeBytes(const QByteArray &bytes, bool attribute);
    // Element text, including the rule for whitespace-only text.
    static QByteArray elementBytes(const QByteArray &bytes);

    // The same rules for the UTF-8 system setup file, whose values are Unicode text.
    static QString escapeText(const QString &text, bool attribute);

    // Back from a parsed value of a file read one character per byte: U+0000..U+00FF give their byte,
    // U+E001..U+E0FF the byte, anything else (a reference typed by hand) its UTF-8 bytes.
    static QByteArray toBytes(const QString &value);
    // Back from a parsed value of the UTF-8 file: only the private byte references are mapped.
    static QString fromText(const QString &value);
};

} // namespace settings
