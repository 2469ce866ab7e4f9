/*
 * Edits a configuration text as a list of lines, so that untouched lines come back out unchanged.
 * setText splits the bytes, parseLine sorts each line into section, key or other, and
 * indexSections maps names to their first header; a lookup finds the section first, then the key
 * within it. m_sections holds line numbers, so code that adds lines has to keep it in step, as
 * writeRaw does. Edits stay in memory until save writes the joined text.
 */
#include "corvo_hd/panel/IniFile.h"

#include "platform/PrivateFile.h"

#include <climits>

namespace corvo {

namespace {

// Cuts at most MaxText bytes, never inside a UTF-8 character.
QByteArray cutText(QByteArray value)
{
    if (value.size() <= IniFile::MaxText)
        return value;
    // at(end) is the first byte to be dropped. If it continues a character, the cut moves back to
    // that character's lead byte: with a two-byte character at 258 and 259, end goes from 259 to
    // 258 and the character is dropped whole.
    int end = IniFile::MaxText;
    while (end > 0 && (static_cast<unsigned char>(value.at(end)) & 0xC0) == 0x80)
        --end;
    value.truncate(end);
    return value;
}

int atoiLike(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+'))
        negative = text.at(i++) == '-';
    // The cap is one above INT_MAX so that INT_MIN still comes out exactly when negated; a
    // positive number is held to INT_MAX at the end.
    qint64 value = 0;
    // Saturates like strtol instead of overflowing: a recorder never stores such numbers, a damaged file might.
    for (; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9'; ++i)
        value = qMin<qint64>(value * 10 + (text.at(i) - '0'), qint64(INT_MAX) + 1);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(qMin<qint64>(value, INT_MAX));
}

} // namespace

platform::RegularFile::Status IniFile::load(const QString &path, platform::RegularFile::Links links)
{
    QByteArray bytes;
    const platform::RegularFile::Status status = platform::RegularFile::read(path, MaxFileBytes, bytes, links);
    // Done whatever the status, so no lines of an earlier text survive a failed load.
    setText(bytes);
    return status;
}

IniFile::Line IniFile::parseLine(QByteArray content, QByteArray ending)
{
    Line line;
    line.content = std::move(content);
    line.ending = std::move(ending);
    // Sorting goes by the trimmed text while content keeps its spaces. "[ SysInfo ] x" gives the
    // section name "sysinfo"; "=5" and ";a=1" stay Other and are not found as keys.
    const QByteArray trimmed = line.content.trimmed();
    if (trimmed.startsWith('[') && trimmed.contains(']')) {
        line.kind = Kind::Section;
        line.name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed().toLower();
    } else if (const qsizetype eq = trimmed.indexOf('='); eq > 0 && !trimmed.startsWith(';')) {
        line.kind = Kind::Key;
        line.name = trimmed.left(eq).trimmed().toLower();
    }
    return line;
}

void IniFile::indexSections()
{
    m_sections.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        // A repeated header is left out of the index, so the keys below it are not found and
        // writes go to the first section of that name.
        if (m_lines.at(i).kind == Kind::Section && !m_sections.contains(m_lines.at(i).name))
            m_sections.insert(m_lines.at(i).name, i);
    }
}

void IniFile::setText(const QByteArray &text)
{
    m_lines.clear();
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf('\n', start);
        if (lf < 0) {
            // A last line without a line end gets an empty ending, so text() gives it back without
            // one.
            m_lines.append(parseLine(text.mid(start), {}));
            break;
        }
        // The test lf > start keeps the look-back inside this line; in a text that begins with a
        // line feed it would otherwise read index -1.
        const bool cr = lf > start && text.at(lf - 1) == '\r';
        m_lines.append(parseLine(text.mid(start, lf - start - (cr ? 1 : 0)), cr ? QByteArray("\r\n") : QByteArray("\n")));
        start = lf + 1;
    }
    indexSections();
}

QByteArray IniFile::text() const
{
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.content + line.ending;
    return out;
}

int IniFile::findSection(const QByteArray &section) const
{
    return m_sections.value(section.toLower(), -1);
}

