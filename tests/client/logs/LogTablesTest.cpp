/*
 * Feeds the event table and the system log table through their public calls and checks which rows
 * they show. Status reports carry a channel mask, and the event table turns each changed channel
 * into a stored entry and, if the filters allow, a row. Row 0 holds no entry in either table, so
 * an empty table has one row and the newest entry is row 1. Time comes from an injected clock in
 * most tests, and the rebuild slots are called directly instead of waiting for a timer.
 */
#include "tests/client/logs/TestPrinters.h"
#include "client/logs/VMEventTable.h"
#include "client/logs/VMSystemLogTable.h"

#include <QComboBox>
#include <QDateTime>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs a pending rebuild to its end; returns the number of passes.
int settle(VMEventTable &t)
{
    int passes = 0;
    while (t.IsRebuildPending()) {
        t.sl_UpdateShowList();
        ++passes;
    }
    return passes;
}

QStringList column(const QTableWidget &t, int c)
{
    QStringList texts;
    for (int r = 1; r < t.rowCount(); ++r)
        texts << (t.item(r, c) ? t.item(r, c)->text() : QStringLiteral("<none>"));
    return texts;
}

// Devices 1 "Gate", 2 "Yard", 3 "Gate" (a repeated name) in one group, 4 "Dock" in a second.
struct Lists
{
    QList<GROUPINFO> groups{2};
    // Five slots for four devices, so that each device's id is also its index; slot 0 stays
    // unnamed.
    QList<DEVICEINFO> devices{5};
    Lists()
    {
        const char *names[] = {"", "Gate", "Yard", "Gate", "Dock"};
        for (int id = 1; id <= 4; ++id) {
            devices[id].wDeviceID = quint16(id);
            std::strcpy(devices[id].szDeviceName, names[id]);
        }
        groups[0].wDeviceCount = 3;
        groups[0].awDeviceID[0] = 1;
        groups[0].awDeviceID[1] = 2;
        groups[0].awDeviceID[2] = 3;
        groups[1].btGroupID = 1;
        groups[1].wDeviceCount = 1;
        groups[1].awDeviceID[0] = 4;
    }
};

// The clock reads now through the fixture, so a test moves time by assigning to it. The table is
// declared last and therefore destroyed first, while now and the lists still exist.
class EventTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.SetClock([this] { return now; });
        table.SetDeviceList(lists.groups, lists.devices);
        settle(table);
    }
    quint32 now = 1700000000;
    Lists lists;
    VMEventTable table;
};

TEST_F(EventTableTest, RowsFollowTheChangedChannelsNewestFirst)
{
    table.OnMotionStatus(2, 0, 4); // equals the starting mask: nothing
    EXPECT_EQ(table.rowCount(), 1);
    // 0x5 sets bits 0 and 2, channels 1 and 3. They are taken from low to high and each new row
    // goes on top, so channel 3 stands above channel 1.
    table.OnMotionStatus(2, 0x5, 4);
    table.OnMotionStatus(2, 0x5, 4); // repeated report: nothing
    EXPECT_EQ(column(table, 3), (QStringList{" Motion Event occurred in 3 Camera ", " Motion Event occurred in 1 Camera "}));
    EXPECT_EQ(column(table, 1), (QStringList{"Yard", "Yard"}));
    EXPECT_EQ(column(table, 2), (QStringList{"Motion", "Motion"}));

    // Count 2 examines channels 1 and 2 only, yet remembers the whole mask.
    table.OnSensorStatus(4, 0x5, 2);
    EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral(" Sensor Event occurred in 1 Sensor "));
    // Going from the remembered 0x5 to 0x4 changes bit 0 alone. Channel 3 gives no entry although
    // all four channels are examined now, because its bit was already remembered.
    table.OnSensorStatus(4, 0x4, 4);
    EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral(" Sensor Event released in 1 Sensor "));

    // 0x1 -> 0x2: channel 1 released, then channel 2 occurred, which ends on top.
    table.OnAlarmStatus(4, 0x1, 2);
    table.OnAlarmStatus(4, 0x2, 2);
    EXPECT_EQ(column(table, 3).mid(0, 2),
              (QStringList{" Alarm Event occurred in 2 Alarm ", " Alarm Event released in 1 Alarm "}));
    table.OnVideolossStatus(2, 0x1, 1);
    EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral(" Video Loss Event occurred in 1 Camera "));
    // The earlier of two devices with one name has no name of its own.
    table.OnVideolossStatus(1, 0x1, 1);
    EXPECT_EQ(table.item(1, 1)->text(), QString());
    table.OnVideolossStatus(3, 0x1, 1);
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("Gate"));

    // Out-of-range input from a recorder is bounded, not used as an index.
    table.OnMotionStatus(1024, 0x1, 1);
    table.OnMotionStatus(4, 0xFFFFFFFF, 60000);
    // The ten are two motion, two sensor, three alarm and three video loss entries. Device 1024
    // adds none, and a count of 60000 is held to the 32 bits of the mask.
    EXPECT_EQ(table.Events().Size(), 10 + 32);
}

