#include "KeyFrame.h"
#include "ZipFixture.h"

#include "client/app/SetupCommand.h"
#include "client/app/SetupLauncher.h"
#include "client/net/TextField.h"
#include "hdcorvo/app/CDeviceLink.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/FifoRelease.h"
#include "tests/tools/RecSimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct RecordingView : DeviceConversation::View
{
    QStringList shown;
    void showStatus(const QString &t) override { shown << t; }
    void hideStatus() override {}
    void showMessage(const QString &t) override { shown << "message: " + t; }
    void setFirmwareButtonEnabled(bool) override {}
    void disableDialog() override {}
    void endPanelDialogs() override {}
    void closeWithCleanup() override { shown << "cleanup"; }
};

struct Session
{
    explicit Session(const QString &folder, int silenceLimitMs = 30000)
        : link(silentFor(silenceLimitMs)), conversation(link.net(), link.decoder(), view, folder)
    {
        link.setEventHandler([this](const NetEvent &e) {
            if (e.code == 22)
                transfers << e;
            return conversation.OnDeviceNetworkEvent(e);
        });
    }

    bool connect(quint16 port, const QString &password)
    {
        bool accepted = false;
        link.Connect(QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("admin"), password,
                     [&](bool ok) { accepted = ok; });
        return accepted;
    }

    static std::unique_ptr<TcpDeviceNet> silentFor(int ms)
    {
        auto net = std::make_unique<TcpDeviceNet>();
        net->setSilenceLimitMs(ms);
        return net;
    }

    RecordingView view;
    CDeviceLink link;
    DeviceConversation conversation;
    QList<NetEvent> transfers;
};

} // namespace

TEST(HdCorvoEndToEnd, DownloadsSnapshotsAndConfigurationFromTheSimulatedRecorder)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "4"}, "secret")) << sim.errors().toStdString();
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    Session s(folder);
    ASSERT_TRUE(s.connect(sim.port(), "secret"));
    ASSERT_TRUE(TestLoop::waitFor([&] { return !s.transfers.isEmpty(); }, 30000)) << s.view.shown.join(" | ").toStdString();

    EXPECT_EQ(QDir(folder).entryList({"cam*.bmp"}), (QStringList {"cam0.bmp", "cam1.bmp", "cam2.bmp", "cam3.bmp"}));
    EXPECT_TRUE(fileSays(folder + "cam1.bmp").contains("720 x 480 x 32"));
    const NetEvent &download = s.transfers.first();
    const qint32 length = qFromLittleEndian<qint32>(download.data.constData() + 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(download.data.constData() + 8), 0);
    EXPECT_EQ(download.arg3, 4) << "audio channel count";
    const QByteArray text(s.conversation.transferBuffer().data(), length);
    EXPECT_TRUE(text.startsWith("[SYSTEM]")) << text.toStdString();

    IDeviceNet &net = s.link.net();
    const int h = s.conversation.connectionHandle();
    EXPECT_EQ(net.GetModel(h), 20);
    EXPECT_EQ(net.GetMacAddress(h), "00:11:22:33:44:55");
    EXPECT_EQ(net.GetCameraType(h, 3), 1);
    EXPECT_GT(net.GetDate(h), 20200101);
    EXPECT_EQ(net.SendUpgradeData(h, {}, 1, 15), 0) << "this recorder takes packages as they are";
    EXPECT_EQ(s.conversation.recorderLists()[1], (QList<QByteArray> {"ENGLISH", "KOREAN", "FRENCH"}));

    // A restart ends the link: the window is told once.
    s.conversation.setRestartRequested(true);
    net.SendAction(h, 2);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.view.shown.contains("cleanup"); }));
    EXPECT_TRUE(s.view.shown.contains("message: System Reboot"));
}

TEST(HdCorvoEndToEnd, WrongPasswordAndRefusedLoginEndTheTool)
{
    TestLoop::ensureApp();
    for (const QStringList &extra : {QStringList {}, QStringList {"--refuse-login"}}) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start(QStringList {"--profile", "hdcorvo"} + extra, "secret"));
        QTemporaryDir dir;
        Session s(dir.path() + '/');
        ASSERT_TRUE(s.connect(sim.port(), extra.isEmpty() ? "wrong" : "secret"));
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.view.shown.contains("cleanup"); }));
        EXPECT_TRUE(s.view.shown.contains("message: Login Failed!\nClose Program.."));
    }
}

