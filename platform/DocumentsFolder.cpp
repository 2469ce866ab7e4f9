/*
 * Works out the documents folder from the environment or the standard location, and creates it
 * with owner-only access before path() hands it out.
 */
#include "platform/DocumentsFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

QString DocumentsFolder::location()
{
    QString dir = qEnvironmentVariable("TESSAR_DOCUMENTS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tessar");
    // cleanPath drops a trailing slash, so /tmp/x and /tmp/x/ both give /tmp/x/.
    return QDir::cleanPath(QDir(dir).absolutePath()) + QLatin1Char('/');
}

QString DocumentsFolder::path()
{
    const QString dir = location();
    if (!ensurePrivate(dir))
        return {};
    return dir;
}

bool DocumentsFolder::ensurePrivate(const QString &dir)
{
    if (!QDir().mkpath(dir))
        return false;
    return QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace platform
