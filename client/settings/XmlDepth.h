#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace settings {

// The list and settings files nest a handful of levels. Building a tree takes time growing with the square of
// the depth (minutes for a document nested a few hundred thousand deep, with the window not yet shown), so a
// document nested far beyond anything the writers make is refused before a tree is built from it.
class XmlDepth
{
public:
    static constexpr int kMaxDepth = 64;

    // Whether elements nest deeper than kMaxDepth before the text stops being well-formed.
    static bool tooDeep(const QString &text);
    // The same for bytes, decoded as the tree parse decodes them: by their declaration, else as UTF-8.
    static bool tooDeep(const QByteArray &bytes);

    // The tree of the bytes; false, with an empty document, when they nest too deep or are not well-formed.
    static bool parse(const QByteArray &bytes, QDomDocument &doc);
};

} // namespace settings