// The tool on the service port of a Brenik recorder, as the main client's Setup starts it: the recorder answers its
// setup link there beside its own clients, and the tool logs in with the account of the device and downloads the
// configuration; an account without the setup right, a wrong password, or a recorder that does not serve the link
// (it closes the connection) end the tool at once with "Login Failed", and "Success" is said only after a login.
// The tool's own limit for a silent recorder is far beyond the waits here, so only the answer can end them.
TEST(HdCorvoEndToEnd, ABrenikRecorderAnswersItsSetupToolOnItsServicePort)
{
    TestLoop::ensureApp();
    const QString success = QStringLiteral("Connect HD DVR : Success!!");
    const QString failed = QStringLiteral("message: Login Failed!\nClose Program..");
    struct Case {
        const char *what;
        QStringList recorder; // empty: a peer that closes the connection once the tool has spoken
        QString password;
        bool logsIn;
    };
    const Case cases[] = {
        {"the device's account", {"--profile", "brenik", "--channels", "2"}, "secret", true},
        {"an account of the short form with the setup right", {"--profile", "brenik", "--channels", "2", "--level", "0x04"},
         "secret", true},
        {"a wrong password", {"--profile", "brenik", "--channels", "2"}, "wrong", false},
        {"an account without the setup right", {"--profile", "brenik", "--channels", "2", "--detail", "0x0F"}, "secret",
         false},
        {"a recorder that does not serve the link", {}, "secret", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecSimProcess sim;
        QTcpServer closer;
        quint16 port = 0;
        if (c.recorder.isEmpty()) {
            ASSERT_TRUE(closer.listen(QHostAddress::LocalHost));
            QObject::connect(&closer, &QTcpServer::newConnection, &closer, [&closer] {
                QTcpSocket *peer = closer.nextPendingConnection();
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->abort(); peer->deleteLater(); });
            });
            port = closer.serverPort();
        } else {
            ASSERT_TRUE(sim.start(c.recorder + QStringList {"--user", "admin"}, "secret")) << sim.errors().toStdString();
            port = sim.port();
        }
        QTemporaryDir dir;
        Session s(dir.path() + '/', 10 * 60 * 1000);
        ASSERT_TRUE(s.connect(port, c.password));
        EXPECT_FALSE(s.view.shown.contains(success)) << "nothing has answered yet";
        if (c.logsIn) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return !s.transfers.isEmpty(); }, 30000))
                << s.view.shown.join(" | ").toStdString();
            EXPECT_TRUE(s.view.shown.contains(success));
            EXPECT_FALSE(s.view.shown.contains(failed));
            const NetEvent &download = s.transfers.first();
            const qint32 length = qFromLittleEndian<qint32>(download.data.constData() + 4);
            const QByteArray text(s.conversation.transferBuffer().data(), length);
            EXPECT_TRUE(text.contains("cameraName1=CAM 02")) << "the cameras as the recorder names them: " << text.toStdString();
            EXPECT_EQ(QDir(dir.path()).entryList({"cam*.bmp"}), (QStringList {"cam0.bmp", "cam1.bmp"}));
        } else {
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.view.shown.contains("cleanup"); }, 30000))
                << s.view.shown.join(" | ").toStdString();
            EXPECT_TRUE(s.view.shown.contains(failed)) << s.view.shown.join(" | ").toStdString();
            EXPECT_FALSE(s.view.shown.contains(success));
        }
    }
}

TEST(HdCorvoEndToEnd, NamesBeyondTheSlotsAndUnterminatedNamesAreCut)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--fault", "count127", "--fault", "unterminated", "--fault",
                           "disks20", "--fault", "silence"}, "secret"));
    QTemporaryDir dir;
    Session s(dir.path() + '/');
    ASSERT_TRUE(s.connect(sim.port(), "secret"));
    // No key frame ever comes: once the status is in, give up on them as the wait would.
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.conversation.storageBlock().at(21) != 0; }));
    ASSERT_TRUE(TestLoop::waitFor([&] {
        s.conversation.snapshotWaitExpired();
        return !s.transfers.isEmpty();
    }));
    for (const auto &list : s.conversation.recorderLists()) {
        EXPECT_EQ(list.size(), 99);
        EXPECT_EQ(list.first().size(), 39);
    }
    EXPECT_EQ(s.conversation.storageBlock().at(21), 15);
}

namespace {

// The program itself in a work folder of its own, against the simulator.
struct ToolProcess
{
    explicit ToolProcess(const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TESSAR_RUNTIME_DIR", folder);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
    }
    ~ToolProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool start(quint16 port)
    {
        process.start(RecSimProcess::binaryDir() + "/hdcorvo/HDCorvo", {"127.0.0.1", QString::number(port), "admin"});
        if (!process.waitForStarted())
            return false;
        process.write("secret\n");
        process.closeWriteChannel();
        return true;
    }
    QProcess process;
};

// What the tool may leave in its work folder: the recorder's settings, accounts, pictures and log.
std::string workFilesIn(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList({"cam*.bmp", "Download.ini", "TEMP.ini", "Upload.ini", "lumolog*.log"}, QDir::Files);
    names.sort();
    return names.join(", ").toStdString();
}

} // namespace

