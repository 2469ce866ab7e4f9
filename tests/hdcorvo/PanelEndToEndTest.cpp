/*
 * Drives the recorder setup tool against a simulated recorder process and checks what the operator
 * would see and what lands on disk or at the recorder. Transfer and firmware tests use the link,
 * the conversation and the transfer without the tool's dialog; two tests open the whole dialog
 * with the real panel library. Events run from the link into the conversation, and what it reports
 * gathers in a view that the tests poll. The simulator starts first, because connecting needs its
 * port, and the configuration must have come before the panel's requests or an upgrade mean
 * anything.
 */
#include "StubPanel.h"
#include "ZipFixture.h"

#include "hdcorvo/app/CDlgFirmwareUpgrade.h"
#include "hdcorvo/app/CDlgNetworkConfig.h"
#include "hdcorvo/app/FirmwareUpgrade.h"

#include "corvo_hd/panel/SystemLogFile.h"
#include "hdcorvo/app/CDeviceLink.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/app/PanelLibrary.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Takes the window's place for both the conversation and the transfer, so that what the two report
// ends up in one list, in the order it came. That list and the panel flag are inherited.
struct EndView : DeviceConversation::View, TransferView
{
    QWidget window;
    // Kept apart from the texts: a non-empty list is the sign that the tool has ended, whatever
    // was said before.
    QStringList ends;
    void showStatus(const QString &t) override { shown << t; }
    void hideStatus() override {}
    void showMessage(const QString &t) override { shown << "message: " + t; }
    void setFirmwareButtonEnabled(bool) override {}
    void disableDialog() override {}
    void endPanelDialogs() override {}
    void closeWithCleanup() override { ends << "cleanup"; }
    QWidget *panelParent() override { return &window; }
};

// The tool without its window: the real link against the simulator, the real or a stub panel.
struct Tool
{
    // The conversation and the transfer share one link and one work folder. The panel stays the
    // caller's, and the tests declare it before the tool so that it is destroyed after it.
    Tool(const QString &folder, IPanelHost &panel)
        : link(std::make_unique<TcpDeviceNet>())
        , conversation(link.net(), link.decoder(), view, folder)
        , transfer(link.net(), conversation, panel, view, folder)
    {
        // Set before any Connect, so that the first event already finds the conversation; what the
        // conversation returns goes back to the link as the handler's answer.
        link.setEventHandler([this](const NetEvent &e) { return conversation.OnDeviceNetworkEvent(e); });
        // The NTP test looks for exactly this name in the simulator's log.
        transfer.setNtpServer("ntp.test");
    }

    // The login answer is ignored, since the success text alone decides: if either the login or
    // the download fails, the text stays away and the result is false after 30 seconds.
    bool connectAndDownload(quint16 port)
    {
        link.Connect("127.0.0.1", QString::number(port), "admin", "secret", [](bool) {});
        return TestLoop::waitFor([&] { return view.shown.contains("DownLoad Config Data : Success!!"); }, 30000);
    }

    // The order of these members matters: the conversation is built from the link and the view,
    // and the transfer from all three, so each must be declared after what it refers to.
    EndView view;
    CDeviceLink link;
    DeviceConversation conversation;
    ConfigTransfer transfer;
};

QString panelPath()
{
    return RecSimProcess::binaryDir() + "/hdcorvo/libCorvo_HD.so";
}

} // namespace

