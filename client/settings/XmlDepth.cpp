/*
 * Streams through the XML counting open elements, so that parse can refuse deep nesting before a
 * tree exists.
 */
#include "client/settings/XmlDepth.h"

#include <QXmlStreamReader>

namespace settings {

namespace {

bool deeperThanAllowed(QXmlStreamReader &reader)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth 64 still passes; the 65th nested start tag stops the scan.
            if (++depth > XmlDepth::kMaxDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // Malformed text also ends the loop and lands here, so false does not mean well-formed;
    // setContent decides that.
    return false;
}

} // namespace

bool XmlDepth::tooDeep(const QString &text)
{
    QXmlStreamReader reader(text);
    return deeperThanAllowed(reader);
}

bool XmlDepth::tooDeep(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    return deeperThanAllowed(reader);
}

bool XmlDepth::parse(const QByteArray &bytes, QDomDocument &doc)
{
    doc = QDomDocument();
    if (tooDeep(bytes))
        return false;
    if (doc.setContent(bytes))
        return true;
    doc = QDomDocument();
    return false;
}

} // namespace settings
