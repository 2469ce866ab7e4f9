#pragma once

// Tessar's own start and end in a process of its own, run by a test program whose TessarOperator.RunsTessar test
// plays the operator there (the scenario and the recorder's port reach it in its environment), against the
// recorder simulator and the demo's documents.
#include "../../tools/ProcessStacks.h"
#include "../../tools/RecSimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The simulated recorder, the demo's documents and Tessar run by the operator of a scenario.
struct TessarRun
{
    RecSimProcess sim;
    QTemporaryDir documents;
    QTemporaryDir runtime;
    QProcess tessar;
    QString errors;
    // What the Tessar process is started with; the scenario's own variables are added to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    QString file(const char *name) const { return documents.filePath(QLatin1String(name)); }

    // The recorder and the documents: the recorder in the device list and its cameras on the "Live" tab.
    void prepare()
    {
        ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4"}, "demo")) << sim.errors().toStdString();
        QProcess demodocs;
        demodocs.start(RecSimProcess::binaryDir() + "/tools/demodocs/demodocs",
                       {"--folder", documents.path(), "--model", "8", "--port", QString::number(sim.port()), "--user",
                        "admin", "--cameras", "4"});
        demodocs.write("demo\n");
        demodocs.closeWriteChannel();
        ASSERT_TRUE(demodocs.waitForFinished(30000));
        ASSERT_EQ(demodocs.exitCode(), 0) << demodocs.readAllStandardError().toStdString();
    }

    void start(const QString &scenario)
    {
        env.insert("TESSAR_DOCUMENTS_DIR", documents.path());
        env.insert("TESSAR_RUNTIME_DIR", runtime.path());
        env.insert("TESSAR_TEST_OPERATOR", scenario);
        env.insert("TESSAR_TEST_RECORDER_PORT", QString::number(sim.port()));
        // A box nobody answers stays open there, as in Tessar itself.
        env.insert("TESSAR_TEST_MODAL_GRACE_MS", "3600000");
        tessar.setProcessEnvironment(env);
        tessar.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TessarOperator.RunsTessar"});
        ASSERT_TRUE(tessar.waitForStarted(30000));
    }

    // The rest of the first line of standard output that starts with prefix, or nothing once the program ended or
    // the deadline passed.
    QString line(const QString &prefix, int deadlineMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < deadlineMs) {
            while (tessar.canReadLine()) {
                const QString text = QString::fromLocal8Bit(tessar.readLine()).trimmed();
                if (text.startsWith(prefix))
                    return text.mid(prefix.size());
            }
            if (tessar.state() != QProcess::Running)
                break;
            tessar.waitForReadyRead(1000);
        }
        errors += QString::fromLocal8Bit(tessar.readAllStandardError());
        return {};
    }

    // Whether the program ended by itself within 30 s; if not, it is killed, as the desktop does once its time-out
    // passes.
    bool ends()
    {
        const bool ended = tessar.waitForFinished(30000);
        errors += QString::fromLocal8Bit(tessar.readAllStandardError());
        if (!ended) {
            errors += QString::fromStdString("\nwhere it waits:\n" + processStacks(tessar.processId()));
            tessar.kill();
            tessar.waitForFinished(30000);
        }
        return ended;
    }
};