// Follows one configuration all the way round: from the recorder into the real panel, out again as
// Upload.ini on OK, and back to the recorder, which writes what it received to received.ini for
// the comparison.
TEST(HdCorvoPanelEndToEnd, DownloadIntoThePanelThenOkUploadsAppliesAndCloses)
{
    RecSimProcess sim;
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--upload-file", folder + "received.ini"}, "secret"));
    PanelLibrary panel(panelPath());
    ASSERT_TRUE(panel.isLoaded()) << panel.errorString().toStdString();
    Tool tool(folder, panel);
    // Started before there is a connection, so the panel first holds the offline defaults and
    // stays disabled until the download replaces them.
    tool.transfer.StartPanel();
    EXPECT_FALSE(tool.view.panelEnabled) << "the offline defaults are not for editing";
    ASSERT_TRUE(tool.connectAndDownload(sim.port())) << tool.view.shown.join(" | ").toStdString();
    EXPECT_TRUE(tool.view.panelEnabled);
    EXPECT_TRUE(QFile::exists(folder + "TEMP.ini")) << "the panel took the download";

    tool.transfer.OnOkButton();
    // The cleanup call comes last on this road, so once it is recorded both files can be read and
    // compared.
    ASSERT_TRUE(TestLoop::waitFor([&] { return !tool.view.ends.isEmpty(); }));
    EXPECT_TRUE(tool.view.shown.contains("Config Setting : Success!!")) << tool.view.shown.join(" | ").toStdString();
    QFile received(folder + "received.ini");
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    QFile upload(folder + "Upload.ini");
    ASSERT_TRUE(upload.open(QIODevice::ReadOnly));
    const QByteArray sent = received.readAll();
    EXPECT_EQ(sent, upload.readAll()) << "the recorder got Upload.ini byte for byte";
    EXPECT_TRUE(sent.contains("HD RECORDER"));
}

// The CAMERA page of the panel shows the recorder's camera names once the configuration has come.
TEST(HdCorvoPanelEndToEnd, TheCameraPageShowsTheRecordersCameraNames)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo"}, "secret"));
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    auto library = std::make_unique<PanelLibrary>(panelPath());
    ASSERT_TRUE(library->isLoaded()) << library->errorString().toStdString();
    CDlgNetworkConfig dialog(std::make_unique<TcpDeviceNet>(), std::move(library));
    // Replaced so that a message is swallowed here instead of opening a modal box that nobody
    // would close.
    dialog.messageBox = [](const QString &, const QString &) {};
    dialog.show();
    dialog.OnInitDialog({"127.0.0.1", QString::number(sim.port()), "admin"}, "secret", folder);
    QWidget *panel = nullptr;
    // An enabled panel alone is not enough: TEMP.ini shows that it has taken the download, and
    // only then can the category show the recorder's names.
    ASSERT_TRUE(TestLoop::waitFor([&] {
        panel = dialog.findChild<QWidget *>("CConfig_STDlg");
        return panel && panel->isEnabled() && QFile::exists(folder + "TEMP.ini");
    }, 30000));
    auto *camera = panel->findChild<QAbstractButton *>("button1548");
    ASSERT_TRUE(camera);
    // The category is modal: the operator reads its name boxes and leaves it with Cancel.
    QStringList names;
    // The click below does not return while the category's modal loop runs, so the reading and
    // closing must be done by a timer that is already ticking inside that loop.
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *page = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!page)
            return;
        look.stop();
        // The name boxes have consecutive numbers, so rows 0 to 3 are control1575 to control1578.
        // A missing box adds nothing to the list, and the comparison at the end then fails.
        for (int row = 0; row < 4; ++row)
            if (auto *name = page->findChild<QLineEdit *>(QStringLiteral("control%1").arg(1575 + row)))
                names << name->text();
        // Ends the category's modal loop, which lets the mouse click return to the test.
        page->reject();
    });
    look.start();
    QTest::mouseClick(camera, Qt::LeftButton);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !look.isActive(); }, 10000));
    EXPECT_EQ(names.join('|').toStdString(), "CAM 1|CAM 2|CAM 3|CAM 4");
}

