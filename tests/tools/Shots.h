#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Pictures of windows for a person to look at. They are kept only in the folder TESSAR_SHOTS_DIR names; without
// it a test writes no picture anywhere, so a test run leaves nothing behind and two runs never share a file.

inline QString ShotsDir()
{
    return qEnvironmentVariable("TESSAR_SHOTS_DIR");
}

inline void SaveShot(const QImage &picture, const QString &name)
{
    const QString dir = ShotsDir();
    if (!dir.isEmpty() && QDir().mkpath(dir))
        picture.save(dir + QLatin1Char('/') + name);
}

inline void SaveShot(QWidget *w, const QString &name)
{
    if (!ShotsDir().isEmpty())
        SaveShot(w->grab().toImage(), name);
}