TEST(HdCorvoEndToEnd, TheProgramTakesItsPasswordOnStandardInput)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));
    QTemporaryDir dir;
    ToolProcess tool(dir.path());
    ASSERT_TRUE(tool.start(sim.port()));
    EXPECT_TRUE(TestLoop::waitFor([&] {
        return QFile::exists(dir.path() + "/cam0.bmp") && QFile::exists(dir.path() + "/cam1.bmp");
    }, 30000)) << tool.process.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/cam2.bmp"));
}

// A killed run (the main client's Exit, a crash) leaves its work files: the next run in that folder takes
// them away before it starts, links at their names too, never following them. The pictures it takes are
// its user's alone.
TEST(HdCorvoEndToEnd, AnEarlierRunsLeftoversGoAtStartAndSnapshotsAreTheOwners)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2", "--fault", "hold-config"}, "secret"));
    QTemporaryDir dir, outside;
    const QString folder = dir.path() + '/';
    for (const char *name : {"Download.ini", "cam9.bmp", "lumolog2.log"})
        writeFile(folder + name, "an earlier run's");
    for (const char *name : {"TEMP.ini", "lumolog0.log"})
        ASSERT_TRUE(QFile::link(outside.path() + '/' + name, folder + name));
    const QString readOnly = outside.path() + "/read-only";
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    writeFile(readOnly, "the operator's own");
    ASSERT_TRUE(QFile::setPermissions(readOnly, readable));
    ASSERT_TRUE(QFile::link(readOnly, folder + "Upload.ini"));
    ToolProcess tool(dir.path());
    ASSERT_TRUE(tool.start(sim.port()));
    ASSERT_TRUE(TestLoop::waitFor([&] { return QFile::exists(folder + "cam0.bmp") && QFile::exists(folder + "cam1.bmp"); },
                                  30000)) << tool.process.readAllStandardError().toStdString();
    EXPECT_EQ(workFilesIn(folder), "TEMP.ini, cam0.bmp, cam1.bmp")
        << "no download came, so nothing but the offline working copy and the pictures";
    EXPECT_FALSE(QFileInfo(folder + "TEMP.ini").isSymLink());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList {"read-only"}) << "written through a link";
    // The user flags say what this process may do, not the file's mode.
    EXPECT_EQ(QFile::permissions(readOnly) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readable)
        << "changed through a link";
    for (const char *picture : {"cam0.bmp", "cam1.bmp"}) {
        const QFile::Permissions p = QFile::permissions(folder + picture);
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
            << picture << " permissions " << Qt::hex << int(p);
    }
}

// A session's end or the main client's Exit ends the tool by a signal, in the middle of the download or
// after it: the tool ends as on any other road, and no work file stays behind.
TEST(HdCorvoEndToEnd, TerminationSignalsEndTheToolWithoutWorkFilesLeft)
{
    TestLoop::ensureApp();
    const struct { const char *name; int signal; bool midDownload; } cases[] = {
        {"SIGTERM during the download", SIGTERM, true},
        {"SIGTERM after the download", SIGTERM, false},
        {"SIGHUP after the download", SIGHUP, false},
        {"SIGINT after the download", SIGINT, false},
    };
    for (const auto &c : cases) {
        RecSimProcess sim;
        QStringList args {"--profile", "hdcorvo", "--channels", "2"};
        if (c.midDownload)
            args << "--fault" << "hold-config";
        ASSERT_TRUE(sim.start(args, "secret"));
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        ToolProcess tool(dir.path());
        ASSERT_TRUE(tool.start(sim.port()));
        const std::string expected = c.midDownload ? "TEMP.ini, cam0.bmp, cam1.bmp"
                                                   : "Download.ini, TEMP.ini, cam0.bmp, cam1.bmp";
        ASSERT_TRUE(TestLoop::waitFor([&] { return workFilesIn(folder) == expected; }, 30000))
            << c.name << ": " << workFilesIn(folder);

        ASSERT_EQ(::kill(pid_t(tool.process.processId()), c.signal), 0) << c.name;
        ASSERT_TRUE(TestLoop::waitFor([&] { return tool.process.state() == QProcess::NotRunning; }, 30000)) << c.name;
        EXPECT_EQ(tool.process.exitStatus(), QProcess::NormalExit) << c.name << ": it died of the signal";
        EXPECT_EQ(tool.process.exitCode(), 0) << c.name;
        EXPECT_EQ(workFilesIn(folder), "") << c.name;
    }
}

