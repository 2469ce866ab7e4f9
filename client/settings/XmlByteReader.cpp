/*
 * Turns file bytes into a DOM tree and tree values back into bytes or numbers. Decoding as Latin-1
 * gives one character per byte, which XmlText::toBytes relies on to restore the record bytes.
 * Numbers all pass through toNumber, so they share one range and one fallback.
 */
#include "client/settings/XmlByteReader.h"

#include "client/settings/XmlDepth.h"
#include "client/settings/XmlText.h"

#include <QXmlStreamReader>

namespace settings {

bool XmlByteReader::parse(const QByteArray &bytes, QDomDocument &doc)
{
    doc = QDomDocument();
    const QString text = QString::fromLatin1(bytes);
    // Must come before setContent, whose cost grows steeply with nesting.
    if (XmlDepth::tooDeep(text))
        return false;
    if (doc.setContent(text))
        return true;
    // A failed parse leaves the caller an empty document.
    doc = QDomDocument();
    return false;
}

qint64 XmlByteReader::firstNodeAttribute(const QDomDocument &doc, const char *name)
{
    return toNumber(doc.firstChild().toElement().attribute(QLatin1String(name)));
}

qint64 XmlByteReader::firstNodeAttribute(const QByteArray &bytes, const char *name)
{
    const QString text = QString::fromLatin1(bytes);
    QXmlStreamReader reader(text);
    QString value;
    bool first = true;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::Invalid)
            continue;
        if (t == QXmlStreamReader::StartDocument) {
            // With a declaration the tree's first node is no element, so the result is 0 here as
            // well.
            first = reader.documentVersion().isEmpty(); // an XML declaration is a node of its own
            continue;
        }
        if (first && t == QXmlStreamReader::StartElement)
            value = reader.attributes().value(QLatin1String(name)).toString();
        // Anything before the root (a declaration, comment or processing instruction) is the first node.
        if (t != QXmlStreamReader::Characters || !reader.isWhitespace())
            first = false;
    }
    // The loop reads past the root to the end because a later error must still void the value.
    return reader.hasError() ? 0 : toNumber(value);
}

QByteArray XmlByteReader::attribute(const QDomElement &e, const char *name)
{
    return XmlText::toBytes(e.attribute(QLatin1String(name)));
}

qint64 XmlByteReader::number(const QDomElement &e, const char *name)
{
    return toNumber(e.attribute(QLatin1String(name)));
}

QByteArray XmlByteReader::text(const QDomElement &e)
{
    const QDomNode first = e.firstChild();
    // An element without children has a null first node, which gives an empty result.
    return (first.isText() || first.isCDATASection()) ? XmlText::toBytes(first.nodeValue()) : QByteArray();
}

qint64 XmlByteReader::textNumber(const QDomElement &e)
{
    const QDomNode first = e.firstChild();
    return (first.isText() || first.isCDATASection()) ? toNumber(first.nodeValue()) : 0;
}

qint64 XmlByteReader::toNumber(const QString &s)
{
    // 32-bit values, signed or unsigned; callers keep the bits their field has.
    bool ok = false;
    // Covers both readings of a 32-bit field: -1 and 4294967295 pass, 4294967296 gives 0.
    const qint64 v = s.trimmed().toLongLong(&ok);
    return (ok && v >= -2147483648LL && v <= 4294967295LL) ? v : 0;
}

} // namespace settings
