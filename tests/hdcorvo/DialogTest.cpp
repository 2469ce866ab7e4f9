/*
 * Runs the transfer window, its status and firmware popups and the single-instance guard against a
 * fake network and a stub panel. Tests start the window with OnInitDialog() and then play the
 * recorder by handing events to its conversation, or play the panel by posting HostRequestEvents.
 * Results are read from the fake's call log, the collected messages and the state of the widgets.
 * The instance tests use a runtime folder of their own instead of the window. main() lives here
 * too, because the widgets need a QApplication before a test runs.
 */
#include "hdcorvo/app/CDlgNetworkConfig.h"
#include "hdcorvo/app/CDlgFirmwareUpgrade.h"
#include "hdcorvo/app/CDlgStatusPopup.h"
#include "hdcorvo/app/InstanceGuard.h"
#include "corvo_hd/panel/HostRequest.h"
#include "hdcorvo/net/FakeDeviceNet.h"
#include "StubPanel.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {


// The window owns the network and the panel; net and panel are plain pointers into it, valid only
// while dialog lives. The message hook captures this, so a Dialog has to stay where it was built.
struct Dialog
{
    Dialog()
    {
        auto owned = std::make_unique<FakeDeviceNet>();
        net = owned.get();
        auto ownedPanel = std::make_unique<StubPanel>();
        panel = ownedPanel.get();
        dialog = std::make_unique<CDlgNetworkConfig>(std::move(owned), std::move(ownedPanel));
        // Collects the text instead of opening a box that would wait for a click. Only the caption
        // "error" leaves a mark, as a prefix, so an expected text without it also shows that the
        // caption was a different one.
        dialog->messageBox = [this](const QString &caption, const QString &t) {
            messages << (caption == "error" ? "error: " + t : t);
        };
        folder = dir.path() + '/';
    }
    QTemporaryDir dir;
    QString folder;
    FakeDeviceNet *net;
    StubPanel *panel;
    std::unique_ptr<CDlgNetworkConfig> dialog;
    QStringList messages;
};

} // namespace

TEST(HdCorvoDialog, CommandLineTable)
{
    // A null connect means no attempt is made, and a null message means the window keeps running.
    // Address and port are the minimum. Without a user name the logged call ends in a blank, and a
    // fourth word is ignored.
    const struct { QStringList words; int connectResult; const char *connect; const char *message; } cases[] = {
        {{"127.0.0.1"}, 0, nullptr, "Invalid execute!!\nClose Program.."},
        {{}, 0, nullptr, "Invalid execute!!\nClose Program.."},
        {{"127.0.0.1", "9000"}, 0, "Connect 127.0.0.1 9000 ", nullptr},
        {{"10.0.0.5", "9000", "admin", "extra"}, 0, "Connect 10.0.0.5 9000 admin", nullptr},
        {{"127.0.0.1", "9000", "admin"}, -1, "Connect 127.0.0.1 9000 admin", "Connect Fail!\nClose Program.."},
    };
    for (const auto &c : cases) {
        Dialog d;
        d.net->connectResult = c.connectResult;
        // Download.ini is one of the files the clean-up deletes, so whether it survives shows
        // whether the clean-up ran.
        QFile stale(d.folder + "Download.ini");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        d.dialog->OnInitDialog(c.words, QStringLiteral("pw"), d.folder);
        EXPECT_EQ(d.dialog->windowTitle(), "HD_CORVO");
        const QStringList connects = d.net->calls.filter("Connect ");
        if (c.connect) {
            EXPECT_EQ(connects, QStringList {c.connect});
        } else {
            EXPECT_TRUE(connects.isEmpty());
        }
        EXPECT_EQ(d.messages, c.message ? QStringList {c.message} : QStringList {});
        EXPECT_EQ(d.dialog->ended(), c.message != nullptr);
        EXPECT_EQ(QFile::exists(d.folder + "Download.ini"), c.message == nullptr) << "clean-up runs on every end";
        if (!c.message) {
            EXPECT_EQ(d.dialog->statusPopup().text(), "Connect DVR : Please Wait...") << "no success before a login";
            SaveShot(&d.dialog->statusPopup(), QStringLiteral("hdcorvo-status.png"));
            // value(0) gives an empty string when the panel was not called, so a failure is
            // reported instead of reading past the list.
            EXPECT_EQ(d.panel->calls.value(0), "CreateConfigDlg") << "the panel comes after the connect";
        }
    }
}

