/*
 * Drives the backup time dialog as its calendar, time table and buttons would, and checks the
 * range that results. Picks come in as an event number and a minute of the day, and the dialog
 * joins the minute to the day of the table it was last given. The fixture therefore hands over a
 * day's table before the tests pick anything. A fresh dialog is made for each test, but within one
 * test the range and the dialog's result carry over from step to step. The last test switches
 * translators under an open dialog.
 */
#include "tests/client/CaptionFit.h"
#include "tests/client/logs/TestPrinters.h"
#include "tests/tools/Shots.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QCalendar.h"
#include "client/search/QTimeTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Fields not set here stay zero through the empty braces. The values are narrowed without a check,
// so callers pass real dates and times.
TIMESTRUCT at(int y, int m, int d, int h, int mi, int s)
{
    TIMESTRUCT t{};
    t.wYear = quint16(y);
    t.btMonth = quint8(m);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    t.btSecond = quint8(s);
    return t;
}

TIMESTRUCT dayOf(int y, int m, int d)
{
    return at(y, m, d, 0, 0, 0);
}

// A backup tab's dialog with two recorded days, the first one's table loaded.
class BackupTimeTest : public ::testing::Test
{
protected:
    // The table comes last because clearing the recorded days also drops the selected day, and
    // without one the picks are ignored.
    void SetUp() override
    {
        dialog.SetChannelCount(4);
        dialog.ClearRecordData();
        dialog.AppendRecordDate(QStringLiteral("2014-03-05"));
        dialog.AppendRecordDate(QStringLiteral("2014-03-06"));
        RECORD_TABLE rec{};
        dialog.SetRecordTable(dayOf(2014, 3, 5), &rec);
    }
    QString text(const char *field)
    {
        return dialog.findChild<QLineEdit *>(QLatin1String(field))->text();
    }
    // The result is the dialog's last one and is not reset here: after an accepted OK, a later
    // press that did nothing would still read as Accepted. Tests that expect Rejected must not
    // have accepted before.
    int pressOk()
    {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        return dialog.result();
    }

    DialogSelectBackupTime dialog;
    // All zero, so no minute is marked as recorded; picks are still taken on such a day.
    RECORD_TABLE empty{};
};

