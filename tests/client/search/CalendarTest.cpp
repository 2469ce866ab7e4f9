/*
 * Checks month arithmetic, the packed date value, the calendar widget and the date dialog around
 * it. The widget tests show no window: they send synthetic mouse events straight to the calendar,
 * at points taken from its own cell rectangles, and read the outcome from signal spies and
 * getters. Cell numbers depend on the month on display, so a test has to bring up the right month
 * before it clicks a day.
 */
#include "tests/client/logs/TestPrinters.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/QCalendar.h"

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The casts are needed because brace initialisation rejects narrowing from int. Nothing is range
// checked here.
CALENDAR_DATE day(int y, int m, int d)
{
    return CALENDAR_DATE{quint16(y), quint8(m), quint8(d)};
}

void mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    // The buttons argument lists what is still held after the event, so a release carries none.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Moves onto the cell of a day of the shown month and releases there.
void clickDay(tessar::QCalendar &c, int dayOfMonth)
{
    const CALENDAR_DATE shown = c.ShownMonth();
    // January 2014 starts on a Wednesday, column 3, so day 20 is cell 3 + 20 - 1 = 22.
    const int cell = CalendarMonth::FirstColumn(shown.wYear, shown.btMonth) + dayOfMonth - 1;
    const QPoint at = c.CellRect(cell).center();
    mouse(&c, QEvent::MouseMove, at);
    mouse(&c, QEvent::MouseButtonRelease, at);
}

// Takes a raw cell number, so it can also reach cells that hold no day.
void clickCell(tessar::QCalendar &c, int cell)
{
    const QPoint at = c.CellRect(cell).center();
    mouse(&c, QEvent::MouseMove, at);
    mouse(&c, QEvent::MouseButtonRelease, at);
}

TEST(CalendarMonth, FirstColumnAndLengthsAgreeWithQDate)
{
    for (int y = 1900; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const QDate first(y, m, 1);
            // QDate counts Monday as 1 to Sunday as 7; the remainder turns Sunday into column 0
            // and keeps the rest.
            ASSERT_EQ(CalendarMonth::FirstColumn(y, m), first.dayOfWeek() % 7) << y << "-" << m;
            ASSERT_EQ(CalendarMonth::DaysInMonth(y, m), first.daysInMonth()) << y << "-" << m;
        }
    }
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_EQ(CalendarMonth::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(CalendarMonth::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(CalendarMonth::DaysInMonth(2024, 2), 29);
}

TEST(CalendarMonth, DayTextsAndPacking)
{
    EXPECT_EQ(CalendarMonth::Parse(QStringLiteral("2014-03-05")), day(2014, 3, 5));
    for (const char *bad : {"2014-3-5", "2014-02-30", "", "yesterday", "0000-01-01"})
        EXPECT_FALSE(CalendarMonth::Parse(QLatin1String(bad)).has_value()) << bad;
    // Year in the low 16 bits, then month, then day.
    EXPECT_EQ(day(2014, 3, 5).ToValue(), 0x050307DEu);
    // Unpacked from the low end: 0x07DE is 2014, 0x03 the month, 0x05 the day.
    EXPECT_EQ(CALENDAR_DATE::FromValue(0x050307DEu), day(2014, 3, 5));
}

TEST(QCalendarWidget, MarkedDaysStepAndChoose)
{
    tessar::QCalendar c;
    c.setFixedSize(225, 154);
    c.resize(225, 154);
    QSignalSpy picked(&c, &tessar::QCalendar::sig_CalendarSelectEvent);
    c.ClearRecordDates();
    // Out of order and with a duplicate, so first and last must come from the dates' values, not
    // from the order of the calls.
    for (const char *t : {"2014-03-05", "2014-01-20", "2013-12-31", "2014-03-05", "2014-1-2"})
        c.AppendRecordDate(QLatin1String(t));
    EXPECT_EQ(c.GetFirstRecordDate(), day(2013, 12, 31));
    EXPECT_EQ(c.GetLastRecordDate(), day(2014, 3, 5));
    EXPECT_FALSE(c.IsRecordDate(day(2014, 1, 2))); // the malformed text marked nothing

    // November 2013 has no marked day and lies before the first mark, so each step forward has to
    // find the next marked month.
    c.ShowDate(QStringLiteral("2013-11-01"));
    auto *next = c.findChild<QPushButton *>(QStringLiteral("btnNextCalendar"));
    auto *previous = c.findChild<QPushButton *>(QStringLiteral("btnPreviousCalendar"));
    next->click();
    EXPECT_EQ(c.ShownMonth().btMonth, 12);
    next->click();
    // The whole date is compared: the step lands on the marked day, not just on its month.
    EXPECT_EQ(c.ShownMonth(), day(2014, 1, 20));
    next->click();
    EXPECT_EQ(c.ShownMonth().btMonth, 3);
    next->click(); // no later marked month
    EXPECT_EQ(c.ShownMonth().btMonth, 3);
    previous->click();
    // February has no marks, so one step back from March reaches January.
    EXPECT_EQ(c.ShownMonth().btMonth, 1);

    clickDay(c, 19); // unmarked
    EXPECT_EQ(picked.count(), 0);
    clickDay(c, 20);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].value<CALENDAR_DATE>(), day(2014, 1, 20));
    // The calendar only reports; an unmarked day cannot become the selection.
    c.SetSelectDate(day(2014, 1, 19));
    EXPECT_EQ(c.GetSelectDate(), CALENDAR_DATE{});
    c.SetSelectDate(day(2014, 1, 20));
    EXPECT_EQ(c.GetSelectDate(), day(2014, 1, 20));
}