namespace {

// The main client's setup folder with the tool in its place, and the folder the client runs in: the launcher
// starts the tool there, which makes it the tool's work folder. Both last as long as the object.
struct ClientSide
{
    ClientSide()
    {
        QDir().mkpath(setupFolder());
        // The tool finds its panel library and offline settings beside its real path.
        QFile::link(RecSimProcess::binaryDir() + "/hdcorvo", setupFolder() + "HD_CORVO");
        previousFolder = QDir::currentPath();
        QDir::setCurrent(workFolder.path());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TESSAR_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    ~ClientSide()
    {
        QDir::setCurrent(previousFolder);
        qunsetenv("TESSAR_RUNTIME_DIR");
    }
    QString setupFolder() const { return setup.path() + "/Setup/"; }
    QString work() const { return workFolder.path() + '/'; }

    QTemporaryDir setup, workFolder, runtime;
    QString previousFolder;
};

} // namespace

// The main client's Exit ends the setup programs it started through the launcher: the tool, asked to end, takes
// its work files (the recorder's configuration and accounts, the pictures) away before it goes.
TEST(HdCorvoEndToEnd, TheClientsExitEndsTheToolItStartedWithoutWorkFilesLeft)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));
    ClientSide client;
    DEVICEINFO device {};
    device.btModel = 2;
    TextField::Set(device.szDeviceName, sizeof device.szDeviceName, QStringLiteral("Front"));
    TextField::Set(device.szAddress, sizeof device.szAddress, QStringLiteral("127.0.0.1"));
    TextField::Set(device.szUser, sizeof device.szUser, QStringLiteral("admin"));
    TextField::Set(device.szPassword, sizeof device.szPassword, QStringLiteral("secret"));
    device.wLivePort = sim.port();
    const std::optional<SetupCommand> command = SetupCommand::ForDevice(device, QStringLiteral("RemoteSetup"));
    ASSERT_TRUE(command);
    ASSERT_EQ(command->program, "HD_CORVO/HDCorvo");

    SetupLauncher launcher(client.setupFolder());
    ASSERT_EQ(launcher.Launch(*command), SetupLauncher::Result::Started);
    QProcess *tool = launcher.findChild<QProcess *>();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->waitForStarted(30000));
    const qint64 pid = tool->processId();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        return workFilesIn(client.work()) == "Download.ini, TEMP.ini, cam0.bmp, cam1.bmp";
    }, 30000)) << workFilesIn(client.work());

    launcher.EndAll();
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))) << "the tool is left running";
    EXPECT_EQ(workFilesIn(client.work()), "");
}

// A FIFO at the offline settings' name in the work folder, or a link to one, held the start for ever, and
// the signal that ends a session with it. The tool reads no such thing: it goes on to the recorder's
// configuration, ends on the signal without a work file left, and leaves what it found where it was.
TEST(HdCorvoEndToEnd, AFifoAtTheOfflineSettingsNameHoldsNoStart)
{
    TestLoop::ensureApp();
    for (const bool throughLink : {false, true}) {
        const char *road = throughLink ? "a link to a FIFO" : "a FIFO";
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));
        QTemporaryDir dir, outside;
        const QString folder = dir.path() + '/';
        const QString fifo = throughLink ? outside.path() + "/fifo" : folder + "Default.ini";
        // Lets a reader go after the grace, so that a start held on it fails here instead of hanging.
        FifoRelease release(fifo);
        ASSERT_TRUE(release.made()) << road;
        if (throughLink) {
            ASSERT_TRUE(QFile::link(fifo, folder + "Default.ini")) << road;
        }
        ToolProcess tool(dir.path());
        ASSERT_TRUE(tool.start(sim.port()));
        EXPECT_TRUE(TestLoop::waitFor(
            [&] { return workFilesIn(folder) == "Download.ini, TEMP.ini, cam0.bmp, cam1.bmp"; }, 30000))
            << road << ": " << workFilesIn(folder);
        EXPECT_FALSE(release.released()) << road << ": the start waited on the FIFO";

        ASSERT_EQ(::kill(pid_t(tool.process.processId()), SIGTERM), 0) << road;
        ASSERT_TRUE(TestLoop::waitFor([&] { return tool.process.state() == QProcess::NotRunning; }, 30000)) << road;
        EXPECT_EQ(tool.process.exitStatus(), QProcess::NormalExit) << road;
        EXPECT_EQ(tool.process.exitCode(), 0) << road;
        EXPECT_EQ(workFilesIn(folder), "") << road;
        EXPECT_EQ(QFileInfo(folder + "Default.ini").isSymLink(), throughLink) << road;
        EXPECT_TRUE(QFileInfo::exists(fifo)) << road;
    }
}
