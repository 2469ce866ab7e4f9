// The main window shows the tutorial after each added device while its option is on, and the tutorial's
// result switches the option.
#include "client/app/MainWindow.h"
#include "client/devices/DialogRunner.h"
#include "client/logs/DialogTutorial.h"
#include "client/net/ModelType.h"
#include "client/net/TextField.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// New settings (tutorial on), one empty group, no tabs; nothing reaches a file.
app::ListFileIo memoryFiles()
{
    app::ListFileIo io;
    io.loadSystemSetup = [](SYSTEMSETUPINFO &, QList<USERINFO> &) { return true; };
    io.loadDeviceList = [](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("Default"));
        lists.setGroupInfo(g);
        return true;
    };
    io.loadTabs = [](QList<VMTabInfo> &, const DeviceGroupLists &, const QString &) { return true; };
    io.saveTabs = [](const QList<VMTabInfo> &) { return true; };
    io.saveDeviceList = [](const DeviceGroupLists &) { return true; };
    io.saveSystemSetup = [](SYSTEMSETUPINFO &, const QList<USERINFO> &) { return true; };
    io.deviceText = [](const QByteArray &) { return QByteArray(); };
    return io;
}

} // namespace

TEST(TutorialOption, FollowsTheTutorialsResultAfterEachAddedDevice)
{
    // The operator closes it unticked, then ticked.
    struct Shown { DialogTutorial *dialog; bool boxBefore; };
    QList<Shown> shown;
    const QList<bool> ticks = {false, true};
    DialogRunner<DialogTutorial> run([&](DialogTutorial &d) {
        auto *box = d.findChild<QCheckBox *>(QStringLiteral("checkBox_displayCheck"));
        shown.append({&d, box->isChecked()});
        box->setChecked(ticks.value(shown.size() - 1, true));
        d.findChild<QPushButton *>(QStringLiteral("pushButton_close"))->click();
        return d.result();
    });
    MainWindow window(nullptr, memoryFiles());
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(window.SystemSetupInfo().flag(SYSTEMSETUPINFO::DisplayTutorial));

    int next = 0;
    auto add = [&] {
        const quint16 id = quint16(next++);
        window.OnDeviceInfoAdd(0, id, QStringLiteral("Recorder %1").arg(id), DEVICE_SERIES_VELMAR,
                                QStringLiteral("127.0.0.1"), 1, 2, QStringLiteral("ADMIN"), QString(), 0, 0xF, 0);
        // Queued: the add returns before the tutorial runs.
        const qsizetype before = shown.size();
        QCoreApplication::processEvents();
        return shown.size() - before;
    };

    EXPECT_EQ(add(), 1);
    EXPECT_TRUE(window.SystemSetupInfo().flag(SYSTEMSETUPINFO::DisplayTutorial));
    EXPECT_EQ(add(), 1);
    EXPECT_FALSE(window.SystemSetupInfo().flag(SYSTEMSETUPINFO::DisplayTutorial));
    // Off: the next device shows nothing.
    EXPECT_EQ(add(), 0);
    ASSERT_EQ(shown.size(), 2);
    // One dialog, kept with the window, its box as the operator left it.
    EXPECT_EQ(shown[0].dialog, shown[1].dialog);
    EXPECT_EQ(shown[1].dialog->parent(), &window);
    EXPECT_FALSE(shown[1].boxBefore);
    EXPECT_EQ(window.findChildren<DialogTutorial *>().size(), 1);
}
