/*
 * Drives the recording time table widget through its public methods and synthetic mouse and wheel
 * events, then reads back its model, the pixels of its rendered images and its signals. Stage 0 of
 * the model shows the whole day and stage 1 a single hour; moving between them takes repeated tick
 * calls, so a test has to finish a zoom before it checks the new stage. A signal carries two
 * integers: event 0 is a zoom in, 1 a zoom out, 2 a playback press, and 3 and 4 the start and end
 * of a selection. For 2, 3 and 4 the second integer is the minute of the day.
 */
#include "tests/client/logs/TestPrinters.h"
#include "client/search/QTimeTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Zeroing the whole struct first lets results be compared with the model's dates as complete
// values. Without a time the result is midnight.
TIMESTRUCT date(int y, int m, int d, int h = 0, int mi = 0)
{
    TIMESTRUCT t{};
    t.wYear = quint16(y);
    t.btMonth = quint8(m);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    return t;
}

// A table 1000 pixels wide: the graph spans x 40..994 (955 pixels).
class TimeTableTest : public ::testing::Test
{
protected:
    // The literal pixel positions in the tests hold only for this size. The spy attaches after
    // resize and show, so nothing emitted by those calls is recorded.
    void SetUp() override
    {
        table.resize(1000, 180);
        table.show();
        spy = std::make_unique<QSignalSpy>(&table, &QTimeTable::sig_TimeTableEvent);
    }

    // Runs a started zoom to its end, one timer tick at a time.
    void finishZoom(bool in)
    {
        // Five ticks draw frames and the sixth switches the stage. Calling the handlers directly
        // avoids waiting in an event loop for a timer.
        for (int i = 0; i < 6; ++i)
            in ? table.OnTimeTableScaleUpDraw() : table.OnTimeTableScaleDnDraw();
    }
    // Call it from the day view: it aims at the centre of the hour's cell there and then zooms in.
    // The spy is cleared last, so a test sees only the events it triggers after arriving.
    void toHourView(int hour)
    {
        const QPoint at = table.Model().hourCells[std::size_t(hour)].center();
        press(at, Qt::RightButton); // the focused hour follows the pointer
        mouseMove(at);
        table.OnScaledStageUp();
        finishZoom(true);
        spy->clear();
    }
    // sendEvent delivers synchronously, so signals and model changes can be checked on return. The
    // button doubles as the held-buttons state, and no matching release is sent.
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent e(type, QPointF(at), table.mapToGlobal(QPointF(at)), b, b, Qt::NoModifier);
        QApplication::sendEvent(&table, &e);
    }
    void mouseMove(QPoint at)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), table.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&table, &e);
    }
    // Only the angle delta is filled in; the pixel delta stays null.
    void wheel(QPoint at, int delta)
    {
        QWheelEvent e(QPointF(at), table.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&table, &e);
    }
    // x of the middle of a minute in the hour view.
    int hourViewX(int minute) const { return 40 + int((minute + 0.5) * 955 / 60); }
    QList<std::pair<int, int>> events() const
    {
        QList<std::pair<int, int>> list;
        for (const auto &args : *spy)
            list.append({args[0].toInt(), args[1].toInt()});
        return list;
    }

    // Declared before the spy because members are destroyed in reverse order: the spy goes first,
    // while the table it watches still exists.
    QTimeTable table;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(TimeTableTest, ColoursComeFromKindsMaskAndSelection)
{
    RECORD_TABLE rec{};
    // Kinds 5 and 255 have no colour of their own and are expected in the blue of kind 1.
    const quint8 kinds[] = {0, 1, 2, 3, 4, 5, 255};
    for (int i = 0; i < 7; ++i)
        rec.abtRecord[RECORD_TABLE::Index(0, 10, i)] = kinds[i];
    rec.abtRecord[RECORD_TABLE::Index(1, 10, 0)] = 3; // channel 1 is masked off below
    table.SetChannelInfo(2, 0x1);
    table.SetRecordTable(date(2014, 3, 5), rec.abtRecord);
    table.SetCurrentMinute(600); // the hour image shows hour 10

    // The checks after later setter calls rely on this reference following the widget's live
    // model.
    const TimeTableModel &m = table.Model();
    const int bar0 = (m.rowHeight - m.barHeight) / 2; // a bar line of channel 0
    const int bar1 = m.rowHeight + bar0;
    const QRgb day[] = {qRgb(80, 80, 80), qRgb(0, 0, 255), qRgb(255, 100, 255), qRgb(255, 255, 0),
                        qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)};
    // In the day image x is the minute of the day, 10 * 60 + i; in the hour image it is the minute
    // within the hour, i. Only kind 0 has a different colour in the two images.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m.dayImage.pixel(600 + i, bar0), day[i]) << "kind " << int(kinds[i]);
        EXPECT_EQ(m.hourImage.pixel(i, bar0), i == 0 ? qRgb(65, 65, 65) : day[i]) << "kind " << int(kinds[i]);
    }
    EXPECT_EQ(m.dayImage.pixel(600, bar1), qRgb(72, 72, 72));
    EXPECT_EQ(m.hourImage.pixel(0, bar1), qRgb(55, 55, 55));
    EXPECT_EQ(m.dayImage.pixel(600, 0), qRgb(70, 70, 70)); // row background around the bar
    // Rows without a channel are background too.
    EXPECT_EQ(m.dayImage.pixel(600, 5 * m.rowHeight + bar0), qRgb(70, 70, 70));

    // Inside a shown selection recorded minutes turn green, also on a masked channel; empty ones stay grey.
    table.SetSelectRange(date(2014, 3, 5, 10, 0), date(2014, 3, 5, 10, 1));
    // Both ends of the range are inclusive: 600 and 601 are selected, 602 keeps its own colour.
    // Channel 0 has kind 0 at minute 600 and stays grey, while channel 1 has kind 3 there and
    // turns green.
    EXPECT_EQ(m.dayImage.pixel(600, bar0), qRgb(80, 80, 80));
    EXPECT_EQ(m.dayImage.pixel(601, bar0), qRgb(0, 255, 0));
    EXPECT_EQ(m.dayImage.pixel(600, bar1), qRgb(0, 255, 0));
    EXPECT_EQ(m.dayImage.pixel(602, bar0), qRgb(255, 100, 255));
    // A range without real dates selects nothing.
    TIMESTRUCT unset{};
    unset.wYear = 0xFFFF;
    table.SetSelectRange(unset, unset);
    EXPECT_EQ(m.dayImage.pixel(601, bar0), qRgb(0, 0, 255));

    // A recorder's channel count is bounded to the 16 rows.
    table.SetChannelInfo(40, 0xFFFFFFFF);
    table.SetRecordTable(date(2014, 3, 5), rec.abtRecord);
    EXPECT_EQ(m.channelCount, 16);
}

