/*
 * Loads a damaged settings file and a damaged tab file several times and counts the copies kept
 * beside them. Each case supplies a function that does one start with a new file object, so the
 * test finds out whether an earlier copy is recognised from the folder alone. The damaged original
 * must stay as it is throughout.
 */
#include "SettingsTestSupport.h"

#include "client/settings/DeviceGroupLists.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/TabListFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace settings;
using namespace settingstest;

namespace {

TEST(ListFileChecks, ADamagedFileIsCopiedOncePerContent)
{
    // Each start loads the file once, a few seconds after the one before, as an operator starting again would.
    struct Case
    {
        const char *what;
        QString fileName;
        std::function<void(const ListFileStore &, const ListFilePrompts &)> start;
    };
    const Case cases[] = {
        {"settings", SystemSetupFile::kFileName,
         [](const ListFileStore &store, const ListFilePrompts &prompts) {
             SystemSetupFile::Options o;
             o.store = store;
             SYSTEMSETUPINFO info;
             QList<USERINFO> users;
             // Damaged settings end the load with Unreadable, while a damaged tab file still
             // counts as Loaded; both must keep a copy.
             EXPECT_EQ(SystemSetupFile(o).load(info, users, prompts), SystemSetupFile::LoadResult::Unreadable);
         }},
        {"tabs", TabListFile::kFileName,
         [](const ListFileStore &store, const ListFilePrompts &prompts) {
             QList<VMTabInfo> tabs;
             EXPECT_EQ(TabListFile({store, {}}).load(tabs, TabListFile::lookupIn(DeviceGroupLists()), {}, prompts),
                       TabListFile::LoadResult::Loaded);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString folder = tmp.path() + QStringLiteral("/Tessar/");
        QDir().mkpath(folder);
        QDateTime now = fixedClock();
        // Every call moves the time on by seven seconds, so copies named by time would not hide
        // each other by sharing a name. The lambda refers to now, which must therefore live as
        // long as the store.
        const ListFileStore store(folder, [&now] { return now = now.addSecs(7); });
        // The text breaks off inside a tag, so it is malformed for either loader and one text
        // serves both cases.
        const QByteArray damaged = "<SetupData version=\"2\"><TabList version=\"2\"><Users><User";
        writeAll(folder + c.fileName, damaged);

        RecordingPrompts answers;
        for (int start = 0; start < 3; ++start)
            c.start(store, answers.prompts());
        const QStringList copies = QDir(folder).entryList({QStringLiteral("*(Unreadable_*).xml")}, QDir::Files);
        ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
        EXPECT_EQ(readAll(folder + copies[0]), damaged);
        EXPECT_EQ(readAll(folder + c.fileName), damaged);
        // Every start still says where the copy is.
        ASSERT_EQ(answers.messages.size(), 3);
        for (const QString &message : answers.messages)
            EXPECT_TRUE(message.contains(copies[0])) << message.toStdString();

        // Damaged otherwise, it is another content and gets a copy of its own; the first stays as it was.
        const QByteArray other = damaged + "<more";
        // The longer content replaces the damaged file; two starts on it may add only one copy,
        // which makes two in all.
        writeAll(folder + c.fileName, other);
        c.start(store, answers.prompts());
        c.start(store, answers.prompts());
        QStringList afterwards = QDir(folder).entryList({QStringLiteral("*(Unreadable_*).xml")}, QDir::Files);
        ASSERT_EQ(afterwards.size(), 2) << afterwards.join(' ').toStdString();
        // Taking out the first copy leaves the new one at index 0, whatever order the folder lists
        // them in.
        afterwards.removeOne(copies[0]);
        EXPECT_EQ(readAll(folder + copies[0]), damaged);
        EXPECT_EQ(readAll(folder + afterwards[0]), other);
    }
}

} // namespace