TEST_F(EventTableTest, KeepsThreeThousandEntriesAndRowsStayBounded)
{
    // The mask alternates 1, 0, 1 and so on, so every call changes channel 1 and makes exactly one
    // entry.
    for (int i = 0; i < 3001; ++i)
        table.OnMotionStatus(2, quint32(i & 1) ^ 1, 1);
    EXPECT_EQ(table.Events().Size(), 3000);
    // Rows added one at a time stop at 2999 with row 0 included, fewer than the stored entries;
    // the rebuild below brings back all 3000 and gives 3001 rows.
    EXPECT_EQ(table.rowCount(), 2999);
    EXPECT_TRUE(table.Events().At(0).bReleased == false); // the 3001st call made an occurred entry

    table.sl_TimeTypeChanged(1);
    // A pass walks 51 entries: 58 passes cover 2958 and the 59th takes the last 42.
    EXPECT_EQ(settle(table), 59);
    EXPECT_EQ(table.rowCount(), 3001);
    table.OnMotionStatus(2, 0, 1);
    EXPECT_EQ(table.rowCount(), 3001);
    EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral(" Motion Event released in 1 Camera "));
}

TEST_F(EventTableTest, FiltersRebuildOnceAndInPasses)
{
    // Each round adds one motion entry and then one alarm entry, 120 in all, so from the newest
    // backwards they alternate starting with an alarm.
    for (int i = 0; i < 60; ++i) {
        table.OnMotionStatus(2, quint32(i & 1) ^ 1, 1);
        table.OnAlarmStatus(4, quint32(i & 1) ^ 1, 1);
    }
    table.KindChoice()->setCurrentIndex(3);
    table.TimeChoice()->setCurrentIndex(1); // within the delay: no second rebuild
    EXPECT_EQ(settle(table), 3);            // 120 entries: 51, 51, 18
    EXPECT_EQ(table.rowCount(), 61);
    EXPECT_EQ(column(table, 2).count(QStringLiteral("Alarm")), 60);
    EXPECT_EQ(table.item(1, 0)->text(), QDateTime::fromSecsSinceEpoch(now).toString("yyyy/MM/dd hh:mm:ss"));

    // A filter change while a rebuild runs applies to the entries not yet walked.
    table.KindChoice()->setCurrentIndex(0);
    table.sl_UpdateShowList(); // first pass: 51 entries of both kinds
    table.DeviceChoice()->setCurrentText(QStringLiteral("Yard"));
    settle(table);
    // Row 0, the 51 rows of the first pass, and the motion entries among the 69 left. Counted from
    // 0 at the newest, motion has the odd places, and 51 to 119 holds 35 of them.
    EXPECT_EQ(table.rowCount(), 1 + 51 + 35);

    // New entries follow the filter: the device choice is looked up by name.
    table.OnAlarmStatus(4, 0x1, 1);
    table.OnMotionStatus(2, 0x1, 1);
    // The Dock alarm is stored but gets no row, as the device choice is still Yard; the motion
    // entry adds the one new row.
    EXPECT_EQ(table.rowCount(), 1 + 51 + 35 + 1);
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("Yard"));

    // Re-initialising the groups keeps the entries and goes back to all devices.
    table.ReInitializeGroupList(lists.groups, lists.devices);
    EXPECT_EQ(table.rowCount(), 1);
    settle(table);
    EXPECT_EQ(table.DeviceChoice()->currentIndex(), 0);
    // The 120 entries of the loop and the two added since, including the Dock alarm that had no
    // row under the filter.
    EXPECT_EQ(table.rowCount(), 1 + 122);
    // A new device list drops them.
    table.SetDeviceList(lists.groups, lists.devices);
    settle(table);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.Events().Size(), 0);
}

