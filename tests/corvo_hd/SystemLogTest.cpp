/*
 * Checks how system log files become table rows and a text report. ParseLine turns one log line
 * into a row or refuses it, Load joins the numbered files into a list with the newest entry first,
 * and Report prints such a list; CSystemLog shows the rows and saves the report. The viewer's
 * clock, file chooser and message output are replaced by functions, so saving runs without a user.
 */
#include "corvo_hd/panel/CSystemLog.h"
#include "corvo_hd/panel/SystemLogFile.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using corvo::SystemLogFile;

TEST(SystemLogFile, LineTable)
{
    // A null date marks a line that has to be refused. Accepted messages keep their line ending
    // and begin after the last @ if there is one, so "a@b@second" gives "second". An unknown month
    // name leaves the month blank and the row is kept.
    const struct { const char *line; const char *date; const char *message; } cases[] = {
        {"Mar  7 08:09:10 2011 dvr !GUI event@Disk full\n", "2011/03/07 08:09:10", "Disk full\n"},
        {"Mar  7 08:09:10 2011 dvr sysd: !GUI event@Disk full\n", "2011/03/07 08:09:10", "Disk full\n"},
        {"Mar  7 08:09:10 2011 dvr !!GUI event@Disk full\n", nullptr, nullptr},
        {"Mar  7 08:09:10 2011 dvr GUI event@Disk full\n", nullptr, nullptr},
        {"Mar  7 08:09:10 2011 dvr ! lone tag\n", "2011/03/07 08:09:10", "one tag\n"},
        {"Foo 17 23:59:59 2026 dvr !GUI event@Disk full\n", "2026//17 23:59:59", "Disk full\n"},
        {"Dec 17 10:00:00 2026 dvr !GUI a@b@second\r\n", "2026/12/17 10:00:00", "second\r\n"},
        {"Dec 17 10:00:00 2026 dvr !GUI", nullptr, nullptr},            // the tag has no separator after it
        {"Dec 17 10:00:00 2026 dvr !GUI\n", "2026/12/17 10:00:00", ""}, // no message words
        {"short\n", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const auto row = SystemLogFile::ParseLine(c.line);
        ASSERT_EQ(bool(row), c.date != nullptr) << c.line;
        if (row) {
            EXPECT_EQ(row->dateTime, c.date) << c.line;
            EXPECT_EQ(row->message, c.message) << c.line;
        }
    }
}

TEST(SystemLogFile, FilesAreReadFromFourDownToZeroNewestFirst)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const auto write = [&](int index, const QByteArray &text) {
        QFile f(folder + QString("lumolog%1.log").arg(index));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // File 4 is the oldest and 0 the newest, and lines inside a file run oldest first. The joined
    // list is turned round, so the newest line comes first with number 4. Files 1 to 3 do not
    // exist and are passed over.
    write(4, "Jan  1 00:00:01 2026 dvr !GUI x@oldest\nJan  1 00:00:02 2026 dvr !GUI x@older\n");
    write(0, "Jan  2 00:00:01 2026 dvr !GUI x@newer\nJan  2 00:00:02 2026 dvr !GUI x@newest\n");
    const auto rows = SystemLogFile::Load(folder);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].number, 4);
    EXPECT_EQ(rows[0].message, "newest\n");
    EXPECT_EQ(rows[3].number, 1);
    EXPECT_EQ(rows[3].message, "oldest\n");

    // The total counts the rows handed in, 2 of the 4 loaded, and each message's own line ending
    // closes its report line.
    const QByteArray report = SystemLogFile::Report(rows.mid(0, 2), QDateTime(QDate(2026, 12, 17), QTime(9, 5, 1)));
    EXPECT_EQ(report, "Current Time : 2026/12/17 09:05:01\n\nTotal Log Numbers : 2\n\n"
                      "2026/01/02 00:00:02  newest\n2026/01/02 00:00:01  newer\n");
}

TEST(SystemLogViewer, ShowsRowsAndSavesTheReport)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QFile f(folder + "lumolog0.log");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Dec 17 10:00:00 2026 dvr !GUI disk@Disk full\n");
    // Closing writes out the buffered text before the viewer reads the file.
    f.close();
    corvo::CSystemLog viewer(folder);
    EXPECT_EQ(viewer.windowTitle(), "SYSTEM LOG");
    ASSERT_EQ(viewer.list()->rowCount(), 1);
    EXPECT_EQ(viewer.list()->item(0, 1)->text(), "2026/12/17 10:00:00");
    EXPECT_EQ(viewer.list()->item(0, 2)->text(), "Disk full");
    QStringList messages;
    viewer.message = [&](const QString &t) { messages << t; };
    viewer.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(11, 0)); };
    viewer.chooseReportFile = [&] { return folder + "report.log"; };
    viewer.OnSave();
    QFile report(folder + "report.log");
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().endsWith("Total Log Numbers : 1\n\n2026/12/17 10:00:00  Disk full\n"));
    viewer.chooseReportFile = [&] { return folder + "no/such/folder/report.log"; };
    viewer.OnSave();
    // One message after two saves: the save that succeeded shows none.
    EXPECT_EQ(messages.size(), 1) << "a report that cannot be written says so";
    SaveShot(&viewer, QStringLiteral("corvo-systemlog.png"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