// Uses the stub panel to check two chains: the system log fetched at the panel's request, and
// Apply with NTP switched on, which must synchronise the recorder's clock and still upload the
// configuration.
TEST(HdCorvoPanelEndToEnd, NtpRoadLogChainAndRestart)
{
    RecSimProcess sim;
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--ntp-log", folder + "ntp.txt", "--upload-file",
                           folder + "received.ini"}, "secret"));
    StubPanel panel;
    panel.saveText = "[NTP]\r\nsyncFlag=1\r\n";
    Tool tool(folder, panel);
    ASSERT_TRUE(tool.connectAndDownload(sim.port()));

    // Request 4 asks for the system log. The stub's recorded call marks the end of the chain, so
    // the log file in the work folder is complete when it is loaded below.
    tool.transfer.OnConfigHostRequest(4);
    ASSERT_TRUE(TestLoop::waitFor([&] { return panel.calls.contains("LoadSystemLog 1"); }));
    const auto rows = corvo::SystemLogFile::Load(folder);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].message, "Disk full\n");

    tool.transfer.OnApplyButton(); // downloaded syncFlag 0, edited 1: synchronise first
    ASSERT_TRUE(TestLoop::waitFor([&] { return !tool.view.ends.isEmpty(); }));
    QFile ntp(folder + "ntp.txt");
    ASSERT_TRUE(ntp.open(QIODevice::ReadOnly));
    // The whole file is compared, so a second synchronisation or another server name would fail
    // the test too.
    EXPECT_EQ(ntp.readAll(), "ntp.test\n");
    EXPECT_TRUE(QFile::exists(folder + "received.ini"));
}

// Request 5 from the panel restarts the recorder; the link then drops, and the tool must explain
// this as a reboot before it cleans up, not as a lost connection.
TEST(HdCorvoPanelEndToEnd, RestartEndsTheToolWithItsMessage)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo"}, "secret"));
    QTemporaryDir dir;
    StubPanel panel;
    Tool tool(dir.path() + '/', panel);
    ASSERT_TRUE(tool.connectAndDownload(sim.port()));
    tool.transfer.OnConfigHostRequest(5);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !tool.view.ends.isEmpty(); }));
    EXPECT_TRUE(tool.view.shown.contains("message: System Reboot"));
}

