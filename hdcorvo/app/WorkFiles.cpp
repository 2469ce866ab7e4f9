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
    // Removing a name needs no right on the file itself, and a mode changed first would land on whatever a
    // link at the name points to. Links go too, whether or not their target exists, and are never followed.
    for (const QString &name : Names())
        QFile::remove(workFolder + name);
}
