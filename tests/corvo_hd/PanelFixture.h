#pragma once

#include "corvo_hd/panel/ConfigPanelState.h"

#include "ConfigFixture.h"

#include <QProcess>
#include <QStringList>

// A panel state loaded from the sample configuration, as the transfer tool hands it over (model 101)
// unless told otherwise.
struct PanelFixture
{
    QTemporaryDir dir;
    corvo::ConfigPanelState state{dir.path() + QLatin1Char('/')};

    explicit PanelFixture(int model = 101)
    {
        corvo::ConfigPanelState::LoadArguments args;
        args.iniPath = ConfigFixture::sample();
        args.model = model;
        state.LoadConfig(args);
    }
    QString tempPath() const { return state.workingCopy().tempIniPath(); }
    QByteArray temp() const
    {
        QFile f(tempPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Keeps the working copy as it is now, to compare with later.
    QString snapshot(const char *name) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::remove(path);
        QFile::copy(tempPath(), path);
        return path;
    }
    // The lines `diff` reports as changed since a snapshot, as "<old" and ">new".
    QStringList diffSince(const QString &snapshotPath) const
    {
        QProcess diff;
        diff.start(QStringLiteral("diff"), {snapshotPath, tempPath()});
        diff.waitForFinished();
        QStringList changed;
        for (const QByteArray &line : diff.readAllStandardOutput().split('\n'))
            if (line.startsWith('<') || line.startsWith('>'))
                changed << QString::fromLatin1(line.left(1) + line.mid(2)).trimmed();
        return changed;
    }
};