TEST(HdCorvoPanelEndToEnd, ADownloadTooLongForTheBufferFails)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--config-length", "140000"}, "secret"));
    QTemporaryDir dir;
    StubPanel panel;
    Tool tool(dir.path() + '/', panel);
    // Connects directly, because connectAndDownload would wait its full 30 seconds for a success
    // text that must not come here.
    tool.link.Connect("127.0.0.1", QString::number(sim.port()), "admin", "secret", [](bool) {});
    ASSERT_TRUE(TestLoop::waitFor([&] { return !tool.view.ends.isEmpty(); }, 30000));
    EXPECT_TRUE(tool.view.shown.contains("message: config download fail..\nRetry Config Program"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/Download.ini"));
}

// The recorder goes away while the operator edits in a category, here with a question, a picker or the
// tool's own firmware file chooser over it: the tool ends every one of those windows and the category
// before it cleans up, so nothing is saved into the work folder afterwards, and it says why it ends.
TEST(HdCorvoPanelEndToEnd, ALostRecorderEndsTheOpenCategoryAndLeavesNoSettingsFile)
{
    // stopAt: the window on top when the recorder dies, by class or by title; none: the category itself.
    const struct { const char *road; const char *category; QStringList clicks; const char *stopAt; } cases[] = {
        {"NETWORK", "button1550", {}, nullptr},
        {"ACCOUNT with its question", "button1547", {"control1038", "control4289"}, "QMessageBox"},
        {"ACCOUNT with Add Account", "button1547", {"control1038", "control4289"}, "Add Account"},
        {"INFO with the firmware file chooser", "button1551", {"control1050"}, "QFileDialog"},
    };
    // Each road gets a fresh simulator, work folder and dialog, as the recorder is killed and the
    // tool ended in every one.
    for (const auto &c : cases) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo"}, "secret"));
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        auto library = std::make_unique<PanelLibrary>(panelPath());
        ASSERT_TRUE(library->isLoaded()) << library->errorString().toStdString();
        CDlgNetworkConfig dialog(std::make_unique<TcpDeviceNet>(), std::move(library));
        QStringList messages;
        dialog.messageBox = [&](const QString &, const QString &text) { messages << text; };
        dialog.show();
        dialog.OnInitDialog({"127.0.0.1", QString::number(sim.port()), "admin"}, "secret", folder);
        QWidget *panel = nullptr;
        ASSERT_TRUE(TestLoop::waitFor([&] {
            panel = dialog.findChild<QWidget *>("CConfig_STDlg");
            return panel && panel->isEnabled() && QFile::exists(folder + "TEMP.ini");
        }, 30000)) << c.road;
        auto *categoryButton = panel->findChild<QAbstractButton *>(c.category);
        ASSERT_TRUE(categoryButton) << c.road;

        // The operator, one look at the window on top per tick: open the road to the stop, then the
        // recorder dies. Every modal window still open once the tool ended is a fault; the operator then
        // goes on in it (SAVE in the category, Yes in a question) to show what it would still do.
        QPointer<QWidget> category;
        bool killed = false;
        QStringList leftOpen;
        QTimer operatorHand;
        operatorHand.setInterval(50);
        // A click that opens a modal window runs its loop: clicked from a fresh event, so that this hand
        // keeps looking.
        const auto click = [](QAbstractButton *button) {
            // The button is the timer's context object, so a click still waiting when its window
            // is destroyed is dropped rather than sent to a dead button.
            QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        };
        // Works in three phases: walk to the stop and kill the recorder, wait until the tool has
        // ended, then note and close whatever modal windows are left. The timer stops only when
        // the tool has ended and no modal window remains, and that is what the test waits for.
        QObject::connect(&operatorHand, &QTimer::timeout, [&] {
            QWidget *top = QApplication::activeModalWidget();
            if (dialog.ended()) {
                if (!top) {
                    operatorHand.stop();
                    return;
                }
                // A window that stays on top for several ticks is noted once, because only a
                // change of class from the last entry adds a new one.
                if (leftOpen.isEmpty() || leftOpen.last() != top->metaObject()->className())
                    leftOpen << top->metaObject()->className();
                if (top == category)
                    QTest::mouseClick(top->findChild<QAbstractButton *>("button1"), Qt::LeftButton);
                else if (auto *question = qobject_cast<QMessageBox *>(top); question && question->button(QMessageBox::Yes))
                    click(question->button(QMessageBox::Yes));
                else
                    static_cast<QDialog *>(top)->reject();
                return;
            }
            // The recorder is dead but the tool has not noticed yet; touching a window now would
            // mix the operator's doing with the tool's own.
            if (killed)
                return;
            // The first modal window to appear is the category. Its clicks are queued just once,
            // on the tick that finds it, and run in the listed order after this handler has
            // returned.
            if (!category && top) {
                category = top;
                for (const QString &name : c.clicks) {
                    auto *button = top->findChild<QAbstractButton *>(name);
                    if (!button) {
                        ADD_FAILURE() << c.road << ": no " << name.toStdString();
                        return;
                    }
                    click(button);
                }
            }
            // For example "QMessageBox" matches by class and "Add Account" by title. With no
            // stopAt the category itself is the stop, so NETWORK kills the recorder on the very
            // tick that finds its window.
            const bool atStop = top && (c.stopAt ? top->inherits(c.stopAt) || top->windowTitle() == c.stopAt
                                                 : top == category);
            if (category && atStop) {
                killed = true;
                sim.kill();
            } else if (auto *question = qobject_cast<QMessageBox *>(top)) {
                // A question that is not the stop is answered Yes, which is how the Add Account
                // road gets past the question that the road before it stops at.
                click(question->button(QMessageBox::Yes));
            }
        });
        operatorHand.start();
        // Returns only after the category has closed; the operator's timer has to be running
        // before this.
        QTest::mouseClick(categoryButton, Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return !operatorHand.isActive(); }, 30000)) << c.road;

        EXPECT_TRUE(killed) << c.road;
        EXPECT_TRUE(dialog.ended()) << c.road;
        EXPECT_TRUE(leftOpen.isEmpty()) << c.road << ": outlived the tool: " << leftOpen.join(", ").toStdString();
        EXPECT_FALSE(QFile::exists(folder + "TEMP.ini")) << c.road;
        // The joined list must equal this one text, so a second message, or a different reason for
        // ending, fails as well.
        EXPECT_EQ(messages.join(" | ").toStdString(), "DVR Connection Lost!\nClose Program..") << c.road;
    }
}