TEST(HdCorvoDialog, ControlsAndCancel)
{
    Dialog d;
    // The controls are found by their numeric object names: 1003 is the firmware button, 1000
    // apply, 1002 the network box and 2 Cancel.
    auto *firmware = d.dialog->findChild<QPushButton *>("1003");
    auto *apply = d.dialog->findChild<QPushButton *>("1000");
    auto *network = d.dialog->findChild<QCheckBox *>("1002");
    ASSERT_TRUE(firmware && apply && network && d.dialog->findChild<QPushButton *>("1"));
    EXPECT_FALSE(firmware->isEnabled()) << "nothing to upgrade before the login";
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(network->isChecked());

    d.dialog->OnInitDialog({"127.0.0.1", "9000", "admin"}, "pw", d.folder);
    d.dialog->show();
    // Escape takes the same way as Cancel, and without a handle from a login there is nothing to
    // disconnect.
    QTest::keyClick(d.dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(d.net->calls.filter("Disconnect").isEmpty()) << "no login yet, Cancel does nothing";
    EXPECT_FALSE(d.dialog->ended());

    // Eight zero bytes are an accepted login. The handle comes from the event, hence the 3 in the
    // calls below.
    QByteArray login(8, '\0');
    d.dialog->conversation().OnDeviceNetworkEvent({3, 0, login});
    QByteArray info(48, '\0');
    // Type 20 with 2 in byte 3 and the pair 3, 24 is a combination that keeps the firmware button
    // off; with 25 in the last byte it would be allowed.
    info[0] = 20;
    info[3] = 2;
    info[45] = 3;
    info[46] = 24;
    d.dialog->conversation().OnDeviceNetworkEvent({3, 1, info});
    EXPECT_FALSE(firmware->isEnabled());
    d.dialog->findChild<QPushButton *>("2")->click();
    EXPECT_TRUE(d.net->calls.contains("Disconnect 3"));
    // Cancel only asks for the disconnect; this event is the recorder's side of it and brings the
    // window to its end.
    d.dialog->conversation().OnDeviceNetworkEvent({3, 5, {}});
    EXPECT_TRUE(d.dialog->ended());
    EXPECT_FALSE(d.dialog->statusPopup().isVisible());

    // The panel's requests reach the tool's window as posted events.
    Dialog other;
    other.dialog->OnInitDialog({"127.0.0.1", "9000", "admin"}, "pw", other.folder);
    other.dialog->conversation().OnDeviceNetworkEvent({3, 0, login});
    other.net->calls.clear();
    // Posted events must come from new, since Qt deletes them after delivery. Nothing happens
    // until processEvents() runs, and the two requests together must lead to exactly one library
    // call.
    QCoreApplication::postEvent(other.dialog.get(), new corvo::HostRequestEvent(5, 0));
    QCoreApplication::postEvent(other.dialog.get(), new corvo::HostRequestEvent(1, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(other.net->calls, QStringList {"SendAction 3 2"});

    SaveShot(d.dialog.get(), QStringLiteral("hdcorvo-dialog.png"));
}

// The panel's upgrade request reaches the tool before the login: the library refuses to send, and the
// operator is told so instead of watching a progress window that nothing will move.
TEST(HdCorvoDialog, AFailedFirmwareSendShowsNoProgress)
{
    Dialog d;
    QFile package(d.folder + "dvr_upgrade_a.zip");
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.write("PK");
    package.close();
    // Replaces the file chooser, which would wait for a user.
    d.dialog->choosePackage = [&] { return package.fileName(); };
    d.dialog->OnInitDialog({"127.0.0.1", "9000", "admin"}, "pw", d.folder);
    EXPECT_FALSE(d.dialog->findChild<QPushButton *>("1003")->isEnabled());
    // The first round refuses the send and must leave only a message. The second lets it through,
    // so the progress window appears and its Cancel can be tried.
    for (const char *refused : {"SendUpgradeData", ""}) {
        d.messages.clear();
        d.net->refused = {refused};
        // The request is posted although the firmware button is disabled: the panel's way to an
        // upgrade does not pass through that button.
        QCoreApplication::postEvent(d.dialog.get(), new corvo::HostRequestEvent(9, 0));
        QCoreApplication::processEvents();
        if (*refused) {
            EXPECT_EQ(d.messages, QStringList {"Upgrade File Error!"});
            EXPECT_FALSE(d.dialog->firmwareDialog().isVisible());
            continue;
        }
        EXPECT_TRUE(d.messages.isEmpty());
        ASSERT_TRUE(d.dialog->firmwareDialog().isVisible()) << "a package that went out shows its progress";
        // A stop the library cannot send gets no confirmation: Cancel ends the upgrade itself.
        d.net->refused = {"SendUpgradeStop"};
        d.dialog->firmwareDialog().findChild<QPushButton *>("2")->click();
        EXPECT_EQ(d.messages, QStringList {"Firmware Upgrade Cancel"});
        EXPECT_FALSE(d.dialog->firmwareDialog().isVisible());
    }
}

TEST(HdCorvoDialog, FirmwareProgress)
{
    CDlgFirmwareUpgrade progress;
    int cancels = 0;
    progress.onCancel = [&] { ++cancels; };
    // A total of 0 must show the window at 0 % and not divide by it.
    progress.SetProgress(0, 0);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.percentText(), "0 %");
    progress.SetProgress(2500000, 5000000);
    QTest::qWait(40); // past the repaint limit
    // The same values again, because the call before may have come too soon after the first one to
    // change the text.
    progress.SetProgress(2500000, 5000000);
    EXPECT_EQ(progress.percentText(), "50 %");
    // 6,000,000 of 5,000,000 would be 120 %, so the value is held at 100.
    progress.SetProgress(6000000, 5000000);
    EXPECT_EQ(progress.percent(), 100);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(progress.isVisible()) << "stays until the recorder confirms";
    SaveShot(&progress, QStringLiteral("hdcorvo-firmware.png"));
    // A negative first value is the signal to close, unlike 0, which opens the window.
    progress.SetProgress(-1, 0);
    EXPECT_FALSE(progress.isVisible());
}

TEST(HdCorvoInstance, SecondInstanceRaisesTheFirst)
{
    QTemporaryDir runtime;
    // Must be set before acquire(), so that lock and socket go into a fresh folder and a running
    // copy of the program cannot disturb the test.
    qputenv("TESSAR_RUNTIME_DIR", runtime.path().toUtf8());
    InstanceGuard first;
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &InstanceGuard::raiseRequested);
    {
        InstanceGuard second;
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.raiseFirst());
    }
    // The signal may already have arrived during raiseFirst(). wait() sees only later ones, so the
    // count is looked at first.
    EXPECT_TRUE(raised.count() == 1 || raised.wait(5000));
}

