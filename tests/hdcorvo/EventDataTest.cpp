/*
 * Checks the code that turns raw bytes and addresses from outside into values the tool can use.
 * Payloads are built byte by byte at fixed offsets, passed to the DeviceEventData parsers, and
 * compared with the parsed fields. Many cases carry counts or lengths that do not fit their
 * payload, which must be cut down or refused and not believed. The address tests cover dotted
 * quads and the choice from a lookup result, and the last test covers the splitting of the byte
 * stream into frames.
 */
#include "hdcorvo/app/CDeviceLink.h"
#include "hdcorvo/app/DeviceEventData.h"
#include "hdcorvo/net/NetFrameReader.h"

#include <QtEndian>

#include <gtest/gtest.h>

TEST(HdCorvoAddress, DottedQuadTable)
{
    // Each part is judged by its value and not by its digits, so "0001" passes while 256 fails.
    // Blanks, empty parts and a wrong number of parts are refused.
    const struct { const char *text; bool quad; } cases[] = {
        {"192.168.001.010", true}, {"127.0.0.1", true}, {"0.0.0.0", true}, {"255.255.255.255", true},
        {"1.2.3", false}, {"1.2.3.4.5", false}, {"1.2.3.256", false}, {"1.2.3.4 ", false}, {" 1.2.3.4", false},
        {"1..2.3", false}, {"1.2.3.", false}, {"recorder.local", false}, {"", false}, {"0001.2.3.4", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDeviceLink::IsDottedQuad(QString::fromLatin1(c.text)), c.quad) << c.text;
}

TEST(HdCorvoAddress, LookUpTakesTheLastIPv4Address)
{
    // The IPv6 address comes last on purpose: it must be skipped, not taken and not turned into an
    // empty answer.
    const QList<QHostAddress> answer {QHostAddress("10.0.0.1"), QHostAddress("10.0.0.2"), QHostAddress("::1")};
    EXPECT_EQ(CDeviceLink::LastIPv4(answer), "10.0.0.2");
    EXPECT_EQ(CDeviceLink::LastIPv4({QHostAddress("::1")}), "");
}

namespace {
// Only the bytes that the button rule reads vary. The count of 4 in byte 1 and the 7 in byte 42
// are fixed marks that the test finds again in the result.
QByteArray dvrInfo(int type, int byte3, int byte45, int byte46)
{
    QByteArray b(48, '\0');
    b[0] = char(type);
    b[1] = 4;
    b[2] = 2;
    b[3] = char(byte3);
    b[42] = 7;
    b[45] = char(byte45);
    b[46] = char(byte46);
    return b;
}
} // namespace

TEST(HdCorvoEvents, FirmwareButtonRuleAndInfoBytes)
{
    // Type 20 with 2 in byte 3 needs more than the pair 3, 24, so 3, 25 is enabled. With 3 in byte
    // 3, or with type 7, the button is enabled even when the pair is zero.
    const struct { int type, byte3, byte45, byte46; bool enabled; } cases[] = {
        {20, 2, 3, 24, false}, {20, 2, 3, 25, true}, {20, 3, 0, 0, true}, {7, 0, 0, 0, true},
    };
    for (const auto &c : cases) {
        const auto info = DeviceEventData::dvrInfo(dvrInfo(c.type, c.byte3, c.byte45, c.byte46));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->firmwareButtonEnabled, c.enabled) << c.type << " " << c.byte46;
        EXPECT_EQ(info->channelCount, 4);
        EXPECT_EQ(info->blockBytes[2], 7);
    }
    // Byte 46 takes part in the button rule, so a payload of 46 bytes ends one byte too early.
    EXPECT_FALSE(DeviceEventData::dvrInfo(QByteArray(46, '\0'))) << "a short payload is ignored";
    QByteArray lying = dvrInfo(1, 0, 0, 0);
    // A claimed count of 100 channels is cut to 16.
    lying[1] = char(100);
    EXPECT_EQ(DeviceEventData::dvrInfo(lying)->channelCount, 16);
}

TEST(HdCorvoEvents, NameListIsBoundedByItsSlotsAndPayload)
{
    // Count 127, three whole slots, the last name filling its slot without a terminating zero.
    QByteArray b(4, '\0');
    b[0] = 2;
    b[1] = char(127);
    b += QByteArray("ENGLISH").leftJustified(40, '\0') + QByteArray("KOREAN").leftJustified(40, '\0')
        + QByteArray(40, 'X');
    const auto list = DeviceEventData::nameList(b);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->kind, 2);
    ASSERT_EQ(list->names.size(), 3);
    EXPECT_EQ(list->names[1], "KOREAN");
    // The slot holds 40 letters, but its last byte is reserved for the terminating zero, so 39
    // remain.
    EXPECT_EQ(list->names[2], QByteArray(39, 'X'));

    QByteArray many(4, '\0');
    many[0] = 1;
    many[1] = char(127);
    // All 127 claimed slots are really there, so only the upper limit of 99 names can shorten the
    // list.
    many += QByteArray(127 * 40, 'A');
    EXPECT_EQ(DeviceEventData::nameList(many)->names.size(), 99);
    QByteArray negative = many;
    // The count is a signed byte: -3 gives an empty list, where reading it as 253 would give 99
    // names.
    negative[1] = char(-3);
    EXPECT_TRUE(DeviceEventData::nameList(negative)->names.isEmpty());
}