namespace {

// The firmware road of the tool against the simulator; what the user was told.
struct Upgrade
{
    // Replaces the file chooser with a fixed path and the message box with a list, so an upgrade
    // runs without anyone at the screen. A test takes the first entry in the list as the end of
    // the upgrade.
    Upgrade(Tool &tool, const QString &folder, const QString &package)
        : road(tool.link.net(), tool.conversation, dialog, folder)
    {
        road.choosePackage = [package] { return package; };
        road.showStatus = [](const QString &) {};
        road.hideStatus = [] {};
        road.message = [this](const QString &t) { told << t; };
    }
    // Declared before the road, which is constructed with a reference to it.
    CDlgFirmwareUpgrade dialog;
    FirmwareUpgrade road;
    QStringList told;
};

// The tool prints the digest first and the file name after it; the digest is 64 hex digits, so the
// cut drops the name.
QByteArray sha256Of(const QString &path)
{
    QByteArray out;
    runIn(".", "sha256sum", {path}, &out);
    return out.left(64);
}

// Both runs of the package test name the same log, so only the last line is taken as belonging to
// the present run. Trimming comes first, because a closing line break would otherwise make the
// last piece empty.
QByteArray lastLine(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().trimmed().split('\n').last();
}

} // namespace

// Sends one package to two kinds of recorder and compares digests, so the check covers the bytes
// that arrived and not just the success message.
TEST(HdCorvoFirmwareEndToEnd, PackagesAsTheRecorderWantsThem)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeFile(folder + "src/data0.bin", QByteArray(700000, 'a')); // more than one piece on the wire
    writeFile(folder + "src/data100.bin", "new zero");
    // Level 0 stores the data without compression. 700000 equal bytes would otherwise shrink to
    // almost nothing and fit into a single piece.
    ASSERT_EQ(runIn(folder + "src", "zip", {"-q0", "../dvr_upgrade_x.zip", "data0.bin", "data100.bin"}), 0);
    const QString package = folder + "dvr_upgrade_x.zip";

    for (const bool repack : {false, true}) {
        RecSimProcess sim;
        QStringList args {"--profile", "hdcorvo", "--upgrade-log", folder + "sha.txt"};
        if (repack)
            args << "--repack";
        ASSERT_TRUE(sim.start(args, "secret"));
        StubPanel panel;
        Tool tool(folder, panel);
        ASSERT_TRUE(tool.connectAndDownload(sim.port()));
        Upgrade upgrade(tool, folder, package);
        upgrade.road.OnFirmwareUpgradeButton();
        EXPECT_TRUE(upgrade.dialog.isVisible());
        ASSERT_TRUE(TestLoop::waitFor([&] { return !upgrade.told.isEmpty(); }, 30000));
        EXPECT_EQ(upgrade.told, QStringList {"Upgrade Success"});
        EXPECT_FALSE(upgrade.dialog.isVisible());
        // A recorder that wants repacking must get the archive built in TempUpgrade; the other
        // must get the operator's file unchanged.
        const QString sent = repack ? folder + "TempUpgrade/dvr_upgrade_auto.zip" : package;
        EXPECT_EQ(lastLine(folder + "sha.txt"), sha256Of(sent)) << "repack " << repack;
    }
}