TEST(HdCorvoInstance, ACrashedHoldersLeftoversDoNotBlock)
{
    QTemporaryDir runtime;
    qputenv("TESSAR_RUNTIME_DIR", runtime.path().toUtf8());
    // A lock naming a process that is gone, and its socket file.
    QProcess gone;
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted());
    // Taken while the process is still known to QProcess; after it has finished, processId()
    // returns 0.
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(runtime.path() + "/OnceHDCorvo.lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Process number, name and host, one on each line. The host has to be this machine, since a
    // process number means something only where the process ran.
    lock.write(QByteArray::number(pid) + "\nHDCorvo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    // A plain file takes the place of the leftover socket, so acquire() must succeed although the
    // path is occupied.
    QFile socket(runtime.path() + "/HD_CORVO.raise");
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    InstanceGuard guard;
    EXPECT_TRUE(guard.acquire());
}

// Tests register themselves before main() starts, so the one defined below it runs as well.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// At its default size the transfer window shows every caption whole.
TEST(HdCorvoDialog, EveryCaptionShowsWholeAtTheDefaultSize)
{
    Dialog d;
    d.dialog->show();
    // Lets the layout settle, since captions are measured against the real sizes of their widgets.
    QCoreApplication::processEvents();
    SaveShot(d.dialog.get(), QStringLiteral("HDCorvo.png"));
    // Goes through all child widgets at any depth, so a newly added control is covered without
    // touching this test. An empty result means that nothing of the caption is cut off.
    for (QWidget *child : d.dialog->findChildren<QWidget *>())
        EXPECT_EQ(captionfit::Cut(d.dialog.get(), child), "")
            << child->objectName().toStdString() << ": \"" << captionfit::Caption(child).toStdString() << "\"";
}
