// The demo start script as an operator runs it, with a stand-in for Tessar that notes its start and whether the
// recorder answers on its ports by then: a recorder that cannot start stops the demo with the recorder's own words,
// and Tessar is started only against a recorder that listens.
#include "tests/tools/RecSimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A build folder holding the real recorder simulator and document writer, and a Tessar that writes into the file
// TESSAR_STUB_NOTE names "started", then "listens" or "silent" for each port of TESSAR_STUB_PORTS.
bool makeBuild(const QString& dir)
{
    const QString real = RecSimProcess::binaryDir();
    if (!QDir().mkpath(dir + "/tools/recsim") || !QDir().mkpath(dir + "/tools/demodocs")
        || !QDir().mkpath(dir + "/client/app"))
        return false;
    if (!QFile::link(real + "/tools/recsim/recsim", dir + "/tools/recsim/recsim")
        || !QFile::link(real + "/tools/demodocs/demodocs", dir + "/tools/demodocs/demodocs"))
        return false;
    QFile tessar(dir + "/client/app/Tessar");
    if (!tessar.open(QIODevice::WriteOnly))
        return false;
    tessar.write("#!/usr/bin/env bash\n"
                 "echo started >\"$TESSAR_STUB_NOTE\"\n"
                 "for port in $TESSAR_STUB_PORTS; do\n"
                 "  if (exec 3<>\"/dev/tcp/127.0.0.1/$port\") 2>/dev/null; then echo listens; else echo silent; fi"
                 " >>\"$TESSAR_STUB_NOTE\"\n"
                 "done\n");
    tessar.close();
    return tessar.setPermissions(tessar.permissions() | QFileDevice::ExeOwner);
}

// Two neighbouring ports that nothing holds now.
quint16 freePortPair()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpServer first, second;
        if (first.listen(QHostAddress::LocalHost, 0) && first.serverPort() < 65535
            && second.listen(QHostAddress::LocalHost, first.serverPort() + 1))
            return first.serverPort();
    }
    return 0;
}

}

TEST(DemoStart, TessarStartsOnlyAgainstARecorderThatListens)
{
    struct Row {
        const char* family;
        int taken; // -1: no port taken; 0: the service port; 1: the Vision camera's event port
    };
    const Row rows[] = {
        {"velmar", 0}, {"brenik", 0}, {"focus", 0}, {"pellam", 0}, {"vision", 0}, {"vision", 1},
        {"vision", -1}, {"velmar", -1},
    };
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString build = work.filePath("build");
    ASSERT_TRUE(makeBuild(build));
    const QString script = qEnvironmentVariable("TESSAR_SOURCE_DIR") + "/scripts/start-demo.sh";
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.family) + (row.taken < 0 ? ", ports free" : row.taken == 0 ? ", port taken"
                                                                                                 : ", event port taken"));
        const quint16 port = freePortPair();
        ASSERT_NE(port, 0);
        const bool vision = QLatin1String(row.family) == QLatin1String("vision");
        QTcpServer holder; // another program on the port
        if (row.taken >= 0) {
            ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(port + row.taken)));
        }
        const QString note = work.filePath(QStringLiteral("note-%1-%2").arg(row.family).arg(row.taken));
        const QString docs = work.filePath(QStringLiteral("docs-%1-%2").arg(row.family).arg(row.taken));

        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":135"); // a desktop, as far as the script can tell; the stand-in needs none
        env.insert("TESSAR_DEMO_PORT", QString::number(port));
        env.insert("TESSAR_DOCUMENTS_DIR", docs);
        env.insert("TESSAR_STUB_NOTE", note);
        env.insert("TESSAR_STUB_PORTS", vision ? QStringLiteral("%1 %2").arg(port).arg(port + 1) : QString::number(port));
        demo.setProcessEnvironment(env);
        demo.start("bash", {script, build, "--family", row.family});
        ASSERT_TRUE(demo.waitForFinished(180000));
        const QString said = QString::fromUtf8(demo.readAllStandardError());
        QFile noted(note);
        const bool started = noted.open(QIODevice::ReadOnly);
        const QString notes = started ? QString::fromUtf8(noted.readAll()).simplified() : QString();
        if (row.taken >= 0) {
            EXPECT_NE(demo.exitCode(), 0);
            EXPECT_TRUE(said.contains("The bound address is already in use")) << said.toStdString();
            EXPECT_TRUE(said.contains("The demo recorder could not start")) << said.toStdString();
            EXPECT_FALSE(started) << "Tessar was started: " << notes.toStdString();
            continue;
        }
        EXPECT_EQ(demo.exitCode(), 0) << said.toStdString();
        EXPECT_EQ(notes, vision ? QStringLiteral("started listens listens") : QStringLiteral("started listens"))
            << "the recorder listens on every port by the time Tessar starts";
        if (vision) {
            QFile devices(docs + "/DeviceInformation.xml");
            ASSERT_TRUE(devices.open(QIODevice::ReadOnly));
            EXPECT_TRUE(devices.readAll().contains(
                QStringLiteral("<Port type=\"int\" Name=\"Event Port\">%1</Port>").arg(port + 1).toUtf8()))
                << "the documents name the event port the camera listens on";
        }
    }
}
