#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace corvo {

// The recorder's configuration text, read and edited the way the recorder's own tools treat it:
// section and key names compare without letter case and the first match wins; values are trimmed and
// lose one pair of surrounding quotes; a text value keeps at most 259 bytes. Editing replaces a line in
// place, puts a new key at the end of its section and a new section at the end of the file; every other
// line, comments and line endings included, is kept byte for byte. QSettings is no use here: it reorders
// keys and escapes values.
class IniFile
{
public:
    static constexpr int MaxText = 259;
    // The largest file read: eight times what a recorder's configuration can be (its transfer buffer holds
    // 128 KiB), room enough for every key the writers add.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // Reads the regular file at the name and nothing else: a FIFO left at a name would hold the reader for
    // ever. In the work folder, which may be open to others, a link is refused too (it would bring in any
    // file of the user's); a file a program ships beside itself may be reached through links (an install
    // may link it), so its caller follows them. Anything but Ok (missing, not a regular file, too large,
    // unreadable) reads as empty: every lookup gives its default.
    platform::RegularFile::Status load(const QString &path,
                                       platform::RegularFile::Links links = platform::RegularFile::Links::Refused);
    void setText(const QByteArray &text);

    bool contains(const QByteArray &section, const QByteArray &key) const;
    // Integers are read like atoi ("12abc" is 12, "abc" is 0); a missing key gives the default.
    int readInt(const QByteArray &section, const QByteArray &key, int defaultValue) const;
    QString readText(const QByteArray &section, const QByteArray &key, const QString &defaultValue = {}) const;

    void writeInt(const QByteArray &section, const QByteArray &key, int value);
    void writeText(const QByteArray &section, const QByteArray &key, const QString &value);

    QByteArray text() const;
    // Writes the whole text through a temporary file, owner-only (it holds password hashes): either the
    // new file is complete or the old one is untouched. False when anything failed.
    bool save(const QString &path) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray content; // without its ending
        QByteArray ending;  // "\r\n", "\n" or "" for an unterminated last line
        Kind kind = Kind::Other;
        QByteArray name;    // section or key name, lower case, for lookups
    };

    static Line parseLine(QByteArray content, QByteArray ending);
    void indexSections();

    int findSection(const QByteArray &section) const;
    int findKey(int sectionLine, const QByteArray &key) const;
    QByteArray rawValue(int line) const;
    void writeRaw(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    QByteArray newLineEnding() const;

    QList<Line> m_lines;
    QHash<QByteArray, int> m_sections; // lower-case name -> line of its first header
};

// The recorder's own tools copy files by name; we copy through the same all-or-nothing path, owner-only,
// reading as load() does. False when the source could not be read or the copy not be written.
bool CopyIniFile(const QString &from, const QString &to,
                 platform::RegularFile::Links links = platform::RegularFile::Links::Refused);

} // namespace corvo
