#include "platform/DocumentsFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

QString DocumentsFolder::path()
{
    QString dir = qEnvironmentVariable("TESSAR_DOCUMENTS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tessar");
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    if (!ensurePrivate(dir))
        return {};
    return dir + QLatin1Char('/');
}

bool DocumentsFolder::ensurePrivate(const QString &dir)
{
    if (!QDir().mkpath(dir))
        return false;
    return QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace platform
