// The backup page against the simulated Velmar recorder: connect, recorded days, range, channels, target,
// Start, progress and the report; refusals and the page shown again before Start.
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/search/BackupChannelRules.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QTimeTable.h"
#include "client/tabs/WidgetTabBackup.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class BackupPage : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVelmarClient();
        // Two whole minutes of today's first hours (the dialog opens on the latest recorded day), picked in the
        // range dialog as the operator would.
        day = QDateTime::currentDateTimeUtc().date();
        WidgetTabBackup::TimeDialogRunner() = [this](DialogSelectBackupTime &dialog) {
            dialog.OnBackupTimeTableEvent(3, 60);
            dialog.OnBackupTimeTableEvent(4, 61);
            return int(QDialog::Accepted);
        };
        QFile player(QDir(tools.path()).filePath("TessarPlayer"));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly));
        player.write("#!/bin/sh\n");
    }
    void TearDown() override
    {
        page.reset();
        WidgetTabBackup::TimeDialogRunner() = nullptr;
    }

    bool open(const QStringList &simArgs)
    {
        if (!sim->start(QStringList {"--channels", "4", "--fps", "10", "--size", "352x240"} + simArgs, "secret1"))
            return false;
        DEVICEINFO d;
        d.wDeviceID = 2;
        d.btModel = 8;
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("Front"));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = sim->port();
        TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("secret1"));
        devices = {DEVICEINFO {}, DEVICEINFO {}, d};
        page = std::make_unique<WidgetTabBackup>();
        page->openFolder = [this](const QUrl &url) { opened.append(url); };
        page->playerSource = [this] { return QDir(tools.path()).filePath("TessarPlayer"); };
        page->InitTabBackupWidget(QStringLiteral("Backup"), target.path(), &devices, -1, -1);
        page->SetPermissionRemoteBackup(true);
        page->show();
        page->on_pushButton_Connect_clicked();
        return true;
    }

    bool ready()
    {
        // The latest day's table has arrived in the range dialog too.
        return TestLoop::waitFor([&] {
            return page->ConnectionState() == 2 && page->ChannelBox(0)->isEnabled()
                   && page->TimeDialog()->TimeTable()->GetRecordKind(0, 1, 0) > 0;
        }, 15000);
    }

    std::unique_ptr<RecSimProcess> sim = std::make_unique<RecSimProcess>();
    QTemporaryDir target, tools;
    QList<DEVICEINFO> devices;
    std::unique_ptr<WidgetTabBackup> page;
    QList<QUrl> opened;
    QDate day;
};

} // namespace

TEST_F(BackupPage, LocalBackupOfTheChosenRangeCompletesWithThePlayerBesideIt)
{
    ScriptedMessages messages({{2, false}});
    ASSERT_TRUE(open({}));
    ASSERT_TRUE(ready());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(page->ChannelBox(i)->isEnabled(), i < 4) << i;
    page->on_pushButton_SearchStartTime_clicked();
    const QString stamp = day.toString("yyyyMMdd") + "_0100";
    EXPECT_EQ(page->TargetText(), target.path() + "/Front/" + stamp + ".vqb");
    EXPECT_EQ(page->RangeText(), day.toString("yyyy-MM-dd") + " 01:00 ~ " + day.toString("yyyy-MM-dd") + " 01:01");
    EXPECT_EQ(page->RangeStart().btSecond, 0);
    EXPECT_EQ(page->RangeEnd().btSecond, 59);
    // Channels 1 and 2 only.
    page->ChannelBox(2)->setChecked(false);
    page->ChannelBox(3)->setChecked(false);
    page->on_checkBox_SelectChannel(false);
    page->on_pushButton_Start_clicked();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    EXPECT_EQ(page->ChannelMask(), 0b11u);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 60000));
    EXPECT_EQ(messages.shown()[0].message, "Completed Local Backup \n\n" + target.path() + "/Front/" + stamp + ".vqb");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(opened[0].toLocalFile()), QDir(target.path()));
    EXPECT_TRUE(QFileInfo(target.path() + "/Front/TessarPlayer").isExecutable());
    EXPECT_FALSE(QDir(target.path() + "/Front").entryList({stamp + "*"}).isEmpty());
    EXPECT_FALSE(page->IsBackupRunning());
    if (const QString shots = qEnvironmentVariable("TESSAR_SCREENSHOT_DIR"); !shots.isEmpty())
        page->grab().save(shots + QStringLiteral("/backup-page.png"));
    EXPECT_EQ(page->ConnectionState(), 0);
    EXPECT_EQ(page->Progress(), 0); // back to idle after the report
}