TEST_F(BackupTimeTest, EventTable)
{
    struct Step
    {
        // 3 picks the start and 4 the end; the times below are the whole range expected after the
        // step.
        int event;
        int minute;
        TIMESTRUCT start;
        TIMESTRUCT end;
    };
    // A start takes second 0 of its minute and an end second 59, so one pick gives a full minute:
    // 610 is 10:10:00 to 10:10:59. A pick that would cross the range drags the other end along.
    // The end at 590 pulls the start to 9:50:59, the end's own second, while the start at 700
    // moves the end to 11:40:59.
    const struct Case
    {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"first pick as 3", {{3, 610, at(2014, 3, 5, 10, 10, 0), at(2014, 3, 5, 10, 10, 59)}}},
        {"first pick as 4", {{4, 610, at(2014, 3, 5, 10, 10, 0), at(2014, 3, 5, 10, 10, 59)}}},
        {"double click", {{3, 610, at(2014, 3, 5, 10, 10, 0), at(2014, 3, 5, 10, 10, 59)},
                          {4, 610, at(2014, 3, 5, 10, 10, 0), at(2014, 3, 5, 10, 10, 59)}}},
        {"end before start", {{3, 600, at(2014, 3, 5, 10, 0, 0), at(2014, 3, 5, 10, 0, 59)},
                              {4, 620, at(2014, 3, 5, 10, 0, 0), at(2014, 3, 5, 10, 20, 59)},
                              {4, 590, at(2014, 3, 5, 9, 50, 59), at(2014, 3, 5, 9, 50, 59)}}},
        {"start after end", {{3, 600, at(2014, 3, 5, 10, 0, 0), at(2014, 3, 5, 10, 0, 59)},
                             {3, 700, at(2014, 3, 5, 11, 40, 0), at(2014, 3, 5, 11, 40, 59)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one dialog, so without this the first pick would extend the range of the
        // case before.
        dialog.ResetRange();
        for (const Step &s : c.steps) {
            dialog.OnBackupTimeTableEvent(s.event, s.minute);
            EXPECT_EQ(dialog.GetStartTime(), s.start);
            EXPECT_EQ(dialog.GetEndTime(), s.end);
        }
        EXPECT_EQ(dialog.TimeTable()->Model().selectionStart, dialog.GetStartTime());
    }
    // Left from the last case, whose start was dragged to minute 700; the field shows no seconds.
    EXPECT_EQ(text("lineEdit_StartTime"), QStringLiteral("2014-03-05 11:40"));
    EXPECT_EQ(pressOk(), int(QDialog::Accepted));
}

TEST_F(BackupTimeTest, RangeOverTwoDaysAndPicksBeforeTheTableArrives)
{
    dialog.OnBackupTimeTableEvent(3, 1380);
    // Another day clicked: until its table arrives, picks still take the day on show.
    dialog.OnCalendarSelectDayEvent(CALENDAR_DATE{2014, 3, 6});
    dialog.OnBackupTimeTableEvent(4, 30);
    // Minute 30 falls on the 5th, before the 23:00 start, so the start is pulled back onto the
    // end.
    EXPECT_EQ(dialog.GetEndTime(), at(2014, 3, 5, 0, 30, 59));
    EXPECT_EQ(dialog.GetStartTime(), at(2014, 3, 5, 0, 30, 59));
    dialog.ResetRange();
    dialog.OnBackupTimeTableEvent(3, 1380);
    // The table's arrival changes the day: the same two picks now span midnight instead of
    // collapsing.
    dialog.SetRecordTable(dayOf(2014, 3, 6), &empty);
    dialog.OnBackupTimeTableEvent(4, 30);
    EXPECT_EQ(dialog.GetStartTime(), at(2014, 3, 5, 23, 0, 0));
    EXPECT_EQ(dialog.GetEndTime(), at(2014, 3, 6, 0, 30, 59));
    EXPECT_EQ(text("lineEdit_StartTime"), QStringLiteral("2014-03-05 23:00"));
    EXPECT_EQ(text("lineEdit_EndTime"), QStringLiteral("2014-03-06 00:30"));
    EXPECT_EQ(pressOk(), int(QDialog::Accepted));
}

TEST_F(BackupTimeTest, OkNeedsARangeOfRealDays)
{
    EXPECT_EQ(pressOk(), int(QDialog::Rejected)); // no range yet

    // Without a selected day (the recorded days were just replaced) a pick is ignored.
    dialog.ClearRecordData();
    dialog.OnBackupTimeTableEvent(3, 600);
    dialog.OnBackupTimeTableEvent(4, 610);
    EXPECT_EQ(dialog.GetStartTime().wYear, BackupRange::kUnset);
    EXPECT_TRUE(text("lineEdit_StartTime").isEmpty());
    EXPECT_EQ(pressOk(), int(QDialog::Rejected));

    // Clear Range unsets both ends and the table's highlight.
    dialog.AppendRecordDate(QStringLiteral("2014-03-05"));
    dialog.SetRecordTable(dayOf(2014, 3, 5), &empty);
    dialog.OnBackupTimeTableEvent(3, 600);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_ClearRange"))->click();
    EXPECT_EQ(dialog.GetEndTime().wYear, BackupRange::kUnset);
    EXPECT_EQ(dialog.TimeTable()->Model().selectionStart.wYear, BackupRange::kUnset);
    EXPECT_EQ(pressOk(), int(QDialog::Rejected));

    // Position events only remember the minute.
    dialog.OnBackupTimeTableEvent(2, 75);
    EXPECT_EQ(dialog.GetPositionTime(), at(2014, 3, 5, 1, 15, 0));
    EXPECT_EQ(dialog.GetStartTime().wYear, BackupRange::kUnset);
}

} // namespace

// The backup page keeps one range dialog for as long as it lives, so a language chosen in System Setup meanwhile
// must reach it: every caption then reads in that language, and whole.
TEST_F(BackupTimeTest, TakesALanguageChosenAfterItWasMade)
{
    const char *captions[][2] = {{"label_2", "Start Time :"},
                                 {"label", "End Time :"},
                                 {"pushButton_ClearRange", "Clear Range"},
                                 {"pushButton_OK", "OK"},
                                 {"pushButton_Cancel", "Cancel"}};
    // Buttons are tried first because the captions belong to two widget classes; a name that is
    // neither would dereference null.
    const auto shown = [this](const char *name) {
        if (auto *button = dialog.findChild<QPushButton *>(QLatin1String(name)))
            return button->text();
        return dialog.findChild<QLabel *>(QLatin1String(name))->text();
    };
    dialog.show();
    // English comes last, so the dialog must also find its way back from a translated caption.
    for (const char *language : {"Japanese", "Korean", "English"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(qEnvironmentVariable("TESSAR_BINARY_DIR") + "/client/lang/rc/lang/" + language
                                    + ".qm"));
        QCoreApplication::installTranslator(&translator);
        // Qt posts the language change to top-level widgets, so the captions are only renewed once
        // the event queue has run.
        QCoreApplication::processEvents();
        for (const auto &caption : captions) {
            // The English catalogue leaves its texts as they are written.
            const QString translated = translator.translate("DialogSelectBackupTime", caption[1]);
            const QString wanted = translated.isEmpty() ? QString::fromLatin1(caption[1]) : translated;
            EXPECT_EQ(shown(caption[0]), wanted) << caption[0];
        }
        EXPECT_EQ(captionfit::Cut(&dialog, dialog.findChild<QPushButton *>("pushButton_ClearRange")), "");
        SaveShot(&dialog, QStringLiteral("backup-time-range-%1.png").arg(QLatin1String(language)));
        QCoreApplication::removeTranslator(&translator);
    }
}
