#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

namespace settings {

// Reading side of the device and tab files: one character per byte, values turned back into the bytes
// the writer escaped, numbers decimal with 0 for anything else.
class XmlByteReader
{
public:
    // False when the bytes are not a well-formed document, or one nested far deeper than the writer goes.
    static bool parse(const QByteArray &bytes, QDomDocument &doc);
    // The integer of an attribute of the document's first node (0 when there is none, or it is no element).
    static qint64 firstNodeAttribute(const QDomDocument &doc, const char *name);

    // The same for raw bytes without building a tree: 0 as well when the bytes are not well-formed.
    static qint64 firstNodeAttribute(const QByteArray &bytes, const char *name);

    static QByteArray attribute(const QDomElement &e, const char *name);
    static qint64 number(const QDomElement &e, const char *name);
    // The value of the element's first child when that is text.
    static QByteArray text(const QDomElement &e);
    static qint64 textNumber(const QDomElement &e);
    static qint64 toNumber(const QString &s);
};

} // namespace settings