TEST(HdCorvoFirmwareEndToEnd, RefusalAndCancel)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeFile(folder + "src/data0.bin", "zero");
    ASSERT_EQ(runIn(folder + "src", "zip", {"-q", "../dvr_upgrade_x.zip", "data0.bin"}), 0);
    // The knob tells the simulator how to answer, and told is the one message the operator must
    // then see. With the stall no result comes, so only the cancel can end that case.
    const struct { const char *knob; const char *told; bool cancel; } cases[] = {
        {"--upgrade-result=-1", "Upgrade Fail", false},
        {"--upgrade-result=-2", "Upgrade Duplicate Fail", false},
        {"--upgrade-stall", "Firmware Upgrade Cancel", true},
    };
    for (const auto &c : cases) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", c.knob}, "secret"));
        StubPanel panel;
        Tool tool(folder, panel);
        ASSERT_TRUE(tool.connectAndDownload(sim.port()));
        Upgrade upgrade(tool, folder, folder + "dvr_upgrade_x.zip");
        upgrade.road.OnFirmwareUpgradeButton();
        if (c.cancel) {
            // Waits until everything is sent, so the cancel falls into the time when the tool has
            // nothing left to do but await the recorder's answer.
            ASSERT_TRUE(TestLoop::waitFor([&] { return upgrade.dialog.percentText() == "100 %"; }));
            upgrade.dialog.findChild<QPushButton *>("2")->click();
            EXPECT_TRUE(upgrade.dialog.isVisible()) << "it stays until the recorder confirms";
        }
        ASSERT_TRUE(TestLoop::waitFor([&] { return !upgrade.told.isEmpty(); }));
        EXPECT_EQ(upgrade.told, QStringList {c.told});
        EXPECT_FALSE(upgrade.dialog.isVisible());
    }
    // A package that unpacks beyond the limit (here lowered to 1 MiB from the package's 512 MiB, so that
    // the bomb stays small) is refused before anything is sent, and leaves nothing of it behind.
    ASSERT_EQ(runIn(folder, "sh", {"-c", "head -c 16M /dev/zero | zip -q -1 dvr_upgrade_bomb.zip -"}), 0);
    {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--repack", "--upgrade-log", folder + "bomb.txt"}, "secret"));
        StubPanel panel;
        Tool tool(folder, panel);
        ASSERT_TRUE(tool.connectAndDownload(sim.port()));
        Upgrade upgrade(tool, folder, folder + "dvr_upgrade_bomb.zip");
        // The bomb unpacks to 16 MiB, sixteen times this limit. It has to be set before the
        // button, which starts the unpacking.
        upgrade.road.extractor().setTotalLimit(1024 * 1024);
        upgrade.road.OnFirmwareUpgradeButton();
        // Checked without waiting: the refusal has to be reported before the button's handler
        // returns.
        EXPECT_EQ(upgrade.told, QStringList {"Upgrade File Error!"});
        EXPECT_FALSE(upgrade.dialog.isVisible());
        EXPECT_TRUE(QDir(folder + "TempUpgrade").isEmpty());
        EXPECT_FALSE(QFile::exists(folder + "bomb.txt")) << "the recorder got no package";
    }

    // A package that cannot be read sends nothing.
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo"}, "secret"));
    StubPanel panel;
    Tool tool(folder, panel);
    ASSERT_TRUE(tool.connectAndDownload(sim.port()));
    // No such file was ever written to the folder, so reading the package fails at the start.
    Upgrade upgrade(tool, folder, folder + "missing.zip");
    upgrade.road.OnFirmwareUpgradeButton();
    EXPECT_EQ(upgrade.told, QStringList {"Upgrade File Error!"});
    EXPECT_FALSE(upgrade.dialog.isVisible());

    // Before the login the library sends nothing: told, and no progress window waits for events.
    StubPanel idlePanel;
    // This tool is never connected, so there is no login behind its link when the upgrade is
    // tried.
    Tool idle(folder, idlePanel);
    Upgrade early(idle, folder, folder + "dvr_upgrade_x.zip");
    early.road.OnFirmwareUpgradeButton();
    EXPECT_EQ(early.told, QStringList {"Upgrade File Error!"});
    EXPECT_FALSE(early.dialog.isVisible());
}

// The tests build widgets, and Qt needs a QApplication before the first of them, so it is created
// here and lives until the last test has returned.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