TEST(HdCorvoEvents, StorageFactsLandInTheBlock)
{
    // The payload has 14 bytes of head, then four fields of 15 two-byte values starting at 14, 44,
    // 74 and 104, and from 134 on one byte for each disk.
    QByteArray e(134 + 20, '\0');
    qToLittleEndian<qint32>(0x01020304, e.data());
    qToLittleEndian<qint32>(-5, e.data() + 4);
    e[9] = 20; // more disks than the block has room for
    for (int d = 0; d < 20; ++d) {
        for (int field = 0; field < 4; ++field) {
            // A sixteenth value of field 0 would land at 14 + 30 = 44, on top of the first value
            // of field 1.
            if (d < 15)
                qToLittleEndian<quint16>(quint16(1000 * field + d), e.data() + 14 + 30 * field + 2 * d);
        }
        e[134 + d] = char(d + 1);
    }
    const auto block = DeviceEventData::storageBlock(e);
    ASSERT_TRUE(block);
    // A head of 28 bytes and 15 disks of 12 bytes make 208. The payload is ordered by field and
    // the block by disk, so the loop below looks for the first and fourth field of each disk 6
    // bytes apart.
    ASSERT_EQ(block->size(), 208);
    EXPECT_EQ(qFromLittleEndian<qint32>(block->constData() + 12), 0x01020304);
    EXPECT_EQ(qFromLittleEndian<qint32>(block->constData() + 16), -5);
    EXPECT_EQ(block->at(21), 15);
    for (int d = 0; d < 15; ++d) {
        EXPECT_EQ(qFromLittleEndian<quint16>(block->constData() + 28 + 12 * d), d);
        EXPECT_EQ(qFromLittleEndian<quint16>(block->constData() + 34 + 12 * d), 3000 + d);
        EXPECT_EQ(block->at(36 + 12 * d), d + 1);
    }
    EXPECT_FALSE(DeviceEventData::storageBlock(QByteArray(13, '\0')));
}

TEST(HdCorvoEvents, StatusMasksAndLiveFrameBounds)
{
    QByteArray s(16, '\0');
    qToLittleEndian<quint16>(0xFFFF, s.data() + 12);
    // 0x0105 has bits 0, 2 and 8. A count of 4 keeps bits 0 to 3 and leaves 0x0005; a count of 16
    // keeps all of them.
    qToLittleEndian<quint16>(0x0105, s.data() + 14);
    EXPECT_EQ(DeviceEventData::presentChannels(s, 4), 0x0005);
    EXPECT_EQ(DeviceEventData::presentChannels(s, 16), 0x0105);
    EXPECT_FALSE(DeviceEventData::presentChannels(QByteArray(15, '\0'), 4));

    // Channels 0 to 15 and lengths 1 to 524288 are taken. Each limit is tried on both sides.
    const struct { int channel; int length; bool taken; } frames[] = {
        {0, 1, true}, {15, 524288, true}, {16, 100, false}, {-1, 100, false}, {3, 0, false}, {3, 524289, false},
    };
    for (const auto &f : frames) {
        QByteArray h(32, '\0');
        qToLittleEndian<qint16>(qint16(f.channel), h.data() + 2);
        qToLittleEndian<qint32>(f.length, h.data() + 12);
        h[24] = 1;
        EXPECT_EQ(bool(DeviceEventData::liveFrame(h)), f.taken) << f.channel << " " << f.length;
    }
    // The kind is at byte 24, so a head of 24 bytes stops just before it.
    EXPECT_FALSE(DeviceEventData::liveFrame(QByteArray(24, '\0')));
}

TEST(HdCorvoLinkFraming, FramesSplitAnywhereAndBadLengthsPoisonTheStream)
{
    const QByteArray stream = NetFrameReader::encode(22, "abc") + NetFrameReader::encode(5);
    NetFrameReader reader;
    NetFrameReader::Frame frame;
    QList<int> codes;
    // Feeding single bytes tries every possible split, also inside the length. The inner loop
    // empties the reader after each byte, so frames must come out in order and only once complete.
    for (char c : stream) {
        reader.append(QByteArray(1, c));
        while (reader.next(&frame) == NetFrameReader::Result::Frame)
            codes << frame.code;
    }
    EXPECT_EQ(codes, (QList<int> {22, 5}));

    for (quint32 bad : {0u, 1u, NetFrameReader::MaxLength + 1}) {
        QByteArray b(6, '\0');
        qToLittleEndian<quint32>(bad, b.data());
        NetFrameReader r;
        r.append(b + NetFrameReader::encode(1));
        EXPECT_EQ(r.next(&frame), NetFrameReader::Result::Bad) << bad;
        // A whole valid frame follows the bad length, yet the reader stays bad: once a length is
        // wrong, the start of the next frame cannot be known.
        EXPECT_EQ(r.next(&frame), NetFrameReader::Result::Bad);
    }
}
