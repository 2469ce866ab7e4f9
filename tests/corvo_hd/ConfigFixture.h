#pragma once

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include <QFile>
#include <QTemporaryDir>

// A work folder holding one configuration file and the panel's working copy of it.
struct ConfigFixture
{
    QTemporaryDir dir;
    corvo::ConfigWorkingCopy copy{dir.path()};
    corvo::ConfigModel model;

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    static QString sample() { return qEnvironmentVariable("TESSAR_SOURCE_DIR") + "/tests/corvo_hd/data/Config16.ini"; }

    void write(const char *name, const QByteArray &text) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QByteArray read(const char *name) const
    {
        QFile f(path(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Loads a configuration text as the host would hand it over.
    bool load(const QByteArray &text, int modelCode = 1)
    {
        write("Download.ini", text);
        model.modelCode = modelCode;
        return copy.LoadConfigFile(model, path("Download.ini"));
    }
};
