/*
 * Checks how the panel state takes in what a host hands it: an ini file, a model number, name
 * lists and binary blocks. LoadConfig copies the ini to TEMP.ini in the work folder, and the tests
 * read the state's fields or that copy afterwards. The tests make their own temporary folders, so
 * they don't affect one another.
 */
#include "corvo_hd/panel/ConfigPanelState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corvo::ConfigPanelState;

namespace {

struct Loaded
{
    // Must stay declared before the state, which takes its path on construction; the folder is
    // then also removed last.
    QTemporaryDir dir;
    ConfigPanelState state{dir.path()};

    bool load(const QByteArray &ini, int model, ConfigPanelState::LoadArguments args = {})
    {
        QFile f(dir.filePath(QStringLiteral("Default.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(ini);
        // Closing flushes the text to disk before LoadConfig opens the file by name.
        f.close();
        args.iniPath = f.fileName();
        args.model = model;
        return state.LoadConfig(args);
    }
};

} // namespace

TEST(PanelState, ModelArgumentAndCpuType)
{
    // 101 and 105 lose their hundred and set toolHosted, while exactly 100 stays as it is. CPUTYPE
    // is judged by its text, not its number: "0" gives no swap but "00" does.
    const struct {
        int model;
        QByteArray cpu;
        int toolHosted, modelCode, swap;
    } rows[] = {{100, "", 0, 100, 0}, {101, "CPUTYPE=0\n", 1, 1, 0}, {105, "CPUTYPE=00\n", 1, 5, 1},
                {2, "CPUTYPE=1\n", 0, 2, 1}};
    for (const auto &r : rows) {
        Loaded l;
        ASSERT_TRUE(l.load("[SYSINFO]\nmaxChan=4\n" + r.cpu, r.model));
        EXPECT_EQ(l.state.model.toolHosted, r.toolHosted) << r.model;
        EXPECT_EQ(l.state.model.modelCode, r.modelCode) << r.model;
        EXPECT_EQ(l.state.model.cpuTypeSwap, r.swap) << r.cpu.constData();
    }
}

TEST(PanelState, HostInputIsBounded)
{
    // The lists hold bare pointers into these arrays, so the texts must outlive each use of the
    // lists.
    std::vector<QByteArray> texts;
    for (int i = 0; i < 150; ++i)
        texts.push_back("name" + QByteArray::number(i));
    ConfigNameList many{};
    many.count = 150;
    for (int i = 0; i < 99; ++i)
        many.names[i] = texts[size_t(i)].constData();
    ConfigNameList empty{};
    const QByteArray longName(400, 'x');
    ConfigNameList one{};
    one.count = 1;
    one.names[0] = longName.constData();
    ConfigNameList negative{};
    negative.count = -5;

    // No list, or a length of 0, gives the one fallback name. A list that is there but has a count
    // of 0 or less gives no names, and a count of 150 is cut to 99.
    const struct {
        const ConfigNameList *list;
        int length;
        qsizetype size;
    } rows[] = {{nullptr, 400, 1}, {&many, 0, 1}, {&empty, 400, 0}, {&many, 400, 99}, {&negative, 400, 0},
                {&one, 400, 1}};
    for (const auto &r : rows)
        EXPECT_EQ(ConfigPanelState::CopyNameList(r.list, r.length, {QStringLiteral("NONE")}).size(), r.size);
    EXPECT_EQ(ConfigPanelState::CopyNameList(&one, 400, {}).first().size(), 259);

    Loaded l;
    const QByteArray block(300, '\x7f');
    ConfigPanelState::LoadArguments args;
    // The 300 bytes are cut to the field's 100. The negative length below copies nothing and
    // leaves the 208 bytes of storage information zero.
    args.dvrInfo = block.constData();
    args.dvrInfoLength = 300;
    args.storageInfo = block.constData();
    args.storageInfoLength = -1;
    // Only the languages are handed over, so the other lists must come from the built-in defaults.
    args.lists[1] = &many;
    args.listLengths[1] = 400;
    ASSERT_TRUE(l.load("", 101, args));
    EXPECT_EQ(l.state.dvrInfo, QByteArray(100, '\x7f'));
    EXPECT_EQ(l.state.storageInfo, QByteArray(208, '\0'));
    EXPECT_EQ(l.state.lists.languages.size(), 99);
    EXPECT_EQ(l.state.lists.timeZones.size(), 75);
    EXPECT_EQ(l.state.lists.ptzProtocols.size(), 17);
    EXPECT_EQ(l.state.lists.ptzProtocols.at(16), QStringLiteral("KT-318PLN"));
    EXPECT_EQ(l.state.lists.ddnsServers, QStringList{QStringLiteral("NONE")});
}

TEST(PanelState, LoadingTheWorkingCopyItselfCopiesNothing)
{
    Loaded l;
    ASSERT_TRUE(l.load("[SYSINFO]\nmaxChan=4\n", 101));
    const QString temp = l.state.workingCopy().tempIniPath();
    {
        // The inner scope closes the file, so the added line is on disk before the load. Copying
        // the ini again would lose it.
        QFile f(temp);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("[EDITED]\nkept=1\n");
    }
    ConfigPanelState::LoadArguments args;
    args.iniPath = temp;
    args.model = 101;
    ASSERT_TRUE(l.state.LoadConfig(args));
    QFile f(temp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("kept=1"));

    // A work folder that cannot hold the working copy fails the load.
    ConfigPanelState nowhere(l.dir.filePath(QStringLiteral("missing")));
    args.iniPath = l.dir.filePath(QStringLiteral("Default.ini"));
    EXPECT_FALSE(nowhere.LoadConfig(args));
}

// An install may link the defaults it ships beside the program: they are read through the link. A link in the
// work folder, which others may write to, is still refused.
TEST(PanelState, DefaultsBesideTheProgramAreReadThroughALinkButNotInTheWorkFolder)
{
    QTemporaryDir program, installed;
    const QString real = installed.filePath(QStringLiteral("Default.ini"));
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSINFO]\nmaxChan=4\n");
    }
    ASSERT_TRUE(QFile::link(real, program.filePath(QStringLiteral("Default.ini"))));
    Loaded beside;
    ConfigPanelState::LoadArguments args;
    args.iniPath = program.filePath(QStringLiteral("Default.ini"));
    args.model = 101;
    EXPECT_TRUE(beside.state.LoadConfig(args));
    QFile temp(beside.dir.filePath(QStringLiteral("TEMP.ini")));
    ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(temp.readAll().contains("maxChan=4"));

    Loaded work;
    // The same link now lies in the work folder itself: the load must fail before any TEMP.ini is
    // made.
    ASSERT_TRUE(QFile::link(real, work.dir.filePath(QStringLiteral("Default.ini"))));
    args.iniPath = work.dir.filePath(QStringLiteral("Default.ini"));
    EXPECT_FALSE(work.state.LoadConfig(args));
    EXPECT_FALSE(QFile::exists(work.dir.filePath(QStringLiteral("TEMP.ini"))));
}