TEST_F(TimeTableTest, GeometryAtWidthThousand)
{
    const TimeTableModel &m = table.Model();
    EXPECT_EQ(m.GraphWidth(), 955);
    // A QRect made from two points includes both corners. An hour is 955 / 24 = 39.79 pixels wide,
    // so cell 0 ends at int(79.79) - 1 = 78.
    EXPECT_EQ(m.hourCells[0], QRect(QPoint(40, 0), QPoint(78, 177)));
    EXPECT_EQ(m.hourCells[23].left(), int(40 + 955.0 / 24 * 23));
    const struct
    {
        int x;
        int minute;
    } day[] = {{40, 0}, {41, 1}, {100, 90}, {994, 1438}, {995, 1440}};
    // One pixel covers 1440 / 955 = 1.508 minutes and the result is truncated: x 100 gives int(60
    // * 1.508) = 90. x 995 is one past the graph and gives 1440, one past the day's last minute.
    for (const auto &c : day)
        EXPECT_EQ(m.MinuteAt(c.x), c.minute) << c.x;
    toHourView(13);
    EXPECT_EQ(m.stage, 1);
    EXPECT_EQ(m.viewStart, 780);
    EXPECT_EQ(m.MinuteAt(40), 780);
    EXPECT_EQ(m.MinuteAt(hourViewX(59)), 839);
    EXPECT_EQ(m.minuteCells[0], QRect(QPoint(40, 0), QPoint(54, 177)));
}

TEST_F(TimeTableTest, WheelThresholdAndArea)
{
    // A delta of -7 still zooms in; -8 is where the direction turns to zooming out.
    wheel({500, 50}, -7);
    EXPECT_TRUE(table.IsAnimating() || table.Model().stage == 1);
    finishZoom(true);
    EXPECT_EQ(table.Model().stage, 1);
    wheel({500, 50}, -8);
    finishZoom(false);
    EXPECT_EQ(table.Model().stage, 0);
    wheel({20, 50}, -8); // left of the graph: nothing at all
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{0, 0}, {1, 0}}));
}