TEST_F(EventTableTest, DoubleClickAsksForTheSearchHalfAMinuteEarlier)
{
    now = quint32(QDateTime(QDate(2014, 3, 5), QTime(14, 0, 10), Qt::LocalTime).toSecsSinceEpoch());
    QSignalSpy spy(&table, &VMEventTable::sig_EventTableCellDoubleClicked);
    table.OnMotionStatus(3, 0x1, 1);
    now += 100;
    table.OnMotionStatus(2, 0x1, 1);
    table.KindChoice()->setCurrentIndex(1);
    settle(table);
    // Row 0 holds no entry, so a double click there sends nothing.
    table.sl_CellDoubleClicked(0, 3);
    EXPECT_EQ(spy.count(), 0);
    // The newer entry of device 2 is row 1, so row 2 must lead to the older one of device 3, also
    // after the rebuild.
    table.sl_CellDoubleClicked(2, 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<unsigned short>(), 3);
    // The entry's local time 14:00:10 less 30 seconds is 13:59:40. The clock reading is then
    // encoded as if it were UTC, so the number differs from the real moment wherever local time is
    // not UTC.
    EXPECT_EQ(spy[0][1].toUInt(),
              uint(QDateTime(QDate(2014, 3, 5), QTime(13, 59, 40), Qt::UTC).toSecsSinceEpoch()));
}

// An event that arrives before the device list is stored without a row; the next rebuild shows it
// with an empty name.
TEST(EventTable, EntriesBeforeTheDeviceListGetNoRow)
{
    VMEventTable table;
    table.OnMotionStatus(1, 0x1, 1);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.Events().Size(), 1);
    table.sl_TimeTypeChanged(2);
    settle(table);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(1, 1)->text(), QString());
}

TEST(SystemLogTable, LinesFiltersAndBounds)
{
    VMSystemLogTable log;
    quint32 now = 1400000000;
    log.SetClock([&] { return now; });
    log.AppendLog(0, VMSystemLogTable::System, QStringLiteral("User ( admin ) has logged in"));
    log.AppendLog(7, VMSystemLogTable::Network, QStringLiteral("Gate : connected"));
    log.AppendLog(7, VMSystemLogTable::Device, QStringLiteral("third"));
    // A kind outside the known ones is still logged, with an empty kind text.
    log.AppendLog(7, 9, QStringLiteral("odd kind"));
    EXPECT_EQ(column(log, 2), (QStringList{"odd kind", "third", "Gate : connected", "User ( admin ) has logged in"}));
    EXPECT_EQ(column(log, 1), (QStringList{"", "Device", "Network", "System"}));
    EXPECT_EQ(log.columnCount(), 3); // the device id is never shown

    log.KindChoice()->setCurrentIndex(VMSystemLogTable::Network);
    log.sl_UpdateShowList();
    EXPECT_EQ(column(log, 2), QStringList{"Gate : connected"});
    log.AppendLog(0, VMSystemLogTable::System, QStringLiteral("later"));
    // Still row 0 and the one network line: the system line is stored but the filter keeps it out
    // until the kind goes back to 0.
    EXPECT_EQ(log.rowCount(), 2);
    log.KindChoice()->setCurrentIndex(0);
    log.TimeChoice()->setCurrentIndex(1);
    log.sl_UpdateShowList();
    EXPECT_EQ(log.item(1, 2)->text(), QStringLiteral("later"));
    EXPECT_EQ(log.item(1, 0)->text(), QDateTime::fromSecsSinceEpoch(now).toString("yyyy/MM/dd hh:mm:ss"));

    for (int i = 0; i < 3000; ++i)
        log.AppendLog(0, VMSystemLogTable::Network, QString::number(i));
    EXPECT_EQ(log.Lines().size(), 3000u);
    // The newest line is at the front. The 3000 added here push out the five earlier ones, so the
    // oldest left is the loop's first, "0".
    EXPECT_EQ(log.Lines().back().strText, QStringLiteral("0"));
    EXPECT_EQ(log.rowCount(), 2999);
    // One call is enough here: this table shows all 3000 lines in a single pass, unlike the event
    // table.
    log.sl_UpdateShowList();
    EXPECT_EQ(log.rowCount(), 3001);
    log.AppendLog(0, VMSystemLogTable::Network, QStringLiteral("one more"));
    EXPECT_EQ(log.rowCount(), 3001);
}

TEST(SystemLogTable, ScrollsBackToTheNewestRows)
{
    VMSystemLogTable log;
    // Small enough that 100 rows do not fit, which gives the scroll bar a range to move in.
    log.resize(400, 200);
    for (int i = 0; i < 100; ++i)
        log.AppendLog(0, VMSystemLogTable::System, QString::number(i));
    log.show();
    log.verticalScrollBar()->setValue(50);
    // Releasing the slider just marks the return as pending; the timer slot, called by hand below,
    // scrolls to the top and clears the mark.
    log.sl_SliderReleaseed();
    EXPECT_TRUE(log.IsScrollBackPending());
    log.sl_SliderReleaseTimer();
    EXPECT_EQ(log.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(log.IsScrollBackPending());
}

} // namespace