TEST(QCalendarWidget, AnyDayModeStepsMonthsAndIgnoresEmptyCells)
{
    tessar::QCalendar c;
    c.resize(225, 154);
    // No day is marked in this test, so the buttons must move by single months and carry the year.
    c.SetSelectAnyDay(true);
    QSignalSpy picked(&c, &tessar::QCalendar::sig_CalendarSelectEvent);
    c.ShowDate(QStringLiteral("2014-12-10"));
    c.findChild<QPushButton *>(QStringLiteral("btnNextCalendar"))->click();
    EXPECT_EQ(c.ShownMonth().wYear, 2015);
    EXPECT_EQ(c.ShownMonth().btMonth, 1);
    c.findChild<QPushButton *>(QStringLiteral("btnPreviousCalendar"))->click();
    EXPECT_EQ(c.ShownMonth().btMonth, 12);

    // December 2014 starts on a Monday: cell 0 lies before the 1st, cell 32 after the 31st.
    clickCell(c, 0);
    // 1 + 31 = 32, the first cell after the 31st, which sits in cell 31.
    clickCell(c, CalendarMonth::FirstColumn(2014, 12) + 31);
    EXPECT_EQ(picked.count(), 0);
    clickDay(c, 1);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].value<CALENDAR_DATE>(), day(2014, 12, 1));
}

TEST(DialogSelectDate, ChoiceOutlivesCancelAndStartsEmpty)
{
    DialogSelectDate fresh;
    EXPECT_EQ(fresh.GetSelectDate(), CALENDAR_DATE{});

    DialogSelectDate dialog;
    dialog.Calendar()->resize(225, 154);
    dialog.ClearRecordDates();
    EXPECT_EQ(dialog.AppendRecordDate(QStringLiteral("2014-03-05")), day(2014, 3, 5));
    EXPECT_EQ(dialog.AppendRecordDate(QStringLiteral("2014-03-09")), day(2014, 3, 9));
    EXPECT_EQ(dialog.AppendRecordDate(QStringLiteral("garbage")), CALENDAR_DATE{});
    EXPECT_EQ(dialog.GetSelectDate(), day(2014, 3, 9)); // a refused text leaves the pick alone

    // An unmarked preselection: the dialog reports it, the calendar keeps its own.
    dialog.SetSelectDate(day(2014, 3, 5));
    dialog.SetSelectDate(day(2014, 3, 6));
    EXPECT_EQ(dialog.GetSelectDate(), day(2014, 3, 6));
    EXPECT_EQ(dialog.Calendar()->GetSelectDate(), day(2014, 3, 5));

    QSignalSpy spy(&dialog, &DialogSelectDate::sig_CalendarSelectDayEvent);
    // clickDay works out its cell from the shown month: March 2014 starts in column 6, so the 9th
    // is cell 14.
    dialog.Calendar()->ShowDate(QStringLiteral("2014-03-01"));
    clickDay(*dialog.Calendar(), 9);
    clickDay(*dialog.Calendar(), 9); // the selected day again: reported again
    EXPECT_EQ(spy.count(), 2);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    // The clicks replaced the 6th with the 9th, and rejecting the dialog does not roll that back.
    EXPECT_EQ(dialog.GetSelectDate(), day(2014, 3, 9));
}

} // namespace
