#pragma once

#include "tests/tools/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

// A setup folder in which every program the launcher knows is a link to the fake setup program, and the folder
// where each started fake leaves its record.
class FakeSetupPrograms
{
public:
    struct Record
    {
        QString program;
        QStringList args;
        QStringList cmdline;
        QString stdinLine;
    };

    static QStringList Programs()
    {
        return {"HD_CORVO/HDCorvo", "Fastrig/Fastrig_M4", "Fastrig/Fastrig_RT", "Fastrig/Fastrig_H264",
                "MB40NN/RemoteSetupMB40NN", "MB40NND/PlumoSetup"};
    }

    // Links every program but those left out.
    explicit FakeSetupPrograms(const QStringList &leftOut = {})
    {
        const QString fake = qEnvironmentVariable("TESSAR_BINARY_DIR") + "/tests/client/app/fake_setup_program";
        for (const QString &program : Programs()) {
            if (leftOut.contains(program))
                continue;
            QDir().mkpath(QFileInfo(setupFolder() + program).path());
            QFile::link(fake, setupFolder() + program);
        }
        QDir().mkpath(logFolder());
        qputenv("TESSAR_FAKE_SETUP_LOG", logFolder().toLocal8Bit());
    }
    ~FakeSetupPrograms()
    {
        qunsetenv("TESSAR_FAKE_SETUP_LOG");
        qunsetenv("TESSAR_FAKE_SETUP_STAY");
    }

    QString setupFolder() const { return m_dir.path() + "/Setup/"; }
    QString logFolder() const { return m_dir.path() + "/log"; }

    QList<Record> records() const
    {
        QList<Record> out;
        for (const QString &name : QDir(logFolder()).entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile f(logFolder() + "/" + name);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            auto list = [&o](const char *key) {
                QStringList l;
                for (const QJsonValue &v : o[key].toArray())
                    l << v.toString();
                return l;
            };
            out.append({o["program"].toString(), list("args"), list("cmdline"), o["stdin"].toString()});
        }
        return out;
    }

    // Waits until `count` fakes have written their records (they run as separate processes).
    QList<Record> waitForRecords(int count) const
    {
        TestLoop::waitFor([&] { return records().size() >= count; }, 15000);
        return records();
    }

private:
    QTemporaryDir m_dir;
};
