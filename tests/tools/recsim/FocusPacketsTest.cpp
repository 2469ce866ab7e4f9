// The Focus recorder's packets, byte by byte against the packet, property, unit and log tables.
#include "tools/recsim/FocusLog.h"
#include "tools/recsim/FocusRecording.h"
#include "tools/recsim/FocusReplies.h"
#include "tools/recsim/FocusWire.h"

#include "tests/tools/recsim/ByteAt.h"

#include <gtest/gtest.h>

namespace {

using namespace ByteAt;

// Offsets below count from the payload, as the tables do.
QByteArray payloadOf(const QByteArray& packet, quint32 code, quint32 returnCode = 1)
{
    // Three big-endian words lead each packet: the code, the return code and the count of bytes
    // behind them. A packet of 100 bytes must state 88. A mismatch is reported but does not stop
    // the test, so the payload is still cut and the offsets of the caller are checked as well.
    EXPECT_EQ(be32(packet, 0), code);
    EXPECT_EQ(be32(packet, 4), returnCode);
    EXPECT_EQ(be32(packet, 8), quint32(packet.size() - 12));
    return packet.mid(12);
}

TEST(FocusPackets, LoginReplyMarksProtectedCamerasFromTheTopBit)
{
    FocusProfile profile;
    profile.protectedMask = 0b101;
    profile.rights = 0x5B;
    const QByteArray p = payloadOf(FocusReplies::login(profile, true), 0xAA000001);
    // The two set bits of the mask land on bits 31 and 29: 0x80000000 | 0x20000000 = 0xA0000000.
    EXPECT_EQ(be32(p, 11), 0xA0000000u);
    EXPECT_EQ(u8(p, 15), 0x5B);
    EXPECT_EQ(p.size(), 339 + 32); // 32 empty text groups
    // A refused login keeps the code and differs in its return code, 0; only the header is checked
    // here.
    payloadOf(FocusReplies::login(profile, false), 0xAA000001, 0);
}

TEST(FocusPackets, DeviceInformationAndCameraStatusLayout)
{
    FocusProfile profile;
    profile.cameras = 3;
    profile.audioChannels = 1;
    profile.pal = true;
    const QByteArray info = payloadOf(FocusReplies::deviceInformation(profile), 0xAA070002);
    // A byte, a text, two u32, two texts: P follows the third text.
    int at = 1;
    // A text is a 16-bit big-endian length and then its bytes, so the offset moves by 2 plus that
    // length. Everything behind a text has to be found by walking, never by a fixed offset.
    at += 2 + int(be16(info, at));
    at += 8;
    at += 2 + int(be16(info, at));
    at += 2 + int(be16(info, at));
    EXPECT_EQ(u8(info, at), 1);
    EXPECT_EQ(u8(info, at + 1), 3);
    EXPECT_EQ(u8(info, at + 2), 1);
    EXPECT_EQ(u8(info, at + 13), 3);
    int camera = at + 41;
    for (int c = 0; c < 3; ++c) {
        const int length = int(be16(info, camera));
        EXPECT_EQ(info.mid(camera + 2, length), QStringLiteral("CAM %1").arg(c + 1, 2, 10, QLatin1Char('0')).toLatin1());
        // Of the four bytes behind the name, the last is set for cameras 0 and 2 and zero for
        // camera 1.
        EXPECT_EQ(u8(info, camera + 2 + length + 3) > 0, c % 2 == 0);
        camera += 2 + length + 4;
    }
    // The walk must end exactly on the last byte, which proves both the record size and that
    // nothing trails the records.
    EXPECT_EQ(camera, info.size());

    const QByteArray status = payloadOf(FocusReplies::cameraStatus(profile), 0xAA07000F);
    EXPECT_EQ(u8(status, 9), 3);
    const int l1 = int(be16(status, 64));
    // The first text ends at 66 + l1 and one byte lies between the two, hence 67 + l1. The second
    // ends at 69 + l1 + l2, and 18 more bytes lead to the first camera record.
    const int l2 = int(be16(status, 67 + l1));
    int record = 87 + l1 + l2;
    for (int c = 0; c < 3; ++c) {
        const int length = int(be16(status, record));
        EXPECT_EQ(u8(status, record + 2 + length + 6), c < 1 ? 1 : 0);
        record += 2 + length + 23;
    }
    EXPECT_EQ(record, status.size());
}

TEST(FocusPackets, StreamPropertiesAndMediaUnit)
{
    FocusWire::StreamProperties props;
    props.fileStart = QDateTime(QDate(2024, 3, 7), QTime(13, 45, 21));
    props.fileLengthMs = 600000;
    props.fileName = "CH01.dat";
    props.width = 704;
    props.height = 480;
    props.audioGuid = FocusWire::imaAdpcmGuid();
    const QByteArray p = payloadOf(FocusWire::properties(2, props), 0xAA020101);
    EXPECT_EQ(u8(p, 0), 2);
    EXPECT_EQ(u8(p, 1), 0);
    // From here on the numbers are little-endian, unlike the packet header in front of them.
    EXPECT_EQ(le32(p, 34), 0xFFFF0000u);
    int at = 42;
    EXPECT_EQ(le32(p, at), 0xFFF10000u);
    EXPECT_EQ(le16(p, at + 19), 2024u);
    EXPECT_EQ(u8(p, at + 21), 3);
    EXPECT_EQ(u8(p, at + 22), 7);
    EXPECT_EQ(u8(p, at + 23), 13);
    EXPECT_EQ(u8(p, at + 24), 45);
    EXPECT_EQ(u8(p, at + 25), 21);
    EXPECT_EQ(le32(p, at + 38), 600000u);
    EXPECT_EQ(p.mid(at + 48, u8(p, at + 47)), QByteArray("CH01.dat"));
    // The second word of an object is its whole size, tag included, so adding it to the object's
    // start lands on the next tag.
    at += int(le32(p, at + 4));
    EXPECT_EQ(le32(p, at), 0xFFF20000u);
    EXPECT_EQ(u8(p, at + 24), 1);
    EXPECT_EQ(le16(p, at + 26), 704u);
    EXPECT_EQ(le32(p, at + 28), 480u);
    at += int(le32(p, at + 4));
    EXPECT_EQ(le32(p, at), 0xFFF30000u);
    EXPECT_EQ(p.mid(at + 8, 16).toHex(), QByteArray("b5e7a70a5cb62b489b589dcfce322246"));
    EXPECT_EQ(u8(p, at + 24), 2);
    EXPECT_EQ(le16(p, at + 25), 800u);
    EXPECT_EQ(u8(p, at + 27), 16);
    EXPECT_EQ(u8(p, at + 28), 1);
    at += int(le32(p, at + 4));
    EXPECT_EQ(le32(p, at), 0xFFF80000u);
    EXPECT_EQ(FocusWire::muLawGuid().toHex(), QByteArray("3db2a5d17917f24ea2fc5261ceba8f69"));

    const QByteArray unit = payloadOf(FocusWire::mediaUnit(5, 1, true, 123456, "abcdef"), 0xAA020101);
    EXPECT_EQ(u8(unit, 0), 5);
    EXPECT_EQ(u8(unit, 1), 1);
    // The length counts from its own first byte, leaving out only the two bytes before it: 13 + 6
    // = 19 bytes in all, so 17.
    EXPECT_EQ(le32(unit, 2), quint32(unit.size() - 2));
    EXPECT_EQ(u8(unit, 6), 0x81);
    EXPECT_EQ(le32(unit, 7), 123456u);
    EXPECT_EQ(u8(unit, 11), 0);
    EXPECT_EQ(u8(unit, 12), 0);
    EXPECT_EQ(unit.mid(13), QByteArray("abcdef"));

    const QByteArray eof = FocusWire::endOfFile(3);
    // The end of a file shares its code with properties and media units; only the return code
    // tells them apart.
    EXPECT_EQ(payloadOf(eof, 0xAA020101, 0xF00A0006).size(), 2);
}

TEST(FocusPackets, LogEntriesAndPaging)
{
    FocusLog::Entry e;
    e.position = 0x0102030405060708ull;
    e.kind = 4;
    e.code = 1;
    e.p[5] = -2;
    e.user = "admin";
    e.detail = "127.0.0.1";
    e.time = QDateTime(QDate(2024, 3, 7), QTime(13, 45, 21));
    const QByteArray b = FocusLog::entryBytes(e);
    // The user name starts behind the 8-byte position and its 2-byte length, and "admin" takes 5
    // bytes. All later offsets shift with the name, and those behind the detail shift with its 9
    // bytes too.
    const int q = 10 + 5;
    EXPECT_EQ(be32(b, 0), 0x01020304u);
    EXPECT_EQ(be16(b, 8), 5u);
    EXPECT_EQ(be32(b, q), 4u);
    EXPECT_EQ(be32(b, q + 4), 1u);
    EXPECT_EQ(be32(b, q + 52), 0xFFFFFFFEu);
    EXPECT_EQ(be16(b, q + 56), 9u);
    EXPECT_EQ(b.mid(q + 58, 9), QByteArray("127.0.0.1"));
    // Date and time are decimal digits packed into a number: 2024 * 10000 + 3 * 100 + 7, and 13 *
    // 10000 + 45 * 100 + 21.
    EXPECT_EQ(be32(b, q + 58 + 9), 20240307u);
    EXPECT_EQ(be32(b, q + 62 + 9), 134521u);
    EXPECT_EQ(b.size(), q + 67 + 9);

    // Pages of 8 walk the whole log of all kinds; only the last carries a negative flag.
    const FocusLog log(QDateTime::currentDateTime());
    quint64 after = 0;
    int total = 0, pages = 0;
    for (;;) {
        const QByteArray page = log.page(after, {1, 2, 3, 4}, 0, 99999999999999999ull, 8);
        const quint32 count = be32(page, 8);
        ++pages;
        int at = 12;
        for (quint32 i = 0; i < count; ++i) {
            // The position of the last entry read is the cursor for the next page. An entry sent
            // twice or skipped would make the total differ from the log's size.
            after = (quint64(be32(page, at)) << 32) | be32(page, at + 4);
            const int w = int(be16(page, at + 8));
            const int t = int(be16(page, at + 10 + w + 56));
            at += 10 + w + 67 + t;
        }
        EXPECT_EQ(at, page.size());
        total += int(count);
        if (be32(page, 4) & 0x80000000u)
            break;
        // Without the end flag the loop would never stop, so the tenth page must carry it; the log
        // can hold at most 80 entries here.
        ASSERT_LT(pages, 10);
    }
    EXPECT_EQ(total, log.entries().size());
    // Rounded up: 17 entries need 3 pages, while 16 need 2, so a full last page must carry the
    // flag itself, with no empty page after it.
    EXPECT_EQ(pages, (total + 7) / 8);
    // A kind filter keeps only that kind.
    const QByteArray network = log.page(0, {4}, 0, 99999999999999999ull, 100);
    EXPECT_EQ(int(be32(network, 8)), int(std::count_if(log.entries().begin(), log.entries().end(),
                                                       [](const FocusLog::Entry& x) { return x.kind == 4; })));
}

TEST(FocusPackets, RecordDaysAndMinutes)
{
    const QDateTime now = QDateTime::currentDateTime();
    const FocusRecording recording(now.addSecs(-3 * 86400).toMSecsSinceEpoch(), 10);
    const QByteArray first = payloadOf(FocusReplies::firstDate(recording), 0xAA040003);
    EXPECT_EQ(be32(first, 0), FocusWire::dateNumber(now.date().addDays(-3)));

    const QDate today = now.date();
    const QByteArray days = payloadOf(FocusReplies::monthDays(recording, FocusWire::dateNumber(today)), 0xAA040006);
    // Day d of the month is bit d - 1.
    EXPECT_TRUE(be32(days, 0) & (1u << (today.day() - 1)));
    // Tomorrow must not be marked. On the last day of a month the next bit stands for no day, so
    // the check is skipped.
    EXPECT_FALSE(today.day() < today.daysInMonth() && (be32(days, 0) & (1u << today.day())));

    const QByteArray minutes =
        payloadOf(FocusReplies::minutes(recording, FocusWire::dateNumber(today.addDays(-1)), 0b1010, 4), 0xAA040004);
    ASSERT_EQ(u8(minutes, 0), 2);
    // Each channel asked for, here 1 and 3 from 0b1010, gives its number and then one byte a
    // minute for 1440 minutes. The size must be right before the fixed offsets below are read.
    ASSERT_EQ(minutes.size(), 1 + 2 * 1441);
    EXPECT_EQ(u8(minutes, 1), 1);
    EXPECT_EQ(u8(minutes, 1 + 1441), 3);
    EXPECT_EQ(minutes.mid(2, 1440).count('\0'), 0); // yesterday is recorded all day
}

}
