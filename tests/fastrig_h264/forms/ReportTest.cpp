/*
 * Checks the settings report at three stages: the lines, their conversion for a language, and the
 * encoded file. The file is saved through the menu and compared with a stored one by external
 * tools. The other tests mostly build lines straight from the window's settings, which they may
 * change in memory first.
 */
#include "tests/fastrig_h264/forms/H264Window.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_h264/forms/SettingsReport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QAction>

#include <gtest/gtest.h>

namespace {

// The report language is given apart from the window's, so one English window serves for Japanese
// and unknown languages too. Settings are read at the call, so changes have to be made before it.
QStringList reportLines(Window &w, int languageId, bool loaded = false)
{
    const SettingsReport::Input in {w.main->Settings(), w.main->Lists(), languageId, loaded};
    return SettingsReport::Lines(in);
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts the lines from below the heading to the first empty one. value() gives an empty string
// past the end, which also stops the loop there, and a missing heading gives 0.
int zoneRows(const QStringList &lines)
{
    const int at = int(lines.indexOf(QStringLiteral("\t\t------Detection Zone------")));
    int rows = 0;
    while (at >= 0 && !lines.value(at + 1 + rows).isEmpty())
        ++rows;
    return rows;
}

// The whole report of a 4-channel recorder's defaults in English through the menu, against a file read by a
// person: UTF-16 with CRLF as `file` and `iconv` see it.
TEST(FastrigH264Report, EnglishDefaultsMatchTheGoldenFile)
{
    Window w(12, 0);
    MessageScript script;
    w.chosen = w.dir.filePath("report"); // no suffix typed: ".txt" is added
    w.main->findChild<QAction *>(QStringLiteral("Menu_Save_txt"))->trigger();
    EXPECT_EQ(w.lastFilter, QStringLiteral("text File (*.txt)"));
    EXPECT_EQ(script.texts(), QStringList {w.text(265)});
    const QString path = w.dir.filePath("report.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark of little-endian UTF-16.
    EXPECT_EQ(f.read(2), QByteArray("\xFF\xFE", 2));
    const QString kind = run(QStringLiteral("file"), {path});
    EXPECT_TRUE(kind.contains(QStringLiteral("UTF-16")) && kind.contains(QStringLiteral("CRLF"))) << kind.toStdString();

    const QString utf8 = w.dir.filePath("report.utf8");
    // Naming the byte order makes iconv keep the mark, which becomes three bytes in UTF-8; tail
    // starts at the fourth and so drops it. The carriage returns stay, so the golden file needs
    // them as well.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), {"-c", QStringLiteral("iconv -f UTF-16LE -t UTF-8 '%1' | tail -c +4 > '%2'").arg(path, utf8)}), 0);
    const QString golden = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/tests/fastrig_h264/forms/data/report-4ch-ntsc-english.txt");
    // diff prints nothing when the files are equal.
    const QString diff = run(QStringLiteral("diff"), {golden, utf8});
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

TEST(FastrigH264Report, NarrowColumnsAndFullWidthForJapanese)
{
    Window w(12, 0);
    const QStringList lines = reportLines(w, 1041);
    // Channel 7, name and covert 12 wide; the label column 22.
    EXPECT_EQ(lines[5], QStringLiteral("\tChannelCamera Name Covert      ")); // a caption as wide as its column
    EXPECT_EQ(lines[6], QStringLiteral("\tCH 1   CH-01       OFF         "));
    const int spot = int(lines.indexOf(QRegularExpression(QStringLiteral("^\tSPOT.*"))));
    ASSERT_GE(spot, 0);
    EXPECT_EQ(lines[spot].mid(1, 22), QStringLiteral("SPOT").leftJustified(22));
    // After the tab at index 0 the label fills 1 to 22, so the next column starts at 23.
    EXPECT_NE(lines[spot].at(23), QLatin1Char(' '));
    // The reverse-control heading spans 28 in the PTZ heading.
    const int ptz = int(lines.indexOf(QRegularExpression(QStringLiteral("^\tChannelModel No\\..*")))) ;
    ASSERT_GE(ptz, 0);
    // The offset is 32: the tab, the channel column of 7 and two columns of 12.
    EXPECT_EQ(lines[ptz].mid(1 + 7 + 12 + 12, 28), QStringLiteral("Reverse Control").leftJustified(28));
    // The user table's last column is 17 wide.
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral(".*Network Access   $"))));

    const QString wide = SettingsReport::ConvertLineForLanguage(QStringLiteral("\tCH 1~"), 1041);
    // The tab stays as it is, the blank becomes U+3000, and the other characters move up by
    // 0xFEE0, as "C" from 0x43 to 0xFF23.
    EXPECT_EQ(wide, QString::fromUtf16(u"\t\uFF23\uFF28\u3000\uFF11\uFF5E"));
    const QByteArray bytes = SettingsReport::Encode({QStringLiteral("\tA"), QString()}, 1041);
    // Byte order mark, tab, wide "A" and CRLF, then a second CRLF: an empty line gets its line end
    // too.
    EXPECT_EQ(bytes, QByteArray::fromHex("FFFE090021FF0D000A000D000A00"));
    // English keeps the line; a language without a row keeps it too instead of writing an empty line.
    EXPECT_EQ(SettingsReport::ConvertLineForLanguage(QStringLiteral("CH 1"), 1033), QStringLiteral("CH 1"));
    EXPECT_EQ(SettingsReport::ConvertLineForLanguage(QStringLiteral("CH 1"), 4242), QStringLiteral("CH 1"));
    // Without a row no column is padded.
    EXPECT_EQ(reportLines(w, 4242)[6], QStringLiteral("\tCH 1CH-01OFF"));
}

TEST(FastrigH264Report, ZoneRowsScheduleBlocksAndRecordLayouts)
{
    Window pal(12, 1);
    const QStringList palLines = reportLines(pal, 1033);
    EXPECT_EQ(palLines[1], QStringLiteral("<< Video Type : PAL >>"));
    // The zone has 18 rows in PAL and 15 in NTSC.
    EXPECT_EQ(zoneRows(palLines), 18);
    Window w(12, 0);
    EXPECT_EQ(zoneRows(reportLines(w, 1033)), 15);

    // A reference into the window's own settings, so the next reportLines call sees the changes.
    RecordSection &rec = w.main->Settings().record;
    // Channels count from 0 here and from 1 in the report, so ChannelAt(1) is "CH - 2". Mode 6
    // gives a channel its schedule block. ChannelAt(4) is the ALL entry after the four channels.
    rec.SetU8(rec.ChannelAt(1) + RecordSection::RecordMode, 6);
    rec.SetU8(rec.ChannelAt(3) + RecordSection::RecordMode, 6);
    rec.SetU8(rec.ScheduleAt(1, 5, 18), 2); // Friday 18:00 MOTION
    rec.SetU8(rec.ScheduleAt(1, 0, 0), 9);  // no list entry: its number
    rec.SetU8(rec.ChannelAt(4) + RecordSection::RecordMode, 1);
    QStringList lines = reportLines(w, 1033);
    const QString rule(62, QLatin1Char('-'));
    int block = int(lines.indexOf(QStringLiteral("\t\t") + rule + QStringLiteral("CH - 2") + rule));
    ASSERT_GE(block, 0);
    EXPECT_TRUE(lines[block - 1].startsWith(QStringLiteral("\tCH 2      ")));
    EXPECT_EQ(lines[block + 1], QStringLiteral("\t\t") + QString(15, ' ') + QStringLiteral("SUN            MON            TUE            WED            THU            FRI            SAT            "));
    EXPECT_TRUE(lines[block + 2].startsWith(QStringLiteral("\t\t00 ~ 01 |      9              ")));
    // Hour 0 stands at block + 2, so 18:00 is 18 lines further. Friday is day 5: skip two tabs,
    // then six columns of 15, which are the hour label and Sunday to Thursday.
    EXPECT_EQ(lines[block + 2 + 18].mid(2 + 15 * 6, 15), QStringLiteral("MOTION         "));
    EXPECT_TRUE(lines[block + 2 + 23].startsWith(QStringLiteral("\t\t23 ~ 24 | ")));
    // The hours 0 to 23 fill block + 2 to block + 25; an empty line closes the block.
    EXPECT_TRUE(lines[block + 26].isEmpty());
    EXPECT_TRUE(lines[block + 27].startsWith(QStringLiteral("\tChannel        Quality")));  // channel heading 15 wide
    // The last channel's block has no heading after it.
    block = int(lines.indexOf(QStringLiteral("\t\t") + rule + QStringLiteral("CH - 4") + rule));
    ASSERT_GE(block, 0);
    EXPECT_TRUE(lines[block + 26].isEmpty());
    EXPECT_EQ(lines[block + 27], QStringLiteral("<< Event Setup >>"));

    // CONT.+EVENT for ALL: six columns, no blocks.
    rec.SetU8(rec.ChannelAt(4) + RecordSection::RecordMode, 5);
    lines = reportLines(w, 1033);
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("CH - 2")));
    const int heading = int(lines.indexOf(QRegularExpression(QStringLiteral("^\tChannel   Quality.*"))));
    ASSERT_GE(heading, 0);
    // One tab, a channel column of 10 and five columns of 15 make 86 characters. The channel
    // column is 15 wide when blocks are present.
    EXPECT_EQ(lines[heading].size(), 1 + 10 + 5 * 15);
}

TEST(FastrigH264Report, FailureIsShownAndNoSuccess)
{
    Window w(12, 0);
    MessageScript script;
    // The directory "missing" does not exist, so the file can't be created.
    w.chosen = w.dir.filePath("missing/report.txt");
    w.main->Menu_Save_txt_Click();
    ASSERT_EQ(script.texts().size(), 1);
    // The one message must not be the text shown after a successful save.
    EXPECT_NE(script.texts()[0], w.text(265));
    EXPECT_FALSE(QFile::exists(w.chosen));
    w.chosen.clear(); // cancelled: nothing shown
    w.main->Menu_Save_txt_Click();
    // The script keeps its earlier message, so a count still at 1 means the cancelled save added
    // none.
    EXPECT_EQ(script.texts().size(), 1);
}

} // namespace
