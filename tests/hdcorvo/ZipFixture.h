#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a program in a folder; its exit code (-1 when it did not run).
inline int runIn(const QString &folder, const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// An archive with entries named exactly as given (python's zipfile, which lets a test write names no
// zip tool would), each holding its own name.
inline bool pythonZip(const QString &archive, const QStringList &names)
{
    QString script = QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n");
    for (const QString &n : names)
        script += QStringLiteral("z.writestr(%1,%1)\n").arg('"' + QString(n).replace("\\", "\\\\") + '"');
    script += QStringLiteral("z.close()\n");
    return runIn(".", "python3", {"-c", script, archive}) == 0;
}
