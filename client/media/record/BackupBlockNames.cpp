/*
 * Turns a backup's base name and a block number into file names and back, so that a folder listing
 * alone tells which blocks a backup has.
 */
#include "client/media/record/BackupBlockNames.h"

#include <QDir>

namespace record::BackupBlockNames {

namespace {
QString numbered(const QString &baseName, int block, const char *suffix)
{
    // Joined, not formatted: a '%' in the backup's name is text, never a placeholder.
    return baseName + QLatin1Char('-') + QStringLiteral("%1").arg(block, 4, 10, QLatin1Char('0'))
           + QLatin1String(suffix);
}
} // namespace

QString blockFile(const QString &baseName, int block)
{
    return block == 0 ? baseName + QStringLiteral(".vqb") : numbered(baseName, block, ".vqb");
}

QString indexFile(const QString &baseName, int block)
{
    return block == 0 ? baseName + QStringLiteral(".idx") : numbered(baseName, block, ".idx");
}

QStringList staleIndexFiles(const QString &baseName, int block)
{
    // For block 3 the first name is the one indexFile gives too; for block 0 it is "-0000.idx",
    // which indexFile does not use.
    return {numbered(baseName, block, ".idx"), numbered(baseName, block, "-v.idx"),
            numbered(baseName, block, "-e.idx")};
}

int blockNumber(const QString &baseName, const QString &fileName)
{
    if (fileName == baseName + QStringLiteral(".vqb"))
        return 0;
    const QString prefix = baseName + QLatin1Char('-');
    // The 8 is four digits plus ".vqb". The exact length keeps "cam-2-0001.vqb" out of the backup
    // "cam".
    if (fileName.size() != prefix.size() + 8 || !fileName.startsWith(prefix) || !fileName.endsWith(QStringLiteral(".vqb")))
        return -1;
    const QStringView digits = QStringView(fileName).mid(prefix.size(), 4);
    int n = 0;
    for (QChar c : digits) {
        // isDigit also accepts digits of other scripts; the bound drops them, since subtracting
        // '0' would give a wrong number.
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QString unfinishedFile(const QString &blockFileName, const QString &stamp)
{
    QString base = blockFileName;
    if (base.endsWith(QStringLiteral(".vqb")))
        base.chop(4);
    return base + QStringLiteral("(Unfinished_") + stamp + QStringLiteral(").vqb");
}

QString folderPath(const QString &root, const QString &folder)
{
    // An empty folder yields the root itself, without a trailing slash.
    return QDir::cleanPath(folder.isEmpty() ? root : root + QLatin1Char('/') + folder);
}

} // namespace record::BackupBlockNames
