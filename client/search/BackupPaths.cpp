/*
 * Builds the path of a backup file and takes such a path apart again. TargetPath composes the
 * proposal, FromChosenPath turns a picked file back into folder and name, and SplitTarget checks a
 * path before MakeTarget fills the writer's block from it. Both directions use DeviceFolder and
 * NormalFolder, so their results can be compared as text.
 */
#include "client/search/BackupPaths.h"

#include <QDir>
#include <QFileInfo>

namespace BackupPaths {

QString DeviceFolder(const QString &deviceName)
{
    static const QString removed = QStringLiteral(".<>\"/\\|?*:");
    QString out;
    for (const QChar c : deviceName) {
        if (removed.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        out += c;
    }
    // Trimmed last, because removing characters can bare a blank: "Gate ?" becomes "Gate". A name
    // of removed characters only gives an empty string.
    return out.trimmed();
}

QString NormalFolder(const QString &folder)
{
    QString out = folder;
    out.replace(u'\\', u'/');
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

QString Stamp(const TIMESTRUCT &t)
{
    // 5 March 2024, 09:07 gives "20240305_0907". Seconds are left out, so starts within one minute
    // share a name.
    return QStringLiteral("%1%2%3_%4%5")
        .arg(t.wYear, 4, 10, QLatin1Char('0'))
        .arg(t.btMonth, 2, 10, QLatin1Char('0'))
        .arg(t.btDay, 2, 10, QLatin1Char('0'))
        .arg(t.btHour, 2, 10, QLatin1Char('0'))
        .arg(t.btMinute, 2, 10, QLatin1Char('0'));
}

QString TargetPath(const QString &backupFolder, const QString &deviceName, const TIMESTRUCT &start, bool avi)
{
    const QString device = DeviceFolder(deviceName);
    return NormalFolder(backupFolder) + (device.isEmpty() ? QString() : device + u'/') + Stamp(start)
           + (avi ? QStringLiteral(".avi") : QStringLiteral(".vqb"));
}

Choice FromChosenPath(const QString &chosen, const QString &deviceName)
{
    QString path = chosen;
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    QString folder = NormalFolder(info.path());
    const QString device = DeviceFolder(deviceName);
    // A file picked inside the recorder's own folder keeps that folder out of the backup folder.
    if (!device.isEmpty() && folder.endsWith(u'/' + device + u'/'))
        folder.chop(device.size() + 1);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) || base.endsWith(QLatin1String(".vqb"), Qt::CaseInsensitive))
        base.chop(4);
    return {folder, base};
}

Split SplitTarget(const QString &backupFolder, const QString &targetPath)
{
    Split s;
    const QString root = QDir::cleanPath(NormalFolder(backupFolder));
    // Folds ".." segments before the comparison, so the path is judged by where it leads.
    const QString path = QDir::cleanPath(QString(targetPath).replace(u'\\', u'/'));
    const QFileInfo info(path);
    const QString folder = QDir::cleanPath(info.path());
    if (!(folder == root || folder.startsWith(root + u'/')) || info.fileName().isEmpty()) {
        s.error = QStringLiteral("outside");
        return s;
    }
    s.absoluteFolder = folder;
    s.folder = folder == root ? QString() : folder.mid(root.size() + 1);
    QString base = info.fileName();
    // Cuts by length without looking at the extension, which suits the four characters TargetPath
    // appends; a name of four or fewer stays whole.
    if (base.size() > 4)
        base.chop(4);
    base.remove(u' ');
    s.baseName = base;
    // Checked after the blanks are gone, so a name made only of blanks is refused here.
    if (s.baseName.isEmpty() || s.folder.size() > kMaxFolderUnits || s.baseName.size() > kMaxBaseUnits
        || (root + u'/' + s.folder).size() > kMaxFolderUnits) {
        s.error = QStringLiteral("length");
        return s;
    }
    s.ok = true;
    return s;
}

// Does not look at split.ok; the caller has to.
BACKUP_TARGET MakeTarget(const QString &backupFolder, const Split &split, int channelCount, const QByteArray &sourceId)
{
    BACKUP_TARGET t;
    t.folder = split.folder;
    t.baseName = split.baseName;
    t.sourceId = sourceId.left(64);
    t.mode = BACKUP_TARGET::SingleBackup;
    t.driveCount = 1;
    // The mask is 4, bit 2, matching the one root filled below.
    t.driveMask = 1u << kDrive;
    t.channelCount = quint32(qBound(0, channelCount, 16));
    t.driveRoots[kDrive] = QDir::cleanPath(NormalFolder(backupFolder));
    return t;
}

} // namespace BackupPaths
