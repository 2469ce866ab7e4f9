/*
 * Runs the system page rules against configuration models filled by hand and compares the captions
 * and stored values they give. The load tests turn raw values into captions, commit them and read
 * the model back, so a value the page can't express must survive the round trip. Each test that
 * needs a model builds its own, so tests share nothing, but steps inside a test depend on the ones
 * before them.
 */
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/system/AccountRules.h"
#include "corvo_hd/system/AlarmOutRules.h"
#include "corvo_hd/system/DateTimeRules.h"
#include "corvo_hd/system/DiskTable.h"
#include "corvo_hd/system/GeneralRules.h"

#include <QDateTime>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// The recorder's crypt text of a password as Perl's own crypt gives it.
QString perlCrypt(const QString &password)
{
    // Needs perl on the path. If it doesn't start, the output is empty and the comparison fails
    // instead of being skipped. The password travels as its own argument, so no shell quoting
    // applies.
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), QStringLiteral("print crypt($ARGV[0], 'Qm')"), password});
    perl.waitForFinished();
    return QString::fromLatin1(perl.readAllStandardOutput());
}

} // namespace

TEST(AccountRulesTest, CryptMatchesPerlAndReadsEightCharacters)
{
    // The two salt characters "Qm" lead the result, followed by eleven characters of hash. These
    // fixed texts hold the expected values independently of the perl on the test machine.
    EXPECT_EQ(AccountRules::Crypt(QStringLiteral("1234")), QStringLiteral("QmkNuz7W/Pn8U"));
    EXPECT_EQ(AccountRules::Crypt(QStringLiteral("password")), QStringLiteral("Qmi02eoUFKSg."));
    for (const char *p : {"1234", "password", "Zz9", "abcdefgh"})
        EXPECT_EQ(AccountRules::Crypt(QString::fromLatin1(p)), perlCrypt(QString::fromLatin1(p))) << p;
    // This crypt reads only the first eight characters, so the ninth, "i", changes nothing.
    EXPECT_EQ(AccountRules::Crypt(QStringLiteral("abcdefghi")), AccountRules::Crypt(QStringLiteral("abcdefgh")))
        << "why the password edits stop at eight characters";
}

