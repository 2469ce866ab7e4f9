// The Brenik recorder's frames, byte by byte against the frame and record tables.
#include "tools/recsim/BrenikReplies.h"
#include "tools/recsim/BrenikVideo.h"
#include "tools/recsim/BrenikWire.h"

#include "tests/tools/recsim/ByteAt.h"

#include <gtest/gtest.h>

namespace {

using namespace ByteAt;

// Every frame: both lengths agree with its size, byte 4 is 0 and the marker is 0xA1.
void expectHead(const QByteArray& f, int command, int result = 0, int sub = 0)
{
    // A fatal check, since the reads below need all 12 bytes of the head.
    ASSERT_GE(f.size(), 12);
    EXPECT_EQ(be32(f, 0), quint32(f.size() - 4));
    // This length counts the whole frame and the one above leaves out its own 4 bytes: a 20-byte
    // frame holds 20 here and 16 there.
    EXPECT_EQ(le16(f, 9) | quint32(u8(f, 11)) << 16, quint32(f.size()));
    EXPECT_EQ(u8(f, 4), 0);
    EXPECT_EQ(u8(f, 5), 0xA1);
    EXPECT_EQ(u8(f, 6), command);
    EXPECT_EQ(u8(f, 7), result);
    EXPECT_EQ(u8(f, 8), sub);
}

TEST(BrenikFrames, EmptyFrameAndHeadRoundTrip)
{
    const QByteArray f = BrenikWire::frame(BrenikWire::ReqDvrStatus);
    EXPECT_EQ(f.toHex(), QByteArray("000000080" "0a12200000c0000"));
    // A body of 70000 bytes makes the size 70012 (0x1117C), which does not fit in 16 bits and so
    // exercises the third length byte.
    const QByteArray big = BrenikWire::frame(BrenikWire::ModelInfo, QByteArray(70000, 'x'), 14, 3);
    expectHead(big, 29, 14, 3);
    const BrenikWire::Head head = BrenikWire::parseHead(big.constData());
    EXPECT_TRUE(head.sane());
    EXPECT_EQ(head.total, 70012u);
    EXPECT_EQ(head.command, 29);

    QByteArray wrong = BrenikWire::frame(BrenikWire::ReqOpen, QByteArray(8, '\0'));
    // Byte 9 is the low byte of the total. The first word still says 16, so the two lengths
    // contradict each other and the head must be rejected.
    wrong[9] = 21; // a 20-byte frame that claims 21 bytes
    EXPECT_FALSE(BrenikWire::parseHead(wrong.constData()).sane());
}

TEST(BrenikFrames, LiveVideoIsCutIntoFragmentsWithTheirOffsets)
{
    BrenikWire::LiveHead head;
    head.kind = BrenikWire::KindVideo | BrenikWire::KindMedia;
    head.channel = 3;
    head.pictureType = 1;
    head.keyMark = true;
    head.timeOfDay = 120000;
    head.date = 20261217;
    head.msCounter = 7345;
    QByteArray data(2500, Qt::Uninitialized);
    // The pattern repeats every 256 bytes, and 1000 is no multiple of that, so swapped or repeated
    // fragments would spoil the joined data.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    const QList<QByteArray> frames = BrenikWire::liveFrames(head, data, 1000);
    ASSERT_EQ(frames.size(), 3);
    QByteArray joined;
    const quint32 offsets[] = {0, 1000, 2000};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& f = frames[i];
        expectHead(f, 41);
        // 2500 bytes cut at 1000 leave 500 for the last fragment, each behind a 40-byte head.
        EXPECT_EQ(f.size(), 40 + (i < 2 ? 1000 : 500));
        EXPECT_EQ(u8(f, 12), 0x41);
        EXPECT_EQ(u8(f, 14), 3);
        EXPECT_EQ(u8(f, 15), 1);
        // Each fragment states the size of the whole picture, not its own, so a receiver knows
        // from the first one how much to expect.
        EXPECT_EQ(le32(f, 16), 2500u);
        EXPECT_EQ(le32(f, 20), offsets[i]);
        EXPECT_EQ(le32(f, 24), 120000u);
        EXPECT_EQ(le32(f, 28), 20261217u);
        EXPECT_EQ(le32(f, 32), 7345u);
        EXPECT_EQ(u8(f, 39), 1);
        joined.append(f.mid(40));
    }
    EXPECT_EQ(joined, data);
    // A fragment size of 0 turns cutting off: the data goes out in one frame.
    EXPECT_EQ(BrenikWire::liveFrames(head, data, 0).size(), 1);
}

