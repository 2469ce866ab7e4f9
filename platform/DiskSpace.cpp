#include "platform/DiskSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

// QStorageInfo needs an existing path: a folder that is about to be created is measured at its nearest
// existing ancestor, which lies on the same file system.
QStorageInfo storageOf(const QString &path)
{
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            p = QStringLiteral("/");
            break;
        }
        p.truncate(slash);
    }
    return QStorageInfo(p);
}

} // namespace

qint64 DiskSpace::freeBytes(const QString &path) const
{
    const QStorageInfo info = storageOf(path);
    return info.isValid() && info.isReady() ? qMax<qint64>(0, info.bytesAvailable()) : 0;
}

qint64 DiskSpace::totalBytes(const QString &path) const
{
    const QStorageInfo info = storageOf(path);
    return info.isValid() && info.isReady() ? qMax<qint64>(0, info.bytesTotal()) : 0;
}

const DiskSpace &DiskSpace::system()
{
    static const DiskSpace instance;
    return instance;
}

} // namespace platform