TEST(AccountRulesTest, StoreResetAndConfirm)
{
    ConfigModel m;
    // Eight channels give an all-channels mask of 255 (eight bits set), which Store puts in view
    // and backup below.
    m.sysinfo.maxChan = 8;
    AccountRules::Store(m, AccountRules::Client, 2, QStringLiteral("op"), QStringLiteral("1234"));
    const auto &c = m.clientUsers[2];
    EXPECT_EQ(c.id, QStringLiteral("op"));
    EXPECT_EQ(c.passwd, QStringLiteral("QmkNuz7W/Pn8U"));
    EXPECT_EQ((std::array{c.perm, c.view, c.backup, c.ptz, c.play}), (std::array{2, 255, 255, 0, 0}));

    AccountRules::Store(m, AccountRules::Recorder, 1, QStringLiteral("boss"), QStringLiteral("password"));
    // 135 is 128 + 7, and the 7 is what PermBits gives with all three flags set.
    EXPECT_EQ(m.dvrUsers[1].perm, 135);
    EXPECT_TRUE(AccountRules::ConfirmsAdmin(m, 1, QStringLiteral("password")));
    EXPECT_FALSE(AccountRules::ConfirmsAdmin(m, 1, QStringLiteral("Password")));
    // Slot 0 was never stored. "NONE" is also the text Reset writes as id and password, so typing
    // that marker must not count as a match.
    EXPECT_FALSE(AccountRules::ConfirmsAdmin(m, 0, QStringLiteral("NONE"))) << "an empty slot confirms nothing";

    m.sysinfo.maxChan = 12; // no all-channels mask: masks stay
    // 0x123 can't be mistaken for a computed mask: twelve full channels would be 0xFFF.
    m.clientUsers[4].view = 0x123;
    AccountRules::Store(m, AccountRules::Client, 4, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(m.clientUsers[4].view, 0x123);
    EXPECT_EQ(m.clientUsers[4].perm, 2);
    // Reset replaces id and password with "NONE" but leaves the masks and perm as they were, here
    // and for the recorder account below.
    AccountRules::Reset(m, AccountRules::Client, 4);
    EXPECT_EQ(m.clientUsers[4].view, 0x123);
    EXPECT_EQ(m.clientUsers[4].id, QStringLiteral("NONE"));

    AccountRules::Reset(m, AccountRules::Recorder, 1);
    EXPECT_EQ(m.dvrUsers[1].passwd, QStringLiteral("NONE"));
    EXPECT_EQ(m.dvrUsers[1].perm, 135);
    EXPECT_EQ(AccountRules::PermBits(true, true, true), 7);
}

TEST(GeneralRulesTest, CellsAndCommit)
{
    ConfigModel m;
    // 90 seconds isn't a whole number of minutes. It shows as "1 MIN", and writing that caption
    // back as 60 would lose 30 seconds, so Commit must notice that the cell is unedited.
    m.general.maxMenuTimeoutSec = 90;
    m.general.playbackProtectDay = 7;
    m.general.buzzer = 80;
    m.general.language = 62;
    GeneralRules::Cells c = GeneralRules::Load(m, 9);
    EXPECT_EQ(c.menuTimeout, QStringLiteral("1 MIN"));
    EXPECT_EQ(c.forcedDeletion, QStringLiteral("7 DAY"));
    EXPECT_EQ(c.keyTone, QStringLiteral("80"));
    // -1 only marks that 62 has no entry in the list; it must not reach the model.
    EXPECT_EQ(c.language, -1);
    GeneralRules::Commit(c, m);
    EXPECT_EQ(m.general.buzzer, 80) << "a value other than 0/1 is kept";
    EXPECT_EQ(m.general.language, 62) << "a language outside the list is kept, never -1";
    EXPECT_EQ(m.general.playbackProtectDay, 7);
    EXPECT_EQ(m.general.maxMenuTimeoutSec, 90) << "unedited minutes keep their seconds";
    // Edited captions do replace the values: 3 MIN becomes 3 * 60 = 180 seconds, OFF becomes 0,
    // and ON overwrites the odd buzzer value 80 with 1.
    c.menuTimeout = QStringLiteral("3 MIN");
    c.forcedDeletion = QStringLiteral("OFF");
    c.keyTone = QStringLiteral("ON");
    GeneralRules::Commit(c, m);
    EXPECT_EQ(m.general.maxMenuTimeoutSec, 180);
    EXPECT_EQ(m.general.playbackProtectDay, 0);
    EXPECT_EQ(m.general.buzzer, 1);
}

TEST(DateTimeRulesTest, FormatsZonesAndClock)
{
    QString caption = DateTimeRules::FormatCaption(0);
    // Three steps from format 0 land on the year-first caption, and format 3 has no caption, so
    // the captions go round in threes.
    for (int i = 0; i < 3; ++i)
        caption = DateTimeRules::NextFormat(caption);
    EXPECT_EQ(caption, QStringLiteral("ASIA   YYYY / MM / DD"));
    EXPECT_EQ(DateTimeRules::FormatOf(QStringLiteral("US   MM / DD / YYYY")), 1);
    EXPECT_EQ(DateTimeRules::FormatCaption(3), QString());
    EXPECT_EQ(DateTimeRules::Zones().size(), 67);

    // DST ON needs both the flag and a zone known to have it: Seoul stays OFF with the flag set.
    EXPECT_EQ(DateTimeRules::DstCaption(QStringLiteral("GMT-09:00 Alaska"), 1), QStringLiteral("DST ON"));
    EXPECT_EQ(DateTimeRules::DstCaption(QStringLiteral("GMT-09:00 Alaska"), 0), QStringLiteral("DST OFF"));
    EXPECT_EQ(DateTimeRules::DstCaption(QStringLiteral("GMT+09:00 Seoul"), 1), QStringLiteral("DST OFF"));
    EXPECT_EQ(DateTimeRules::DstCaption(QStringLiteral("GMT-03:30 Newfoundland"), 1), QStringLiteral("DST OFF"))
        << "a zone of another list is unknown";

    // Built from local time, so the expected figures don't depend on the time zone of the test
    // machine.
    const qint64 now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch();
    EXPECT_EQ(DateTimeRules::RecorderClock(now, 0, 0).date, QStringLiteral("2026/03/04"));
    EXPECT_EQ(DateTimeRules::RecorderClock(now, 0, 1).date, QStringLiteral("03/04/2026"));
    // Format 3 has no caption, yet the clock still writes a date, day first.
    EXPECT_EQ(DateTimeRules::RecorderClock(now, 0, 3).date, QStringLiteral("04/03/2026"));
    // The second argument is subtracted from the current time: 05:06:07 less 3600 seconds is
    // 04:06:07.
    EXPECT_EQ(DateTimeRules::RecorderClock(now, 3600, 0).time, QStringLiteral("04:06:07"));
    // The difference is -10 seconds, before the epoch, which shows as zeros.
    EXPECT_EQ(DateTimeRules::RecorderClock(now, now + 10, 1).date, QStringLiteral("00/00/0000"));
    // Subtracting the smallest 64-bit value would overflow, so this must end in zeros too.
    EXPECT_EQ(DateTimeRules::RecorderClock(now, std::numeric_limits<qint64>::min(), 0).time, QStringLiteral("00:00:00"));
}

TEST(DiskTableTest, RowsFromTheBlock)
{
    QByteArray block(208, '\0');
    // Byte 20 is the zero-based row being recorded and byte 21 the number of disks. Capacities are
    // little-endian 16-bit values twelve bytes apart, from byte 28.
    block[20] = 1;
    block[21] = 2;
    qToLittleEndian<qint16>(500, block.data() + 28);
    qToLittleEndian<qint16>(1000, block.data() + 40);
    auto rows = DiskTable::FromBlock(block);
    EXPECT_EQ(rows[0].size, QStringLiteral("500GB"));
    EXPECT_EQ(rows[0].status, QStringLiteral("IDLE"));
    EXPECT_EQ(rows[1].size, QStringLiteral("1000GB"));
    EXPECT_EQ(rows[1].status, QStringLiteral("REC"));
    EXPECT_EQ(rows[2].size, QStringLiteral("N / A"));
    EXPECT_EQ(rows[7].type, QStringLiteral("HDD"));

    // 127 names no single row. Byte 23 then picks the status: 0x80 gives SMART REC, 0 gives RAID.
    block[20] = 127;
    block[23] = char(0x80);
    block[22] = 1;
    rows = DiskTable::FromBlock(block);
    EXPECT_EQ(rows[0].status, QStringLiteral("SMART REC"));
    EXPECT_EQ(rows[1].status, QStringLiteral("SMART REC"));
    EXPECT_EQ(rows[7].type, QStringLiteral("DVD-RW"));
    EXPECT_EQ(rows[7].install, QStringLiteral("ERASE"));
    block[23] = 0;
    EXPECT_EQ(DiskTable::FromBlock(block)[0].status, QStringLiteral("RAID"));

    block[21] = 0;
    EXPECT_EQ(DiskTable::FromBlock(block)[7].type, QStringLiteral("HDD")) << "a DVD needs a disk";
    // A count of 100 is cut to eight, so row 7 is a disk itself and no longer the DVD row.
    block[21] = 100;
    EXPECT_EQ(DiskTable::FromBlock(block)[7].install, QStringLiteral("INSTALL")) << "eight rows at most";
    // Ten bytes end before the count at byte 21, so no disk can be read.
    EXPECT_EQ(DiskTable::FromBlock(QByteArray(10, '\x05'))[0].size, QStringLiteral("N / A")) << "a short block";
}

TEST(AlarmOutRulesTest, ShownOutputsAndSignalAll)
{
    ConfigModel m;
    // Only outputs 0 and 1 are shown; Commit sets those past the count to -1, whatever they held.
    m.alarmOutCount = 2;
    m.alarm[0].power = 1;
    m.alarm[1].power = 5;
    m.alarm[2].power = 0;
    m.alarm[3].power = 1;
    EXPECT_EQ(AlarmOutRules::Load(m), (QStringList{"ON", "5"}));
    AlarmOutRules::Commit({"ON", "5"}, m);
    EXPECT_EQ(m.alarm[1].power, 5);
    EXPECT_EQ(m.alarm[2].power, -1);
    EXPECT_EQ(m.alarm[3].power, -1);
    QStringList captions{"ON", "OFF"};
    captions = AlarmOutRules::SignalAll(captions);
    EXPECT_EQ(captions, (QStringList{"ON", "ON"}));
    // One output that isn't ON makes SignalAll switch all to ON; only when all are ON does it
    // switch them OFF.
    EXPECT_EQ(AlarmOutRules::SignalAll(captions), (QStringList{"OFF", "OFF"}));
    EXPECT_EQ(AlarmOutRules::Toggled(QStringLiteral("5")), QStringLiteral("OFF"));

    // An output missing below the count is shown as absent, never switched, and stays absent.
    m.alarmOutCount = 3;
    m.alarm[1].power = -1;
    m.alarm[2].power = 0;
    captions = AlarmOutRules::Load(m);
    EXPECT_EQ(captions, (QStringList{"ON", "-", "OFF"}));
    EXPECT_EQ(AlarmOutRules::SignalAll(captions), (QStringList{"ON", "-", "ON"}));
    EXPECT_EQ(AlarmOutRules::Toggled(QStringLiteral("-")), QStringLiteral("-"));
    // "-" goes back as -1, while the OFF output switched by SignalAll is stored as 1.
    AlarmOutRules::Commit(AlarmOutRules::SignalAll(captions), m);
    EXPECT_EQ(m.alarm[1].power, -1);
    EXPECT_EQ(m.alarm[2].power, 1);
}
