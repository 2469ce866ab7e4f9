/*
 * Checks the player's logic that needs neither screen nor sound: joining bracketed words into
 * paths, ordering files, choosing transport labels, buttons and layouts, and stepping through the
 * play list. The argument, label and layout tests run tables of inputs and expected results. The
 * ordering test needs real files, which it makes by rewriting one recorded block with other
 * sources and start times. The play list test carries its models through a sequence, so each
 * expectation there depends on the calls before it.
 */
#include "player/ArgvCollector.h"
#include "player/FileOrder.h"
#include "player/PlayListModel.h"
#include "player/TransportState.h"

#include "PlayerFixtures.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace playertest;

TEST(PlayerArgv, BracketedPathsAreRejoined)
{
    // A path runs from a word that begins with [ to one that ends with ], joined by single spaces.
    // The odd rows matter too: words outside brackets are dropped, an unclosed group gives
    // nothing, a second opening word inside a group yields no path at all, and inner brackets
    // vanish, so /a[1]/b.vqb becomes /a1/b.vqb.
    struct Case
    {
        QStringList words;
        QStringList paths;
    };
    const Case cases[] = {
        {{"[/media/My", "Backup/a.vqb]"}, {"/media/My Backup/a.vqb"}},
        {{"[/media/My", "long", "Backup/a.vqb]"}, {"/media/My long Backup/a.vqb"}},
        {{"[a,", "b,", "[c,", "d]"}, {}},
        {{"[x]"}, {"x"}},
        {{"x]"}, {}},
        {{"x"}, {}},
        {{"[/a/b.vqb]", "junk", "[/c", "d.vqb]"}, {"/a/b.vqb", "/c d.vqb"}},
        {{"[/unterminated", "path"}, {}},
        {{"[/a[1]/b.vqb]"}, {"/a1/b.vqb"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArgvCollector::Collect(c.words), c.paths) << c.words.join(' ').toStdString();
}

TEST(PlayerFiles, OrderedBySourceAndStartTime)
{
    QTemporaryDir dir;
    Recording r;
    r.channels = 1;
    r.frames = 10;
    const QString base = WriteRecording(dir.path(), r);
    ASSERT_FALSE(base.isEmpty());
    Block block;
    ASSERT_TRUE(ParseBlock(base, block));
    // A copy of the block as another backup's file starting at another time.
    auto make = [&](const QString &name, const QByteArray &source, quint32 start) {
        // The records stay as they are, and the default Rewrite keeps an index copy, which the
        // damage to d1 below needs. EXPECT_TRUE reports a failed write because ASSERT_TRUE can't
        // be used in a function that returns a value.
        Block b = block;
        b.header.sourceId = source;
        b.trailer.firstSeconds = start;
        const QString p = dir.filePath(name);
        EXPECT_TRUE(WriteFile(p, RewriteBlock(b, Rewrite{})));
        return p;
    };
    const QString t3 = make("t3.vqb", "S", 3), t1 = make("t1.vqb", "S", 1), t2 = make("t2.vqb", "S", 2);
    const QString a1 = make("a1.vqb", "A", 5), b1 = make("b1.vqb", "B", 1), a2 = make("a2.vqb", "A", 2);
    const QString e1 = make("e1.vqb", "E", 7), e2 = make("e2.vqb", "E", 7);
    const QString missing = dir.filePath("missing.vqb");
    // The order takes the source from the header and the time from the trailer: the index is left for the player
    // to read (and here to refuse) when it opens the file, so a file whose entries are damaged is ordered all the same.
    const QString d2 = make("d2.vqb", "D", 2), d1 = make("d1.vqb", "D", 1);
    {
        // The inner scope closes the file, and so flushes the change, before the ordering reads
        // it.
        QFile f(d1);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        // The trailer ends the file, and its field at 1724 holds the offset of the index copy; the
        // 72 bytes skipped next are that copy's head.
        const quint32 copyAt = qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - BACKUP_FILE_TRAILER::Size + 1724);
        ASSERT_TRUE(f.seek(copyAt + 72));
        ASSERT_EQ(f.write(QByteArray(16, '\0')), 16); // the first entry's marker and all
    }
    struct Case
    {
        QStringList in, out;
    };
    // In the second row the two A files trade the places that A already held, and B stays in the
    // middle. Equal times keep the given order, and the missing file keeps its place while the
    // others are sorted.
    const Case cases[] = {
        {{t3, t1, t2}, {t1, t2, t3}},
        {{a1, b1, a2}, {a2, b1, a1}},
        {{e2, e1}, {e2, e1}},
        {{missing, t2, t1}, {missing, t1, t2}},
        {{t1}, {t1}},
        {{d2, d1}, {d1, d2}},
    };
    for (const Case &c : cases) {
        QStringList list = c.in;
        FileOrder::OrderBySourceAndTime(list);
        EXPECT_EQ(list, c.out);
    }
}

TEST(PlayerTransport, ResultsSetLabelAndButtons)
{
    struct Case
    {
        int state, speed;
        const char *label;
        int forward, pause, backward; // -1: unchanged
    };
    // Speed 6 shows no factor and each step up doubles it: 7 is 2x, 10 is 16x, and 3 is 1/8x. The
    // rows with speeds 12 and 0 check that the label stops at 16x and 1/16x.
    const Case cases[] = {
        {6, 6, "> ", 1, 0, 0},       {6, 7, ">>  2x", 1, 0, 0},   {6, 10, ">> 16x", 1, 0, 0},
        {6, 12, ">> 16x", 1, 0, 0},  {5, 6, "< ", 0, 0, 1},       {5, 0, "<< 1/16x", 0, 0, 1},
        {5, 3, "<< 1/ 8x", 0, 0, 1}, {3, 6, "< |", -1, -1, -1},  {8, 9, "| >", -1, -1, -1},
        {1, 6, "| |", 0, 1, 0},      {1, 11, "| |", 0, 1, 0},
    };
    auto tri = [](const std::optional<bool> &b) { return b ? int(*b) : -1; };
    for (const Case &c : cases) {
        const TransportState::Controls got = TransportState::ForPlayState(c.state, c.speed);
        EXPECT_EQ(got.label, QString::fromLatin1(c.label)) << c.state << "/" << c.speed;
        EXPECT_EQ(tri(got.forward), c.forward) << c.state << "/" << c.speed;
        EXPECT_EQ(tri(got.pause), c.pause) << c.state << "/" << c.speed;
        EXPECT_EQ(tri(got.backward), c.backward) << c.state << "/" << c.speed;
    }
}

TEST(PlayerTransport, LayoutByChannelCount)
{
    struct Case
    {
        int channels, layout, code;
        bool enabled[4];
    };
    // The pairs 4 and 5, 9 and 10 test both sides of each limit; a count of zero gets the same
    // choice as ten or more.
    const Case cases[] = {
        {0, 3, 23, {true, true, true, true}},    {1, 1, 21, {true, true, false, false}},
        {4, 1, 21, {true, true, false, false}},  {5, 2, 22, {true, true, true, false}},
        {9, 2, 22, {true, true, true, false}},   {10, 3, 23, {true, true, true, true}},
        {16, 3, 23, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        const TransportState::LayoutChoice got = TransportState::ForChannelCount(c.channels);
        EXPECT_EQ(got.screenLayout, c.layout) << c.channels;
        EXPECT_EQ(got.code, c.code) << c.channels;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got.enabled[i], c.enabled[i]) << c.channels << " button " << i;
    }
}

TEST(PlayerTransport, MasksPageStepsSpeedsAndNames)
{
    // Layout 2 covers nine channels, so channel 9 opens the second page with bits 9 to 17, hence
    // 0x3FE00. Layout 4 has no channels to show.
    EXPECT_EQ(TransportState::ChannelMask(2, 9), 0x3FE00u);
    EXPECT_EQ(TransportState::ChannelMask(0, 5), 0x20u);
    EXPECT_EQ(TransportState::ChannelMask(1, 4), 0xF0u);
    EXPECT_EQ(TransportState::ChannelMask(3, 0), 0xFFFFu);
    EXPECT_EQ(TransportState::ChannelMask(4, 0), 0u);
    // A page is nine steps here: 50 goes to 59, while 90 + 9 and 5 - 9 stop at the bounds 95 and
    // 0.
    EXPECT_EQ(TransportState::PageStep(50, 0, 95, 3), 59);
    EXPECT_EQ(TransportState::PageStep(90, 0, 95, 3), 95);
    EXPECT_EQ(TransportState::PageStep(5, 0, 95, 4), 0);
    EXPECT_EQ(TransportState::PageStep(50, 0, 95, 1), std::nullopt);
    EXPECT_EQ(TransportState::SpeedText(TransportState::kFastestSpeed), "16x");
    EXPECT_EQ(TransportState::SpeedText(TransportState::kSlowestSpeed), "1/16x");
    EXPECT_EQ(TransportState::StillImageName(0, QDateTime(QDate(2017, 4, 6), QTime(3, 16, 31), Qt::UTC)),
              "[CH01]20170406_031631.jpg");
}

TEST(PlayerPlayList, NextFileAndRows)
{
    PlayListModel m;
    EXPECT_EQ(m.GetNextFile(), QString());
    m.SetFileList({"C:\\rec\\A.vqb", "/r/B.vqb", "/r/C.vqb"});
    EXPECT_EQ(m.Path(0), "C:/rec/A.vqb") << "stored with /";
    EXPECT_EQ(m.GetNextFile(), "/r/B.vqb") << "nothing playing";
    ASSERT_TRUE(m.SetPlayingFile("/r/C.vqb"));
    EXPECT_EQ(m.GetNextFile(), "C:/rec/A.vqb");
    ASSERT_TRUE(m.SetPlayingFile("/r/B.vqb"));
    EXPECT_EQ(m.GetNextFile(), "/r/C.vqb");
    EXPECT_FALSE(m.SetPlayingFile("/elsewhere.vqb"));
    EXPECT_EQ(m.PlayingPath(), "/r/B.vqb");
    EXPECT_EQ(m.Add({"/r/B.vqb", "/r/b.vqb"}), 1) << "same path skipped, other case added";
    // There are four rows now. The first can't move up nor the last down, which gives -1, while a
    // move that works returns the new row.
    EXPECT_EQ(m.MoveUp(0), -1);
    EXPECT_EQ(m.MoveDown(3), -1);
    EXPECT_EQ(m.MoveDown(0), 1);
    EXPECT_EQ(m.Path(1), "C:/rec/A.vqb");
    PlayListModel one;
    one.SetFileList({"/only.vqb"});
    EXPECT_EQ(one.GetNextFile(), "/only.vqb");

    // A refusal ends what played; the chain goes on after the refused entry and passes it from then on.
    PlayListModel chain;
    chain.SetFileList({"/a.vqb", "/b.vqb", "/c.vqb"});
    ASSERT_TRUE(chain.SetPlayingFile("/a.vqb"));
    ASSERT_TRUE(chain.SetRefused("/b.vqb", "damaged"));
    EXPECT_EQ(chain.PlayingPath(), QString());
    EXPECT_EQ(chain.GetNextFile(), "/c.vqb");
    ASSERT_TRUE(chain.SetPlayingFile("/c.vqb"));
    EXPECT_EQ(chain.GetNextFile(), "/a.vqb");
    ASSERT_TRUE(chain.SetPlayingFile("/a.vqb"));
    EXPECT_EQ(chain.GetNextFile(), "/c.vqb") << "the refused entry is passed";
    // With every entry refused, the search has to end instead of going round the list again.
    chain.SetRefused("/c.vqb", "damaged");
    chain.SetRefused("/a.vqb", "damaged");
    EXPECT_EQ(chain.GetNextFile(), QString()) << "nothing left to play";
}
