/*
 * Looks up texts in three tables, one per language, which are read from tab-separated resources at
 * the first valid lookup and then kept.
 */
#include "plumosetup/ui/SetupText.h"

#include <QFile>
#include <QHash>

#include <array>

namespace {

constexpr int kMaxId = 430;

using Table = std::array<QString, kMaxId + 1>;

Table load(const char* path)
{
    Table table;
    QFile file(QString::fromLatin1(path));
    // A file that can't be opened leaves a table of empty strings, so lookups give "".
    if (!file.open(QIODevice::ReadOnly))
        return table;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        // Only the first tab separates id from text; lines without a tab or with nothing before it
        // are skipped.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok && id >= 0 && id <= kMaxId)
            table[std::size_t(id)] = QString::fromUtf8(line.mid(tab + 1));
    }
    return table;
}

const std::array<Table, 3>& tables()
{
    static const std::array<Table, 3> all = {load(":/plumosetup/setup_en.txt"), load(":/plumosetup/setup_ja.txt"),
                                             load(":/plumosetup/setup_ko.txt")};
    return all;
}

}

QString GetSetupText(int id, int language)
{
    if (id < 0 || id > kMaxId || language < 0 || language > 2)
        return QString();
    return tables()[std::size_t(language)][std::size_t(id)];
}

QString SetupCaption(const QString& text)
{
    QString out = text;
    // Replaced text is not scanned again, so "&&&&" becomes "&&".
    return out.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
