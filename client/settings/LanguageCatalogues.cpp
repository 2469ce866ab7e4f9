/*
 * Finds the language files beside the program and derives the listed names from their file names
 * alone, without opening them.
 */
#include "client/settings/LanguageCatalogues.h"

#include <QDir>

namespace settings {

QString LanguageCatalogues::folder(const QString &programFolder)
{
    QString dir = QString(programFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("rc/lang/");
}

QStringList LanguageCatalogues::names(const QString &programFolder)
{
    const QStringList files =
        QDir(folder(programFolder)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (QString name : files) {
        // The extension goes first, so only underscores before the last dot count: "ui_zh_CN.qm"
        // becomes "ui_zh_CN" and then "CN". A name with neither mark stays whole.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
        if (underscore >= 0)
            name = name.mid(underscore + 1);
        out.append(name);
    }
    return out;
}

} // namespace settings
