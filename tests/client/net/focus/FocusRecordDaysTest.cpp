// The Focus day scan and minute table, with replies written byte by byte from the protocol tables.
#include "client/net/focus/FocusRecordDays.h"
#include "tests/client/net/focus/FocusTestPackets.h"

#include <gtest/gtest.h>

using namespace FocusTestPackets;

namespace {

// The date is the first payload word, right behind the 12-byte header.
quint32 dateIn(const QByteArray& request)
{
    return quint32(quint8(request[12])) << 24 | quint8(request[13]) << 16 | quint8(request[14]) << 8
        | quint8(request[15]);
}

QByteArray word(quint32 v)
{
    QByteArray b;
    be32(b, v);
    return b;
}

}

// The scan asks for one month at a time, keeping the day of the first date, until it has covered
// the month of the current date.
TEST(FocusRecordDays, ScanWalksTheMonthsCarryingTheFirstDay)
{
    FocusRecordDays days;
    EXPECT_EQ(days.start().toHex(), "0a04000300000001" "00000000");
    FocusRecordDays::Step step = days.onFirstDate(1, word(20231117) + word(20240205), QDate(2024, 2, 5));
    QList<quint32> asked;
    // Bit n stands for day n + 1, so bits 16 and 29 list the 17th and the 30th. The empty second
    // mask shows that a month without recordings does not end the scan.
    const quint32 masks[] = {(1u << 16) | (1u << 29), 0, 1u << 30, 1u << 4};
    for (quint32 mask : masks) {
        ASSERT_FALSE(step.request.isEmpty());
        EXPECT_FALSE(step.done);
        asked.append(dateIn(step.request));
        step = days.onMonth(1, word(mask));
    }
    EXPECT_TRUE(step.done);
    EXPECT_TRUE(step.request.isEmpty());
    // February is asked for as the 17th although the current date is the 5th: the end of the scan
    // depends on the month, not the day.
    EXPECT_EQ(asked, QList<quint32>({20231117, 20231217, 20240117, 20240217}));
    QStringList listed;
    for (const TIMESTRUCT& t : days.dates())
        listed.append(QStringLiteral("%1-%2-%3").arg(t.wYear).arg(t.btMonth).arg(t.btDay));
    EXPECT_EQ(listed, QStringList({"2023-11-17", "2023-11-30", "2024-1-31", "2024-2-5"}));

    // A second scan lists each day once; a failed month ends it with what was found.
    days.start();
    step = days.onFirstDate(1, word(20240117), QDate(2024, 2, 5));
    step = days.onMonth(1, word(1));
    // Result 0 is a refusal. The day found in January stays in the list.
    step = days.onMonth(0, {});
    EXPECT_TRUE(step.done);
    EXPECT_EQ(days.dates().size(), 1);
    // Nothing recorded, or a refused first date: the list is complete at once.
    days.start();
    EXPECT_TRUE(days.onFirstDate(1, word(0), QDate(2024, 2, 5)).done);
    days.start();
    EXPECT_TRUE(days.onFirstDate(7, {}, QDate(2024, 2, 5)).done);
}

TEST(FocusRecordDays, MinuteTable)
{
    FocusRecordDays days;
    TIMESTRUCT day;
    day.wYear = 2024;
    day.btMonth = 3;
    day.btDay = 7;
    const QByteArray request = days.minutesRequest(day, 4);
    EXPECT_EQ(request.toHex(), "0a04000400000001" "00000008" "0134d7b3" "0000000f");
    EXPECT_EQ(days.minutesRequest(day, 16).mid(16).toHex(), "0000ffff");

    // A block is the channel byte followed by 1440 values, one for each minute of the day.
    auto block = [](int channel, int minute, quint8 value) {
        QByteArray b(1441, '\0');
        b[0] = char(channel);
        b[1 + minute] = char(value);
        return b;
    };
    // The leading 3 is the number of blocks. Value 13 is stored as 3 and value 7 as 0, yet channel
    // 2 still counts as recorded in the mask below.
    QByteArray reply = QByteArray(1, 3) + block(0, 10, 13) + block(2, 11, 7) + block(17, 12, 1);
    ASSERT_TRUE(days.onMinutes(1, reply));
    EXPECT_EQ(days.table().abtRecord[10], 3);
    EXPECT_EQ(days.table().abtRecord[2 * 1440 + 11], 0) << "7 is no kind";
    EXPECT_EQ(days.recordedMask(), 0x5u) << "channel 17 dropped";

    // The next day's reply without channel 0: nothing of the previous day stays.
    ASSERT_TRUE(days.onMinutes(1, QByteArray(1, 2) + block(1, 5, 2)));
    EXPECT_EQ(days.table().abtRecord[10], 0);
    // The table is laid out channel by channel, so minute 5 of channel 1 sits at 1440 + 5.
    EXPECT_EQ(days.table().abtRecord[1440 + 5], 2);
    EXPECT_EQ(days.recordedMask(), 0x2u) << "a count past the payload stops at the last whole block";
    EXPECT_FALSE(days.onMinutes(0, reply));
    EXPECT_EQ(days.table().abtRecord[1440 + 5], 2) << "a failed reply keeps the table";
}
