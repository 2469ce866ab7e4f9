#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace settings {

// Writes the device and tab files: one blank of indentation per level, a line break after each element,
// empty elements in the short form, values escaped byte for byte (see XmlText).
class XmlByteWriter
{
public:
    using Attribute = std::pair<const char *, QByteArray>;
    using Attributes = std::initializer_list<Attribute>;

    explicit XmlByteWriter(qsizetype reserve = 4096) { m_out.reserve(reserve); }

    void open(const char *name, Attributes attributes = {});
    void close(const char *name);
    void empty(const char *name, Attributes attributes = {});
    void text(const char *name, Attributes attributes, const QByteArray &value);

    const QByteArray &bytes() const { return m_out; }

    static QByteArray number(qint64 value) { return QByteArray::number(value); }

private:
    void start(const char *name, Attributes attributes);

    QByteArray m_out;
    int m_depth = 0;
};

} // namespace settings