TEST(BrenikFrames, LoginChainRecords)
{
    BrenikProfile profile;
    profile.cameras = 4;
    profile.modelCode = 8;
    profile.pal = true;
    profile.sensors = 3;
    profile.alarms = 2;
    profile.audioChannels = 2;
    profile.firmware[0] = 1;
    profile.firmware[1] = 0;
    profile.firmware[2] = 0;
    profile.firmware[3] = 27;
    profile.level = 0x0C;
    profile.detail = 0x1B;
    // The five masks all differ, so one written into another's place is noticed.
    profile.liveMask = 0x000F;
    profile.ptzMask = 0x0005;
    profile.ptzNoneMask = 0x0002;
    profile.searchMask = 0x0007;
    profile.backupMask = 0x0003;

    const QByteArray svc = BrenikReplies::svcLevel(profile, 0);
    expectHead(svc, 2);
    ASSERT_EQ(svc.size(), 30);
    EXPECT_EQ(u8(svc, 20), 0x0C);
    EXPECT_EQ(u8(svc, 21), 0x1B);
    EXPECT_EQ(le16(svc, 22), 0x000Fu);
    EXPECT_EQ(le16(svc, 24), 0x0005u);
    EXPECT_EQ(le16(svc, 26), 0x0007u);
    EXPECT_EQ(le16(svc, 28), 0x0003u);
    expectHead(BrenikReplies::svcLevel(profile, 1), 2, 1);

    const QByteArray model = BrenikReplies::modelInfo(profile);
    expectHead(model, 29);
    ASSERT_EQ(model.size(), 12 + 92);
    // Only the low four bits of this byte are compared with the model code.
    EXPECT_EQ(u8(model, 12) & 0x0F, 8);
    EXPECT_EQ(u8(model, 14), 4);
    EXPECT_EQ(u8(model, 15), 1);
    EXPECT_EQ(u8(model, 16) * 1000000 + u8(model, 17) * 10000 + u8(model, 18) * 100 + u8(model, 71), 1000027);
    EXPECT_EQ(u8(model, 25), 3);
    EXPECT_EQ(u8(model, 43), 2);
    EXPECT_EQ(u8(model, 98), 2);
    EXPECT_EQ(u8(model, 99), 3);

    const QByteArray map = BrenikReplies::audioMap(profile);
    expectHead(map, 116);
    // The two audio channels are listed as 00 and 01; the other 14 of the 16 places hold FF.
    EXPECT_EQ(map.mid(12).toHex(), QByteArray("0001ffffffffffffffffffffffffffff"));

    const QByteArray ptz0 = BrenikReplies::ptzType(profile, 0);
    const QByteArray ptz1 = BrenikReplies::ptzType(profile, 1);
    expectHead(ptz1, 7);
    EXPECT_EQ(u8(ptz1, 12), 1);
    // Built from a plain pointer, the text ends at the first zero byte. Channel 1 is the one set
    // in the mask 0x0002, so it alone of the two reads "NONE".
    EXPECT_EQ(QByteArray(ptz1.constData() + 14), QByteArray("NONE"));
    EXPECT_NE(QByteArray(ptz0.constData() + 14), QByteArray("NONE"));

    const QByteArray values = BrenikReplies::cameraValues(2);
    expectHead(values, 173);
    EXPECT_EQ(u8(values, 12), 2);
    EXPECT_NE(u8(values, 14), 0);
    EXPECT_NE(u8(values, 15), 0);

    const QByteArray names = BrenikReplies::cameraNames(profile);
    expectHead(names, 47);
    EXPECT_EQ((names.size() - 4) / 16, 4);
    // Records are 16 bytes and count from 0, the names from 1: the fourth record, at offset 60, is
    // "CAM 04".
    EXPECT_EQ(QByteArray(names.constData() + 12 + 16 * 3), QByteArray("CAM 04"));
}

TEST(BrenikFrames, StatusAndTalkBackReplies)
{
    // The two bytes of each of the first three values differ, so a swapped byte order fails as
    // surely as a wrong offset.
    const QByteArray status = BrenikReplies::dvrStatus(0x0102, 0x0304, 0x0506, 0x000F);
    expectHead(status, 35);
    ASSERT_GE(status.size(), 28);
    EXPECT_EQ(le16(status, 14), 0x0102u);
    EXPECT_EQ(le16(status, 16), 0x0304u);
    EXPECT_EQ(le16(status, 22), 0x0506u);
    EXPECT_EQ(le16(status, 26), 0x000Fu);
    // The first argument arrives as the sub-code in byte 8, the second as the result in byte 7.
    expectHead(BrenikReplies::audioDecStatus(true, 0), 65, 0, 1);
    expectHead(BrenikReplies::audioDecStatus(false, 0), 65, 0, 0);
    expectHead(BrenikReplies::audioDecStatus(false, 14), 65, 14, 0);
}

TEST(BrenikFrames, VideoOpensWithSeiAndKeepsSlicesOffTheScannedWords)
{
    // Access units whose slice start code falls on every alignment and place.
    for (int lead = 0; lead < 48; ++lead) {
        // The filler pushes the slice's start code on by one byte per round. The 48 rounds cover
        // all four alignments at 12 successive words each.
        QByteArray unit = QByteArrayLiteral("\x00\x00\x00\x01\x67") + QByteArray(lead, 'p');
        unit += QByteArrayLiteral("\x00\x00\x00\x01\x65\x88\x84\x00\x10") + QByteArray(64, 's');
        const QByteArray out = BrenikVideo::withSei(unit);
        ASSERT_TRUE(out.startsWith(QByteArrayLiteral("\x00\x00\x01\x06"))) << lead;
        // The SEI is put in front and the original unit must follow it unchanged, so any padding
        // has to go into the SEI part.
        EXPECT_TRUE(out.endsWith(unit));
        EXPECT_FALSE(BrenikVideo::sliceOnWordPlace(out)) << lead;
    }
    // Seven bytes: the first word is reversed and the incomplete second one stays as it is.
    EXPECT_EQ(BrenikVideo::swapWords(QByteArrayLiteral("\x00\x00\x01\x06\x05\x14\x52")).toHex(),
              QByteArray("06010000051452"));
}

}
