/*
 * Builds file names for snapshots and live recordings from reported titles and joins a name to its
 * folder. Each title is cleaned by SafePart on its own before the pattern's brackets, underscores
 * and dot are added, so cleaning never alters those. PathInFolder does not clean the name it gets;
 * it checks where the joined path ends up and refuses with an empty string.
 */
#include "client/app/MediaFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace app::MediaFileNames {

namespace {

bool reserved(QChar c)
{
    static const QString kReserved = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control
           || c.category() == QChar::Other_Format || kReserved.contains(c);
}

} // namespace

QString SafePart(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(reserved(c) ? QLatin1Char('_') : c);
    // Trimming runs after the replacement, so a leading tab is already "_" and stays. For ".."
    // start and end both reach 2, nothing is left and the result is "_".
    qsizetype start = 0;
    while (start < out.size() && (out[start] == QLatin1Char('.') || out[start].isSpace()))
        ++start;
    qsizetype end = out.size();
    while (end > start && (out[end - 1] == QLatin1Char('.') || out[end - 1].isSpace()))
        --end;
    out = out.mid(start, end - start);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString SafePart(const QByteArray &utf8)
{
    const qsizetype zero = utf8.indexOf('\0');
    return SafePart(QString::fromUtf8(zero < 0 ? utf8 : utf8.left(zero)));
}

QString SnapshotName(const QString &device, const QString &camera, const QString &frameTime, const QString &type)
{
    // One arg call fills all four places at once, so a "%2" inside a title stays text.
    return QStringLiteral("[%1]%2_%3.%4")
        .arg(SafePart(device), SafePart(camera), SafePart(frameTime),
             SafePart(type));
}

QString AviBaseName(const QString &device, int camera, const QString &frameTime)
{
    // Joined, not formatted in turns: a '%' in the device's name stays text.
    QString name = SafePart(device) + QLatin1Char('_') + QStringLiteral("%1").arg(camera + 1, 2, 10, QLatin1Char('0'))
                   + QLatin1Char('_') + SafePart(frameTime);
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString PathInFolder(const QString &folder, const QString &name)
{
    QString base = folder;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (base.isEmpty() || name.isEmpty())
        return {};
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString path = QDir::cleanPath(base + name);
    // absolutePath drops the last component, so the added "x" yields the folder itself. The name
    // "a/b.avi" has the parent "a" below it and is refused.
    const QString root = QDir::cleanPath(base);
    // The file must sit directly in the folder: nothing in the name may climb out or reach a sub-folder.
    if (QFileInfo(path).absolutePath() != QFileInfo(root + QStringLiteral("/x")).absolutePath())
        return {};
    return path;
}

} // namespace app::MediaFileNames
