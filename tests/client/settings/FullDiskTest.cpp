/*
 * Checks that list files on disk survive a save that cannot complete, and that an empty file is
 * reported and left alone. The first test saves good files, repeats the saves with larger contents
 * under a FileSizeLimit, and then loads with new objects. The second puts an empty file under each
 * of the three names in turn and loads it. The fixture's functions return a new object over the
 * same folder at each call, so what a later object knows comes from the disk.
 */
#include "SettingsTestSupport.h"
#include "tests/tools/FileSizeLimit.h"

#include "client/net/TextField.h"
#include "client/settings/DeviceListFile.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/TabListFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace settings;
using namespace settingstest;

// A disk that fills up while the list files are saved: the save fails and says so, and the old file, whole,
// is what the next start reads.

namespace {

struct FullDiskTest : ::testing::Test
{
    // Declared first because the initialiser of folder below uses its path.
    QTemporaryDir tmp;
    QString folder = tmp.path() + QStringLiteral("/Tessar/");
    RecordingPrompts answers;

    SystemSetupFile systemFile()
    {
        return SystemSetupFile({ListFileStore(folder, fixedClock), {}, {}, "482957", {}});
    }
    DeviceListFile deviceFile() { return DeviceListFile({ListFileStore(folder, fixedClock), [] { return 1u; }}); }
};

// Builds one group with devices 0 to count - 1. A larger count gives a longer file with other
// contents, so the test can tell a save that went through from one that failed.
DeviceGroupLists siteWithDevices(int count)
{
    DeviceGroupLists lists;
    GROUPINFO g{};
    TextField::Set(g.szGroupName, sizeof g.szGroupName, QStringLiteral("Site"));
    // The group has to be added first, since the devices below go into group 0.
    lists.addGroupInfo(g);
    for (int i = 0; i < count; ++i) {
        DEVICEINFO d{};
        d.wDeviceID = quint16(i);
        d.btModel = DEVICE_SERIES_VELMAR;
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("Gate %1").arg(i));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("10.0.0.%1").arg(i));
        lists.addDeviceInfo(0, d, 1);
    }
    return lists;
}

TEST_F(FullDiskTest, SaveThatCannotCompleteFailsLoudlyAndTheOldFileLoads)
{
    SystemSetupFile system = systemFile();
    SYSTEMSETUPINFO info;
    QList<USERINFO> users;
    // Nothing is on disk yet, and the load still succeeds; it supplies the settings and accounts
    // that the first save writes.
    ASSERT_EQ(system.load(info, users, answers.prompts()), SystemSetupFile::LoadResult::Loaded);
    USERINFO op;
    op.ID = 2;
    op.setName("operator");
    ASSERT_TRUE(UserAccounts().setPassword(op, "secret"));
    users << op;
    ASSERT_TRUE(system.save(info, users));
    DeviceListFile devices = deviceFile();
    ASSERT_TRUE(devices.save(siteWithDevices(2), answers.prompts()));
    const QString systemPath = folder + SystemSetupFile::kFileName;
    const QString devicePath = folder + DeviceListFile::kFileName;
    // These copies are taken after the good saves and before the limit, so they are what the
    // failed saves must leave behind.
    const QByteArray systemBefore = readAll(systemPath);
    const QByteArray devicesBefore = readAll(devicePath);
    const QStringList filesBefore = filesIn(folder);

    {
        // Room for the start of each file only.
        FileSizeLimit full(256);
        // The doubled user list, like the six devices below, differs from what is on disk. If
        // either save went through, the comparison of bytes after the block would show it.
        EXPECT_FALSE(system.save(info, users + users));
        // The error text has to name the file, so that the user can tell which save failed.
        EXPECT_TRUE(system.errorString().contains(SystemSetupFile::kFileName)) << system.errorString().toStdString();
        EXPECT_FALSE(devices.save(siteWithDevices(6), answers.prompts()));
        EXPECT_TRUE(devices.errorString().contains(DeviceListFile::kFileName)) << devices.errorString().toStdString();
    }
    EXPECT_EQ(readAll(systemPath), systemBefore);
    EXPECT_EQ(readAll(devicePath), devicesBefore);
    // The name list also catches a temporary file that a failed save did not remove.
    EXPECT_EQ(filesIn(folder), filesBefore) << "no partial file left behind";

    SYSTEMSETUPINFO again;
    QList<USERINFO> loadedUsers;
    // A new object has no memory of the failed save, so it stands for the next start of the
    // program.
    ASSERT_EQ(systemFile().load(again, loadedUsers, answers.prompts()), SystemSetupFile::LoadResult::Loaded);
    // The account added by hand is there and the list is not doubled, so the contents come from
    // the first save.
    EXPECT_EQ(loadedUsers, users);
    DeviceGroupLists lists;
    ASSERT_EQ(deviceFile().load(lists, answers.prompts()), DeviceListFile::LoadResult::Loaded);
    EXPECT_EQ(lists.findDeviceIdByName("Gate 1"), 1);
    // The failed saves above gave their reasons only through errorString(), and the loads found
    // nothing to report.
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('|').toStdString();
}

