#include "platform/DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/statvfs.h>

namespace platform {

namespace {

// The file system is asked directly (statvfs) rather than through QStorageInfo, which reads and parses the whole
// mount table for each question: the recording writers ask once a second per channel, and with many mounts that
// parse was a large share of writing a backup. statvfs needs an existing path: a folder that is about to be created
// is measured at its nearest existing ancestor, which lies on the same file system.
bool statOf(const QString &path, struct statvfs *out)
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
    const QByteArray native = QFile::encodeName(p);
    int r;
    do {
        r = ::statvfs(native.constData(), out);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

} // namespace

qint64 DiskSpace::freeBytes(const QString &path) const
{
    struct statvfs s {};
    return statOf(path, &s) ? qMax<qint64>(0, qint64(s.f_bavail) * qint64(s.f_frsize)) : 0;
}

qint64 DiskSpace::totalBytes(const QString &path) const
{
    struct statvfs s {};
    return statOf(path, &s) ? qMax<qint64>(0, qint64(s.f_blocks) * qint64(s.f_frsize)) : 0;
}

const DiskSpace &DiskSpace::system()
{
    static const DiskSpace instance;
    return instance;
}

} // namespace platform
