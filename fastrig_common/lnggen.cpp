// Build step: turns a UTF-8 "id<TAB>text" list into an installer language table (see LanguageFile.h).
// Usage: fastrig_lnggen <input.txt> <output.lng> <language id>
#include "fastrig_common/LanguageFile.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QString>

#include <cstdio>

// Reads the whole list into a map before the output is opened, so a malformed line leaves an
// existing table untouched. Returns 2 for a wrong argument count, 1 for a read, format or write
// failure and 0 on success.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fastrig_lnggen <input.txt> <output.lng> <language id>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "fastrig_lnggen: cannot read %s\n", argv[1]);
        return 1;
    }
    QMap<int, QString> texts;
    int lineNo = 0;
    while (!in.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(in.readLine()).remove(QLatin1Char('\n'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // The tab must follow at least one character; otherwise ok stays false and the line is
        // refused.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : -1;
        if (!ok || id < 0) {
            std::fprintf(stderr, "fastrig_lnggen: %s:%d: expected id<TAB>text\n", argv[1], lineNo);
            return 1;
        }
        // Only the first tab separates, so the text may hold more. A backslash followed by n
        // becomes a real line break, and a repeated id replaces the earlier text.
        texts.insert(id, line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    // QSaveFile puts the new content in place only at commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(LanguageFile::Write(texts, QString::fromLatin1(argv[3]).toInt())) < 0
        || !out.commit()) {
        std::fprintf(stderr, "fastrig_lnggen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