// What an interrupted save of an older version left: an empty file. It is not a first start: nothing takes
// the default accounts, group or tabs for good, and nothing is written over the file.
TEST_F(FullDiskTest, EmptyFileIsToldAndNeverReplaced)
{
    struct Case
    {
        QString file;
        std::function<bool()> loadAndSave; // whether the load let start-up go on
    };
    const Case cases[] = {
        {SystemSetupFile::kFileName,
         [&] {
             SystemSetupFile f = systemFile();
             SYSTEMSETUPINFO info;
             QList<USERINFO> users;
             const bool loaded = f.load(info, users, answers.prompts()) == SystemSetupFile::LoadResult::Loaded;
             // An empty list keeps the default account from being used in place of accounts the
             // file may once have held.
             EXPECT_TRUE(users.isEmpty()) << "no default ADMIN account";
             return loaded;
         }},
        {DeviceListFile::kFileName,
         [&] {
             DeviceListFile f = deviceFile();
             DeviceGroupLists lists;
             const bool loaded = f.load(lists, answers.prompts()) == DeviceListFile::LoadResult::Loaded;
             // The object that loaded the empty file must refuse to save, even though the load let
             // start-up go on with default lists.
             EXPECT_FALSE(f.save(lists, answers.prompts()));
             return loaded;
         }},
        {TabListFile::kFileName,
         [&] {
             TabListFile f({ListFileStore(folder, fixedClock), {}});
             QList<VMTabInfo> tabs;
             const bool loaded = f.load(tabs, {}, folder, answers.prompts()) == TabListFile::LoadResult::Loaded;
             EXPECT_FALSE(f.save(tabs, answers.prompts()));
             return loaded;
         }},
    };
    for (const Case &c : cases) {
        answers.messages.clear();
        // Removes what the case before left, so that the listing below can be compared with a
        // single name.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        writeAll(folder + c.file, {});
        const bool goesOn = c.loadAndSave();
        // Only the settings file stops start-up when it is empty; the device and tab lists go on
        // with defaults.
        EXPECT_EQ(goesOn, c.file != SystemSetupFile::kFileName) << c.file.toStdString();
        // No copy is made of an empty file, and no temporary file remains.
        EXPECT_EQ(filesIn(folder), QStringList{c.file}) << c.file.toStdString();
        EXPECT_EQ(readAll(folder + c.file), QByteArray()) << c.file.toStdString();
        // This must be an ASSERT, because the next check reads messages[0].
        ASSERT_FALSE(answers.messages.isEmpty()) << c.file.toStdString();
        EXPECT_TRUE(answers.messages[0].contains(c.file) && answers.messages[0].contains("empty"))
            << answers.messages[0].toStdString();
    }
}

} // namespace
