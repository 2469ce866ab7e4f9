#include "client/settings/XmlText.h"

namespace settings {

namespace {

constexpr char32_t kControlBase = 0xE000;

// Length of the well-formed UTF-8 sequence of an XML character starting at b[i], or 0.
int utf8Length(const QByteArray &b, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    int n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > b.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char cc = at(i + k);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    const bool notXmlChar = cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF;
    return (overlong || surrogate || notXmlChar) ? 0 : n;
}

void appendRef(QByteArray &out, unsigned code)
{
    out += "&#x";
    out += QByteArray::number(code, 16).toUpper();
    out += ';';
}

// A byte the file cannot carry as a character, as a reference to the private character U+E000 + byte.
void appendPrivate(QByteArray &out, unsigned byte)
{
    appendRef(out, kControlBase + byte);
}

// Shared rule for one 7-bit character; returns false when the caller copies it as it is.
bool escapeAscii(QByteArray &out, unsigned c, bool attribute)
{
    switch (c) {
    case '&': out += "&amp;"; return true;
    case '<': out += "&lt;"; return true;
    case '>': out += "&gt;"; return true;
    case '"':
        if (!attribute)
            return false;
        out += "&quot;";
        return true;
    case '\t':
    case '\n':
    case '\r':
        if (attribute) {
            out += "&#" + QByteArray::number(c) + ';';
            return true;
        }
        break;
    default:
        if (c >= 0x20)
            return false;
    }
    if (c == 0)
        return true; // a zero ends every record text; it never reaches a file
    appendPrivate(out, c);
    return true;
}

// Text that the parser would see as whitespace only is dropped by it; these are the bytes that can make
// such text (a raw blank, or a lone 0x85 or 0xA0 written as a reference).
bool blankOnly(const QByteArray &b)
{
    for (char c : b)
        if (c != ' ' && c != '\x85' && c != '\xA0')
            return false;
    return !b.isEmpty();
}

bool blankOnly(const QString &s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return !s.isEmpty();
}

} // namespace

QByteArray XmlText::escapeBytes(const QByteArray &bytes, bool attribute)
{
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (!escapeAscii(out, c, attribute))
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const int n = utf8Length(bytes, i);
        if (n > 0) {
            out.append(bytes.constData() + i, n);
            i += n;
        } else {
            appendRef(out, c);
            ++i;
        }
    }
    return out;
}

QByteArray XmlText::elementBytes(const QByteArray &bytes)
{
    if (!blankOnly(bytes))
        return escapeBytes(bytes, false);
    QByteArray out;
    appendPrivate(out, static_cast<unsigned char>(bytes[0]));
    return out + escapeBytes(bytes.mid(1), false);
}

QString XmlText::escapeText(const QString &text, bool attribute)
{
    QByteArray ascii; // scratch for the shared 7-bit rule
    QString out;
    out.reserve(text.size() + 8);
    qsizetype from = 0;
    if (!attribute && blankOnly(text) && text[0].unicode() <= 0xFF) {
        QByteArray ref;
        appendPrivate(ref, text[0].unicode());
        out += QLatin1String(ref);
        from = 1;
    }
    for (QChar ch : QStringView(text).mid(from)) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            ascii.clear();
            if (escapeAscii(ascii, c, attribute))
                out += QLatin1String(ascii);
            else
                out += ch;
        } else if (c == 0xFFFE || c == 0xFFFF) {
            out += QLatin1Char('?'); // not XML characters; cannot be stored
        } else {
            out += ch;
        }
    }
    return out;
}

QByteArray XmlText::toBytes(const QString &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c <= 0xFF) {
            out += static_cast<char>(c);
        } else if (c > kControlBase && c <= kControlBase + 0xFF) {
            out += static_cast<char>(c - kControlBase);
        } else {
            const qsizetype n = (QChar::isHighSurrogate(c) && i + 1 < value.size()) ? 2 : 1;
            out += value.mid(i, n).toUtf8();
            i += n - 1;
        }
    }
    return out;
}

QString XmlText::fromText(const QString &value)
{
    QString out = value;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        if (c > kControlBase && c <= kControlBase + 0xFF)
            ch = QChar(static_cast<char16_t>(c - kControlBase));
    }
    return out;
}

} // namespace settings
