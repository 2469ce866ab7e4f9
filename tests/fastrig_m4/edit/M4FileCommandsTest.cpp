/*
 * Runs the Save and Open menu commands with recorded answers in place of dialogs and message
 * boxes. Save goes from the page commit through the file choice to the written file and its
 * message; Open replaces the settings only when the chosen file is accepted, then shows them
 * again. Real files in a temporary folder are used, so sizes, permissions and unreadable paths are
 * tested as well.
 */
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/edit/M4FileCommands.h"
#include "tests/tools/FifoRelease.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The file commands with every hook recorded.
struct Rig
{
    // The hooks capture `this`, so a Rig must stay where it was built. `commands` is the last
    // member: the answers and lists the hooks use exist before it and outlive it.
    explicit Rig(M4Settings &s) : commands(s, hooks()) {}

    // The hooks read the fields when they are called, so a test can change the path or the commit
    // answer between two commands.
    M4FileCommands::Hooks hooks()
    {
        M4FileCommands::Hooks h;
        h.commit = [this] { return commitAnswer; };
        h.focusFirstPage = [this] { ++focused; };
        // Puts the number into the text, so a check can tell which message or title was asked for.
        h.text = [](int id) { return QStringLiteral("text %1").arg(id); };
        h.chooseFile = [this](bool save, const QString &title, const QString &filter) {
            titles << title;
            filters << filter;
            saves << save;
            // An empty path stands for a cancelled dialog.
            return path;
        };
        h.message = [this](const QString &text, const QString &) { messages << text; };
        // Takes the loading flag at the very moment of showing, as it is cleared again by the time
        // the command returns.
        h.showOpened = [this] { loadingWhileShown = commands.FileLoading(); ++shown; };
        return h;
    }

    bool commitAnswer = true;
    int focused = 0;
    int shown = 0;
    bool loadingWhileShown = false;
    QString path;
    QStringList titles, filters, messages;
    QList<bool> saves;
    M4FileCommands commands;
};

TEST(M4FileCommands, SaveWritesTheWholeFileThenReports)
{
    QTemporaryDir dir;
    M4Settings s = defaultM4(4);
    Rig rig(s);
    rig.path = dir.filePath(QStringLiteral("a.zvx"));

    rig.commitAnswer = false; // a refused page: no dialog, no file
    rig.commands.Menu_Save_Click();
    EXPECT_TRUE(rig.titles.isEmpty());
    EXPECT_FALSE(QFile::exists(rig.path));

    rig.commitAnswer = true;
    rig.commands.Menu_Save_Click();
    EXPECT_EQ(rig.titles, QStringList {QStringLiteral("text 268")});
    EXPECT_EQ(rig.filters.value(0), QStringLiteral("Fastrig_M4 File (*.zvx)"));
    // Still one after two Save commands: the refused one did not move the focus.
    EXPECT_EQ(rig.focused, 1);
    EXPECT_EQ(QFileInfo(rig.path).size(), 1728);
    // The saved file can be read by its owner and written by nobody, which is why a second save
    // cannot simply open it for writing.
    EXPECT_EQ(std::filesystem::status(rig.path.toStdString()).permissions(), std::filesystem::perms::owner_read);
    EXPECT_EQ(rig.messages, QStringList {QStringLiteral("text 265")});
    // Saving again over the read-only file replaces it.
    rig.commands.Menu_Save_Click();
    EXPECT_EQ(rig.messages.size(), 2);

    // A folder that cannot hold the file: a failure message, never 265.
    rig.path = dir.filePath(QStringLiteral("missing/b.zvx"));
    rig.commands.Menu_Save_Click();
    ASSERT_EQ(rig.messages.size(), 3);
    EXPECT_NE(rig.messages.last(), QStringLiteral("text 265"));
}

TEST(M4FileCommands, OpenSwitchesVariantOrChangesNothing)
{
    QTemporaryDir dir;
    // Differs from the open settings in both channel count and video type, so a switch of either
    // is visible.
    M4Settings eight = defaultM4(8, 1);
    eight.camera().SetCameraName(0, QStringLiteral("Eight"));
    const QString eightPath = dir.filePath(QStringLiteral("eight.zvx"));
    ASSERT_EQ(M4SettingsFile::Save(eightPath, eight).status, M4SettingsFile::Status::Ok);

    M4Settings s = defaultM4(16);
    s.camera().SetCameraName(0, QStringLiteral("Sixteen"));
    const M4Settings before = s;
    Rig rig(s);

    // Code 6: 274, nothing changed, nothing shown again.
    QByteArray bad = M4SettingsFile::Serialize(eight);
    // The first byte holds the code that selects the variant, and 6 is not accepted.
    bad[0] = 6;
    rig.path = dir.filePath(QStringLiteral("bad.zvx"));
    QFile f(rig.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    // Closing writes out the buffered bytes before the command reads the file.
    f.close();
    rig.commands.Menu_Open_Click();
    EXPECT_EQ(rig.titles, QStringList {QStringLiteral("text 267")});
    EXPECT_EQ(rig.messages, QStringList {QStringLiteral("text 274")});
    EXPECT_EQ(rig.shown, 0);
    EXPECT_EQ(s.channels(), 16);
    EXPECT_EQ(s.videoType(), 0);
    EXPECT_EQ(M4SettingsFile::Serialize(s), M4SettingsFile::Serialize(before));

    // An 8-channel PAL file: the variant switches, the 16-channel records stay for later.
    rig.path = eightPath;
    // Opening must leave the file's permissions as the save set them.
    const auto permissions = QFile::permissions(eightPath);
    rig.commands.Menu_Open_Click();
    EXPECT_EQ(rig.shown, 1);
    // The flag is up while the new settings are shown and down afterwards, so code that runs
    // during the showing can tell it from a user's choice.
    EXPECT_TRUE(rig.loadingWhileShown);
    EXPECT_FALSE(rig.commands.FileLoading());
    EXPECT_EQ(s.channels(), 8);
    EXPECT_EQ(s.videoType(), 1);
    EXPECT_EQ(s.camera().Title(0), QStringLiteral("Eight"));
    // Each channel count has its own records, so those of the variant left behind are not
    // overwritten.
    EXPECT_EQ(s.cameraOf(16).Title(0), QStringLiteral("Sixteen"));
    EXPECT_EQ(QFile::permissions(eightPath), permissions);

    // A FIFO chosen (or typed) as the file: told at once, nothing changes (the window waited on it for ever).
    {
        FifoRelease fifo(dir.filePath(QStringLiteral("fifo.zvx")));
        ASSERT_TRUE(fifo.made());
        rig.path = dir.filePath(QStringLiteral("fifo.zvx"));
        rig.commands.Menu_Open_Click();
        // The helper reports whether it had to free a reader stuck on the FIFO; a command that
        // refuses the file at once gives it no cause.
        EXPECT_FALSE(fifo.released()) << "the window waited on the FIFO";
        EXPECT_EQ(rig.messages.last().toStdString(), "The settings file could not be read: not a regular file");
        EXPECT_EQ(rig.shown, 1);
        EXPECT_EQ(s.channels(), 8);
        // Removed so that the count after the cancel below is again just the earlier 274.
        rig.messages.removeLast();
    }

    // Cancel: nothing at all.
    rig.path.clear();
    rig.commands.Menu_Open_Click();
    EXPECT_EQ(rig.shown, 1);
    EXPECT_EQ(rig.messages.size(), 1);
}

} // namespace