TEST_F(TimeTableTest, ZoomRunsFiveFramesAndIgnoresPressesMeanwhile)
{
    table.OnScaledStageUp();
    for (int frame = 1; frame <= 5; ++frame) {
        table.OnTimeTableScaleUpDraw();
        EXPECT_TRUE(table.IsAnimating());
        EXPECT_EQ(table.Model().stage, 0);
    }
    press({500, 50}); // emits, starts nothing
    // The single event comes from the press; OnScaledStageUp itself emits nothing.
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{0, 0}}));
    table.OnTimeTableScaleUpDraw();
    EXPECT_FALSE(table.IsAnimating());
    EXPECT_EQ(table.Model().stage, 1);
}

TEST_F(TimeTableTest, PlaybackPressAndCurrentMinute)
{
    toHourView(13);
    // hourViewX(20) is 40 + int(20.5 * 955 / 60) = 366, and with the view starting at 780 that is
    // minute 800. Aiming at the middle of a minute keeps rounding from hitting its neighbour.
    press({hourViewX(20), 50});
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{2, 800}}));
    EXPECT_EQ(table.GetCurrentMinute(), 800);
    finishZoom(false);
    EXPECT_EQ(table.Model().stage, 0);

    // Same value: no repaint.
    const int repaints = table.RepaintRequests();
    table.SetCurrentMinute(800);
    EXPECT_EQ(table.RepaintRequests(), repaints);

    // The hour view follows playback into the next hour.
    toHourView(13);
    // Minute 845 is 14:05, so the view has to start at 14 * 60 = 840.
    table.SetCurrentMinute(845);
    EXPECT_EQ(table.Model().focusedHour, 14);
    EXPECT_EQ(table.Model().viewStart, 840);
    // -1 removes the marker and, from any hour but 0, moves the view to hour 0.
    table.SetCurrentMinute(-1);
    EXPECT_EQ(table.GetCurrentMinute(), -1);
    EXPECT_EQ(table.Model().viewStart, 0);
}

TEST_F(TimeTableTest, SelectModePressRules)
{
    table.SetSelectMode(true);
    // Supplies the day for the selection: a press yields only a minute, yet the ends are checked
    // as full dates.
    table.SetRecordTable(date(2014, 3, 5), RECORD_TABLE{}.abtRecord);
    toHourView(10);
    press({hourViewX(10), 50}); // first press: start and end on that minute, only 3
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{3, 610}}));
    EXPECT_EQ(table.Model().selectionStart, date(2014, 3, 5, 10, 10));
    EXPECT_EQ(table.Model().selectionEnd, date(2014, 3, 5, 10, 10));
    spy->clear();

    table.SetSelectRange(date(2014, 3, 5, 10, 10), date(2014, 3, 5, 10, 20));
    const struct
    {
        int minute;
        int event;
    } presses[] = {{5, 3}, {30, 4}, {14, 3}, {15, 4}, {16, 4}, {10, 3}, {20, 4}};
    // The end nearer to the press is reported, measured against 10 to 20: minute 14 is 4 from the
    // start and 6 from the end, so event 3. Minute 15 is 5 from both, and the tie goes to the end,
    // event 4.
    for (const auto &c : presses) {
        press({hourViewX(c.minute), 50});
        // Fatal on purpose: events()[0] on an empty list would be out of range.
        ASSERT_EQ(spy->count(), 1) << c.minute;
        EXPECT_EQ(events()[0], std::make_pair(c.event, 600 + c.minute)) << c.minute;
        spy->clear();
    }
    // A double click makes a one-minute range and reports both ends.
    press({hourViewX(40), 50}, Qt::LeftButton, QEvent::MouseButtonDblClick);
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{3, 640}, {4, 640}}));
    EXPECT_EQ(table.Model().selectionStart, table.Model().selectionEnd);
}

TEST_F(TimeTableTest, ClearTableFromTheHourView)
{
    RECORD_TABLE rec{};
    // Flat index 5 is channel 0, hour 0, minute 5, the cell read back through GetRecordKind below.
    rec.abtRecord[5] = 1;
    table.SetRecordTable(date(2014, 3, 5), rec.abtRecord);
    table.SetCurrentMinute(300);
    toHourView(5);
    table.SetSelectRange(date(2014, 3, 5), date(2014, 3, 5, 1));
    table.ClearTable();
    EXPECT_EQ(events(), (QList<std::pair<int, int>>{{1, 0}}));
    EXPECT_TRUE(table.IsAnimating());
    // ClearTable only starts the zoom out; the day view is reached after the ticks.
    finishZoom(false);
    const TimeTableModel &m = table.Model();
    EXPECT_EQ(m.stage, 0);
    EXPECT_EQ(table.GetCurrentMinute(), -1);
    EXPECT_EQ(table.GetRecordKind(0, 0, 5), 0);
    EXPECT_EQ(m.tableDate, TIMESTRUCT{});
    EXPECT_FALSE(m.selectionShown);
}

} // namespace