int IniFile::findKey(int sectionLine, const QByteArray &key) const
{
    // The search ends at the next header, even one of the same name. sectionLine must be a real
    // header line, so callers rule out -1 first.
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Section)
            break;
        if (line.kind == Kind::Key && line.name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArray IniFile::rawValue(int line) const
{
    const QByteArray &content = m_lines.at(line).content;
    // Only the first '=' separates: "a=b=c" gives "b=c".
    QByteArray value = content.mid(content.indexOf('=') + 1).trimmed();
    // The size test keeps a lone quote from counting as both ends. Spaces inside the quotes
    // survive, since trimming came before.
    if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"'))
                              || (value.startsWith('\'') && value.endsWith('\''))))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool IniFile::contains(const QByteArray &section, const QByteArray &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

int IniFile::readInt(const QByteArray &section, const QByteArray &key, int defaultValue) const
{
    const int s = findSection(section);
    const int k = s >= 0 ? findKey(s, key) : -1;
    // The default is for a missing section or key only; "key=" is present and reads as 0.
    return k >= 0 ? atoiLike(rawValue(k)) : defaultValue;
}

QString IniFile::readText(const QByteArray &section, const QByteArray &key, const QString &defaultValue) const
{
    const int s = findSection(section);
    const int k = s >= 0 ? findKey(s, key) : -1;
    return k >= 0 ? QString::fromUtf8(cutText(rawValue(k))) : defaultValue;
}

QByteArray IniFile::newLineEnding() const
{
    // New lines follow the first line's ending; an empty text or a single unterminated line gets
    // CRLF.
    return m_lines.isEmpty() || m_lines.first().ending.isEmpty() ? QByteArray("\r\n") : m_lines.first().ending;
}

void IniFile::writeRaw(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray ending = newLineEnding();
    const int s = findSection(section);
    if (s < 0) {
        // Without a line end here the new header would run on into the last line.
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = ending;
        m_lines.append(parseLine('[' + section + ']', ending));
        m_lines.append(parseLine(key + '=' + value, ending));
        // The header is the second to last line now that its key follows it.
        m_sections.insert(section.toLower(), int(m_lines.size()) - 2);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        QByteArray &content = m_lines[k].content;
        // The key's spelling and the spaces before '=' stay; everything after it, quotes included,
        // is replaced. Kind and name do not change, so the line needs no new parse.
        content = content.left(content.indexOf('=') + 1) + value;
        return;
    }
    // After the section's last non-blank line, so a blank line between sections stays between them.
    int last = s;
    for (int i = s + 1; i < m_lines.size() && m_lines.at(i).kind != Kind::Section; ++i) {
        if (!m_lines.at(i).content.trimmed().isEmpty())
            last = i;
    }
    if (m_lines.at(last).ending.isEmpty())
        m_lines[last].ending = ending;
    m_lines.insert(last + 1, parseLine(key + '=' + value, ending));
    // Headers below the new line move down by one. With headers at 0 and 4 and last at 2, the key
    // goes in at 3 and the second header becomes 5.
    for (int &line : m_sections) {
        if (line > last)
            ++line;
    }
}

void IniFile::writeInt(const QByteArray &section, const QByteArray &key, int value)
{
    writeRaw(section, key, QByteArray::number(value));
}

void IniFile::writeText(const QByteArray &section, const QByteArray &key, const QString &value)
{
    // A line break inside a value would start a line of its own: another key or a section.
    QByteArray bytes = value.toUtf8();
    // Each break character becomes one space, so a CRLF leaves two.
    bytes.replace('\r', ' ').replace('\n', ' ');
    writeRaw(section, key, bytes);
}

bool IniFile::save(const QString &path) const
{
    // The files hold a recorder's accounts and passwords, in a folder others may have written to.
    return platform::PrivateFile::write(path, text());
}

bool CopyIniFile(const QString &from, const QString &to, platform::RegularFile::Links links)
{
    IniFile copy;
    // text() gives the loaded bytes back unchanged, which makes this a byte copy; after a failed
    // load the target is not touched.
    return copy.load(from, links) == platform::RegularFile::Status::Ok && copy.save(to);
}

} // namespace corvo