TEST_F(BackupPage, CancelIsReportedAsCancelled)
{
    ScriptedMessages messages;
    WidgetTabBackup::TimeDialogRunner() = [this](DialogSelectBackupTime &dialog) {
        dialog.OnBackupTimeTableEvent(3, 0);
        dialog.OnBackupTimeTableEvent(4, 4 * 60);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(open({"--split", "2048"}));
    ASSERT_TRUE(ready());
    page->on_pushButton_SearchStartTime_clicked();
    page->on_radioButton_BackupType_avi_clicked();
    EXPECT_TRUE(page->TargetText().endsWith(".avi"));
    page->findChild<QRadioButton *>("radioButton_BackupType_avi")->setChecked(true);
    page->on_pushButton_Start_clicked();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() >= 0 && !QDir(target.path() + "/Front").isEmpty(); }, 20000));
    page->on_pushButton_Cancel_clicked();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 30000));
    EXPECT_TRUE(messages.shown().last().message.startsWith("Backup cancelled")) << messages.messages().join('|').toStdString();
}

TEST_F(BackupPage, RefusalsAndTheReturnToThePage)
{
    {
        ScriptedMessages messages;
        ASSERT_TRUE(open({"--rights", "0x17"})); // no backup right
        ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 15000));
        EXPECT_EQ(messages.shown()[0].message, "You do not have the authority of the device user.");
        EXPECT_TRUE(TestLoop::waitFor([&] { return page->ConnectionState() == 0; }));
    }
    page.reset();
    sim = std::make_unique<RecSimProcess>();
    {
        ScriptedMessages messages;
        ASSERT_TRUE(open({}));
        ASSERT_TRUE(ready());
        // Showing the page again before Start drops the connection.
        page->hide();
        page->show();
        EXPECT_TRUE(TestLoop::waitFor([&] { return page->ConnectionState() == 0; }));
        EXPECT_FALSE(page->ChannelBox(0)->isEnabled());
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}

TEST(BackupChannels, BoxesFollowCountAndMask)
{
    BackupChannelRules::Boxes b = BackupChannelRules::ForRecorder(4, 0b1011);
    const bool enabled[16] = {true, true, false, true};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(b.enabled[std::size_t(i)], enabled[i]) << i;
        EXPECT_EQ(b.checked[std::size_t(i)], enabled[i]) << i;
    }
    EXPECT_TRUE(BackupChannelRules::SelectAllState(b, 4));
    b.checked[1] = false;
    EXPECT_FALSE(BackupChannelRules::SelectAllState(b, 4));
    BackupChannelRules::ApplySelectAll(b, 4, true);
    EXPECT_FALSE(b.checked[2]); // disabled boxes keep their state
    EXPECT_TRUE(BackupChannelRules::SelectAllState(b, 4));
    EXPECT_EQ(BackupChannelRules::Mask(b), 0b1011u);
    EXPECT_TRUE(BackupChannelRules::SelectAllState(BackupChannelRules::ForRecorder(0, 0), 0));
    EXPECT_EQ(BackupChannelRules::Mask(BackupChannelRules::ForRecorder(40, 0xFFFFFFFF)), 0xFFFFu);
}
