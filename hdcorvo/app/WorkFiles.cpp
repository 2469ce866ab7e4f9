#include "hdcorvo/app/WorkFiles.h"

#include <QFile>

QStringList WorkFiles::Names()
{
    QStringList names;
    for (int channel = 0; channel < 16; ++channel)
        names << QStringLiteral("cam%1.bmp").arg(channel);
    names << QStringLiteral("Download.ini") << QStringLiteral("TEMP.ini") << QStringLiteral("Upload.ini");
    for (int log = 0; log < 5; ++log)
        names << QStringLiteral("lumolog%1.log").arg(log);
    return names;
}

void WorkFiles::CleanUp(const QString &workFolder)
{
    for (const QString &name : Names()) {
        const QString path = workFolder + name;
        if (!QFile::exists(path))
            continue;
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QFile::remove(path);
    }
}
