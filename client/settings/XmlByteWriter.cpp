/*
 * Builds the XML text in one growing buffer. Each open must be matched by a close of the same
 * name, since no name stack is kept and only the depth is counted.
 */
#include "client/settings/XmlByteWriter.h"

#include "client/settings/XmlText.h"

namespace settings {

void XmlByteWriter::start(const char *name, Attributes attributes)
{
    // Leaves the tag unfinished; the caller adds the ending that suits it.
    m_out.append(m_depth, ' ');
    m_out += '<';
    m_out += name;
    for (const Attribute &a : attributes) {
        m_out += ' ';
        m_out += a.first;
        m_out += "=\"";
        m_out += XmlText::escapeBytes(a.second, true);
        m_out += '"';
    }
}

void XmlByteWriter::open(const char *name, Attributes attributes)
{
    start(name, attributes);
    m_out += ">\n";
    ++m_depth;
}

void XmlByteWriter::close(const char *name)
{
    // Lowered first, so the end tag lines up with its start tag.
    --m_depth;
    m_out.append(m_depth, ' ');
    m_out += "</";
    m_out += name;
    m_out += ">\n";
}

void XmlByteWriter::empty(const char *name, Attributes attributes)
{
    start(name, attributes);
    m_out += "/>\n";
}

void XmlByteWriter::text(const char *name, Attributes attributes, const QByteArray &value)
{
    if (value.isEmpty()) {
        empty(name, attributes);
        return;
    }
    start(name, attributes);
    m_out += '>';
    // No blanks go around the value, as they would be read back as part of it.
    m_out += XmlText::elementBytes(value);
    m_out += "</";
    m_out += name;
    m_out += ">\n";
}

} // namespace settings
