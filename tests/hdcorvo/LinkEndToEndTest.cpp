#include "KeyFrame.h"

#include "hdcorvo/app/CDeviceLink.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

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
    explicit Session(const QString &folder)
        : link(std::make_unique<TcpDeviceNet>()), conversation(link.net(), link.decoder(), view, folder)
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

TEST(HdCorvoEndToEnd, TheProgramTakesItsPasswordOnStandardInput)
{
    TestLoop::ensureApp();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));
    QTemporaryDir dir;
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TESSAR_RUNTIME_DIR", dir.path());
    tool.setProcessEnvironment(env);
    tool.setWorkingDirectory(dir.path());
    tool.start(RecSimProcess::binaryDir() + "/hdcorvo/HDCorvo", {"127.0.0.1", QString::number(sim.port()), "admin"});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("secret\n");
    tool.closeWriteChannel();
    EXPECT_TRUE(TestLoop::waitFor([&] {
        return QFile::exists(dir.path() + "/cam0.bmp") && QFile::exists(dir.path() + "/cam1.bmp");
    }, 30000)) << tool.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/cam2.bmp"));
    tool.kill();
    tool.waitForFinished();
}
