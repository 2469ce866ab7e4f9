// Focus packets: the requests the client builds, the reader's reassembly, the property objects and their codec
// table, the login replies, the event texts, the PTZ bytes and the audio grouping.
#include "client/net/focus/FocusAudioGroup.h"
#include "client/net/focus/FocusLiveStream.h"
#include "client/net/focus/FocusLogin.h"
#include "client/net/focus/FocusPacket.h"
#include "client/net/focus/FocusPtz.h"
#include "client/net/focus/FocusReceiver.h"
#include "client/net/focus/FocusRequests.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/focus/FocusTestPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace FocusTestPackets;

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the tables only group the
// fields for reading.
QByteArray hex(const char* t)
{
    return QByteArray::fromHex(t);
}

TEST(FocusRequests, PacketTable)
{
    // The expected bytes show the common layout: code, a second word and the payload length, four
    // bytes each with the high byte first, then the payload. The second word is 1 except in the
    // two alarm requests. Strings in the login carry a length that counts their terminating zero,
    // so the payload is 2 + 6 + 2 + 5 + 1 = 16 bytes, and QByteArray("admin", 6) takes that zero
    // from the literal.
    struct Case {
        const char* name;
        QByteArray packet;
        QByteArray expected;
    } cases[] = {
        {"bare", FocusRequests::bare(0x0A07000F), hex("0a07000f 00000001 00000000")},
        {"keep-alive", FocusRequests::bare(0x0A7F0001), hex("0a7f0001 00000001 00000000")},
        {"alarm status", FocusRequests::alarmStatus(), hex("0a031000 00000000 00000000")},
        {"alarm switch", FocusRequests::alarmSwitch(3, true), hex("0a031001 00000000 00000002 0301")},
        {"device text", FocusRequests::deviceText(), hex("0af00000 00000001 0000000d") + "[DEVICE_INFO]"},
        {"channel open", FocusRequests::channelOpen(5, 10), hex("0a000002 00000001 0000000e 00000a05 00000000000000000000")},
        {"channel close", FocusRequests::channelClose(5), hex("0a090000 00000001 00000001 05")},
        {"talk open", FocusRequests::talk(true), hex("0a0a0000 00000001 00000006 010000000000")},
        {"talk close", FocusRequests::talk(false), hex("0a0a0000 00000001 00000006 000000000000")},
        {"talk data", FocusRequests::talkData("abc"), hex("0a0a0001 00000001 00000007 00000003") + "abc"},
        {"login", FocusRequests::login("admin", "1234"),
         hex("0a000001 00000001 00000010 0006") + QByteArray("admin", 6) + hex("0005") + QByteArray("1234", 5) + hex("01")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.packet.toHex(), c.expected.toHex()) << c.name;
    // 12 bytes of head and 13 of text, with no terminating zero.
    EXPECT_EQ(FocusRequests::deviceText().size(), 25);
}

TEST(FocusPtz, ByteTable)
{
    // Cuts the 12-byte head off each packet and joins the payloads, so one string shows what a
    // call sends and in which order. An empty string means that nothing is sent.
    auto ops = [](const QList<QByteArray>& packets) {
        QByteArray out;
        for (const QByteArray& p : packets)
            out += p.mid(12);
        return out.toHex();
    };
    // One object serves the whole table, so the order of the lines matters: it remembers the last
    // movement, and the same call made twice gives nothing the second time, while a new speed
    // gives packets again.
    FocusPtz ptz;
    EXPECT_EQ(ops(ptz.map(1, 0, 5, 10, 0)), "00da0065");
    EXPECT_EQ(ops(ptz.map(1, 0, 5, 10, 0)), "") << "repeated";
    // The speed bytes in this table fit speed * 5 / range in whole numbers, at least 1, added to
    // d8: 5 of 10 gives 2 and da, 10 of 10 gives 5 and dd, 35 of 70 gives da again.
    EXPECT_EQ(ops(ptz.map(1, 0, 10, 10, 0)), "00dd0065");
    EXPECT_EQ(ops(ptz.map(32, 1, 0, 10, 0)), "01d901c9") << "speed 0 is speed 1; stops have a speed packet too";
    EXPECT_EQ(ops(ptz.map(7, 1, 35, 70, 0)), "01da016d");
    EXPECT_EQ(ops(ptz.map(8, 1, 4, 4, 0)), "01dd016e");
    EXPECT_EQ(ops(ptz.map(9, 1, 4, 0, 0)), "") << "range 0";
    const QList<QByteArray> preset = ptz.map(64, 2, 0, 0, 3);
    ASSERT_EQ(preset.size(), 1);
    // Presets count from 1 in the call and from 0 in the packet: 3 is sent as 02 and 256 as ff.
    // That is why 0 and 257 send nothing below, as neither fits the byte.
    EXPECT_EQ(preset[0].toHex(), hex("0a030205 00000001 00000004 0202ffff").toHex());
    EXPECT_EQ(ops(ptz.map(65, 2, 0, 0, 256)), "02ff00");
    EXPECT_EQ(ops(ptz.map(65, 2, 0, 0, 0)), "") << "preset 0";
    EXPECT_EQ(ops(ptz.map(65, 2, 0, 0, 257)), "");
    EXPECT_EQ(ops(ptz.map(97, 3, 0, 0, 0)), "0334");
    // Speed, range and preset are all usable here, so an empty result can only come from the
    // command number.
    for (int command : {0, 11, 31, 37, 63, 66, 95, 99})
        EXPECT_TRUE(ptz.map(command, 0, 5, 10, 1).isEmpty()) << command;
}

TEST(FocusStreamProperties, ObjectsAndCodecTable)
{
    // The last entry differs from the one before it in its final byte alone, which shows that a
    // match needs the whole id; an id without a match gives 0.
    struct Codec {
        const char* guid;
        int type;
    } codecs[] = {
        {"1c3c48fa e3e3 9242 91763611652b1f25", 2},
        {"3db2a5d1 7917 f24e a2fc5261ceba8f69", 3},
        {"00000000 0000 0000 0000000000000000", 4},
        {"b5e7a70a 5cb6 2b48 9b589dcfce322246", 6},
        {"9c574c40 2b0c ca40 9f63efad6c0ecd93", 7},
        {"9c574c40 2b0c ca40 9f63efad6c0ecd94", 0},
    };
    // The array made by hex() lives until the end of the full expression, so the pointer holds for
    // the duration of the call.
    for (const Codec& c : codecs)
        EXPECT_EQ(FocusStreamProperties::audioTypeOf(reinterpret_cast<const unsigned char*>(hex(c.guid).constData())),
                  c.type) << c.guid;

    FocusStreamProperties props;
    Streams s;
    s.channel = 3;
    s.height = 0x10000 + 576; // only the low 16 bits count
    bool audio = false;
    ASSERT_TRUE(props.read(properties(s), &audio));
    EXPECT_TRUE(audio);
    const auto& ch = props.channel(3);
    EXPECT_EQ(ch.videoStream, 1);
    EXPECT_EQ(ch.width, 704);
    EXPECT_EQ(ch.height, 576);
    EXPECT_EQ(ch.audioType, 3);
    EXPECT_EQ(ch.rateField, 800);
    EXPECT_EQ(ch.fileLengthMs, 10000u);
    // Compared as a difference, so the check does not depend on the start time itself.
    EXPECT_EQ(ch.fileEndMs - ch.fileStartMs, 10000);

    // A zero-sized object, an object past the payload's end and a wrong global id stop the reading.
    QByteArray zero = properties(s);
    // Bytes 46 to 49 are an object's size. The packet still counts as read, because its global id
    // was right; only the objects from there on are left out.
    zero[46] = zero[47] = zero[48] = zero[49] = 0;
    EXPECT_TRUE(props.read(zero));
    QByteArray past = properties(s);
    past[47] = char(0x7F);
    EXPECT_TRUE(props.read(past));
    QByteArray wrong = properties(s);
    // Damages the id at the front, and without it read() returns false. The 20 zero bytes below
    // end before byte 36 and are refused too.
    wrong[36] = 0;
    EXPECT_FALSE(props.read(wrong));
    EXPECT_FALSE(props.read(QByteArray(20, '\0')));
}

TEST(FocusLogin, ReplyMappingTable)
{
    // Every reply gives 0x40. On top of that 0x40 and 0x08 each give 0x100, 0x20 gives 0x400, 0x10
    // gives 0x200, and the two lowest bits together give 0x80, while 0x01 alone gives nothing. The
    // last row joins them: 0x40 + 0x100 + 0x400 + 0x200 + 0x80 = 0x7C0.
    struct Rights {
        quint8 flags;
        quint32 rights;
    } rights[] = {{0x00, 0x40}, {0x40, 0x140}, {0x20, 0x440}, {0x10, 0x240}, {0x08, 0x140}, {0x03, 0xC0}, {0x01, 0x40},
                  {0x7B, 0x7C0}};
    for (const Rights& r : rights)
        EXPECT_EQ(FocusLogin::parseLogin(loginReply(0, r.flags)).rights, r.rights) << int(r.flags);
    EXPECT_EQ(FocusLogin::parseLogin(loginReply(0x80000000, 0)).protectedMask, 0x1u) << "MSB is camera 0";
    EXPECT_EQ(FocusLogin::parseLogin(loginReply(0x00000001, 0)).protectedMask, 0x80000000u);

    SYSTEMINFO_HEADER info;
    const QByteArray longTitle(64, 'x');
    ASSERT_TRUE(FocusLogin::applyDeviceInfo(deviceInfo(4, 1, {"Door", "Hall", longTitle, "Yard"}, {1, 0, -1, 5}),
                                            0x1, &info));
    EXPECT_EQ(info.btCameraCount, 4);
    EXPECT_EQ(info.btAudioCount, 1);
    EXPECT_EQ(info.btSensorCount, 4);
    EXPECT_EQ(info.btAlarmCount, 2);
    EXPECT_EQ(info.btPAL, 1);
    // Four cameras make 0xF, and the protected mask 0x1 passed in takes camera 0 out.
    EXPECT_EQ(info.dwCameraMask, 0xEu);
    EXPECT_EQ(info.dwFirmwareVersion, 0x030201u);
    EXPECT_EQ(info.dwDeviceValue, 0x060504u);
    EXPECT_STREQ(info.astCamera[1].szTitle, "Hall");
    EXPECT_STREQ(info.astCamera[2].szTitle, "") << "a title of 64 bytes is left empty";
    // Only a value above zero sets the flag: of 1, 0, -1 and 5, the first and the last do.
    EXPECT_EQ(info.astCamera[0].btPTZ, 1);
    EXPECT_EQ(info.astCamera[2].btPTZ, 0) << "the flag is signed";
    EXPECT_EQ(info.astCamera[3].btPTZ, 1);

    // Counts larger than the records present read only what is there.
    SYSTEMINFO_HEADER shortInfo;
    EXPECT_TRUE(FocusLogin::applyDeviceInfo(deviceInfo(16, 0, {"One"}, {1}), 0, &shortInfo));
    EXPECT_STREQ(shortInfo.astCamera[0].szTitle, "One");
    EXPECT_STREQ(shortInfo.astCamera[1].szTitle, "");
    // A reply cut to 20 bytes is refused, unlike one whose counts are merely too large.
    EXPECT_FALSE(FocusLogin::applyDeviceInfo(deviceInfo(4, 0, {}, {}).first(20), 0, &shortInfo));

    // Works on the info filled above and uses the same sign rule as PTZ: -3 gives 0 and 2 gives 1.
    FocusLogin::applyCameraStatus(cameraStatus({1, 0, -3, 2}), &info);
    EXPECT_EQ(info.astCamera[0].btAudio, 1);
    EXPECT_EQ(info.astCamera[1].btAudio, 0);
    EXPECT_EQ(info.astCamera[2].btAudio, 0);
    EXPECT_EQ(info.astCamera[3].btAudio, 1);
    QByteArray lying = cameraStatus({1});
    lying[64] = char(0xFF); // L1 far beyond the reply
    // No value is checked afterwards; the call has to come back without following the false length
    // out of the reply.
    FocusLogin::applyCameraStatus(lying, &info);
}

TEST(FocusLogin, TextsAndEvents)
{
    bool dual = false;
    EXPECT_EQ(FocusLogin::classify("[DEVICE_INFO]\nDUAL_STREAM=FALSE\n", &dual), FocusLogin::TextKind::DeviceText);
    EXPECT_FALSE(dual);
    EXPECT_EQ(FocusLogin::classify("[DEVICE_INFO]\nDUAL_STREAM=TRUE\n", &dual), FocusLogin::TextKind::DeviceText);
    EXPECT_TRUE(dual);
    EXPECT_EQ(FocusLogin::classify("[EVENT_NOTIFY]\nMOTION_BMCAM=5\n", &dual), FocusLogin::TextKind::Events);
    EXPECT_EQ(FocusLogin::classify("HELLO", &dual), FocusLogin::TextKind::Other);

    // Motion comes as one decimal mask, so 5 is cameras 0 and 2. Video loss comes as a list that
    // starts at camera 0, so 0,1,0,1 sets bits 1 and 3, which is 0xA. The other lines, with an
    // unknown key, no key or no equals sign, do not disturb these two.
    const auto e = FocusLogin::parseEvents("[EVENT_NOTIFY]\nMOTION_BMCAM=5\nVLOSS_CAM=0,1,0,1\nOTHER=1\n==\nBROKEN\n");
    // Both values are dereferenced below, so the test has to stop here if either is absent.
    ASSERT_TRUE(e.motion && e.videoLoss);
    EXPECT_EQ(*e.motion, 5u);
    EXPECT_EQ(*e.videoLoss, 0xAu);
    // Text that is not a number leaves the value absent, which is different from a mask of 0,
    // where no camera has motion.
    const auto none = FocusLogin::parseEvents("[EVENT_NOTIFY]\nMOTION_BMCAM=abc\n");
    EXPECT_FALSE(none.motion);
    EXPECT_FALSE(none.videoLoss);
}

// ---- audio grouping ----

STREAM_FRAME_HEADER audioUnit(int type, int blocks, int blockSize, int channel = 0)
{
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_AUDIO;
    h.btAudioType = quint8(type);
    h.btChannel = quint8(channel);
    h.wBlockCount = quint16(blocks);
    h.wBlockSize = quint16(blockSize);
    h.wSamplesPerSec = 8000;
    h.btAudioChannels = 1;
    h.btBitsPerSample = 16;
    return h;
}

TEST(FocusAudioGroup, GroupingTable)
{
    struct Case {
        const char* name;
        int type, unitBlocks, unitSize, units;
        // Leftover data does not appear here: 7 units of 1000 bytes make 7000, of which two pieces
        // of 3200 go out and 600 stay in the group.
        QList<QPair<int, int>> out;    // handed-out (blocks, block size), in order
    } cases[] = {
        {"five ADPCM singles make a group", 6, 1, 168, 5, {{5, 168}}},
        {"ten ADPCM blocks come as 4, 4, 2", 6, 10, 168, 1, {{4, 168}, {4, 168}, {2, 168}}},
        {"mu-law 1024 units in twos", 3, 1, 1024, 4, {{2, 1024}, {2, 1024}}},
        {"mu-law 320 units re-cut to 160", 3, 1, 320, 2, {{4, 160}}},
        {"mu-law 1000 units split at 3200", 3, 1, 1000, 7, {{1, 3200}, {1, 3200}}},
        {"A-law units one by one", 2, 1, 500, 2, {{1, 500}, {1, 500}}},
    };
    for (const Case& c : cases) {
        // A new group for each case, since bytes left over from one would shift the pieces of the
        // next.
        FocusAudioGroup group;
        QList<QPair<int, int>> out;
        QByteArray sent, received;
        int counter = 0;
        for (int u = 0; u < c.units; ++u) {
            QByteArray data(c.unitBlocks * c.unitSize, '\0');
            // The values run on from unit to unit and wrap at 256, so bytes that are lost, doubled
            // or swapped show up in the comparison with sent.
            for (char& b : data)
                b = char(counter++);
            sent += data;
            STREAM_FRAME_HEADER h;
            const char* got = group.take(audioUnit(c.type, c.unitBlocks, c.unitSize), data.constData(), &h);
            // One unit may give several pieces: take() returns the first and nextSplit() the
            // others while pending() holds. Ten blocks of 168 come out as 4, 4 and 2. Each piece
            // is copied before the next is asked for.
            while (got) {
                out.append({h.wBlockCount, h.wBlockSize});
                received += QByteArray(got, h.wBlockCount * h.wBlockSize);
                // Four blocks of 168 bytes give 672 + 48 = 720.
                EXPECT_EQ(h.dwEntrySize, quint32(h.wBlockCount * h.wBlockSize + 48));
                got = group.pending() ? group.nextSplit(&h) : nullptr;
            }
        }
        EXPECT_EQ(out, c.out) << c.name;
        // A prefix and not equality, because the group may still hold the end of what was sent.
        EXPECT_TRUE(sent.startsWith(received)) << c.name << ": bytes out of order or changed";
    }

    // A unit of another channel ends the group it meets, and goes with it.
    FocusAudioGroup group;
    const QByteArray data(168, 'a');
    STREAM_FRAME_HEADER h;
    for (int i = 0; i < 3; ++i)
        group.take(audioUnit(6, 1, 168, 0), data.constData(), &h);
    EXPECT_EQ(group.take(audioUnit(6, 1, 168, 1), data.constData(), &h), nullptr);
    // Five singles fill a group. Had the three earlier units stayed, the second one here would
    // already complete it; four without a result and a fifth with one show that counting began
    // again from zero.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(group.take(audioUnit(6, 1, 168, 0), data.constData(), &h), nullptr) << i;
    EXPECT_NE(group.take(audioUnit(6, 1, 168, 0), data.constData(), &h), nullptr);
}

// ---- reassembly ----

struct Recorder : FocusReceiver::Sink {
    bool loggedIn() const override { return logged; }
    void reply(quint32 code, quint32 ret, QByteArrayView p) override { replies.append({code, ret, p.toByteArray()}); }
    // Goes through the real property reader, so a test can check the decoded channel values and
    // not just the raw bytes.
    void properties(QByteArrayView p) override { props.read(p); }
    // Gives the receiver room for length bytes to fill in. The entry is added before its data has
    // arrived, so only the count kept by mediaComplete() tells how many units are whole.
    char* mediaBuffer(int channel, quint8 flags, quint32 ts, int length) override
    {
        media.append({channel, flags, ts, QByteArray(length, '\0')});
        return media.last().data.data();
    }
    void mediaComplete() override { ++complete; }
    void unknownBeforeLogin(quint32 code) override { unknown.append(code); }
    void protocolError(const QString&) override { ++errors; }

    struct Reply {
        quint32 code, ret;
        QByteArray payload;
    };
    struct Media {
        int channel;
        quint8 flags;
        quint32 ts;
        QByteArray data;
    };
    // Logged in unless a test says otherwise, as an unknown packet is treated differently before
    // the login.
    bool logged = true;
    QList<Reply> replies;
    QList<Media> media;
    QList<quint32> unknown;
    FocusStreamProperties props;
    int complete = 0;
    int errors = 0;
};

void feed(FocusReceiver& receiver, const QByteArray& bytes, int chunk)
{
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
}

TEST(FocusReceiver, OneByteAtATimeAndInOneRead)
{
    // Two replies and two media units are mixed with packets that must leave no trace, so an error
    // in skipping one shows up as damage to the packets after it.
    const QByteArray bytes = packet(0xAA000001, loginReply(0x80000000, 0x40))
                           + packet(0xAA020101, properties(Streams {}))
                           + packet(0xAA020101, unit(0, 0x81, 1234, "VIDEO", true, true, "rep"))
                           + packet(0x12345678, QByteArray(30, 'x'))          // unknown after login: skipped
                           + packet(0xAA020101, unit(16, 0x01, 0, "LOST"))     // no such channel
                           + packet(0xAA020101, hex("0002") + QByteArray(8, 'r')) // reserved data
                           + packet(0xAA020101, hex("0009") + QByteArray(8, 'u')) // unknown type
                           + packet(0xAA020101, unit(0, 0x02, 99, "AUDIO"))
                           + packet(0xAA7F0001);
    // With 1 each head and payload arrives in pieces, with 7 the pieces run across packet ends,
    // and with the large value everything is there at once. The results must be the same.
    for (int chunk : {1, 7, 1 << 20}) {
        Recorder sink;
        FocusReceiver receiver(sink, 4096);
        feed(receiver, bytes, chunk);
        ASSERT_EQ(sink.replies.size(), 2) << chunk;
        EXPECT_EQ(sink.replies[0].code, 0xAA000001u);
        EXPECT_EQ(sink.replies[1].code, 0xAA7F0001u);
        ASSERT_EQ(sink.media.size(), 2) << chunk;
        // The extra bytes "rep" given to unit() do not belong to the picture and must not end up
        // in its buffer.
        EXPECT_EQ(sink.media[0].data, "VIDEO");
        EXPECT_EQ(sink.media[0].ts, 1234u);
        EXPECT_EQ(sink.media[0].flags, 0xC1);
        EXPECT_EQ(sink.media[1].data, "AUDIO");
        EXPECT_EQ(sink.complete, 2);
        EXPECT_EQ(sink.props.channel(0).width, 704);
    }
}

TEST(FocusReceiver, OversizedAndUnknownPackets)
{
    Recorder sink;
    sink.logged = false;
    FocusReceiver receiver(sink, 4096);
    const QByteArray bytes = packet(0x12345678, "abc") + packet(0xAA7F0001);
    qsizetype at = 0;
    // Hands out what is left, up to the amount wanted, and 0 at the end. The position is kept
    // outside, so a second receive() goes on where the first stopped.
    auto read = [&](char* dest, qint64 n) {
        const qint64 take = std::min<qint64>(n, bytes.size() - at);
        std::memcpy(dest, bytes.constData() + at, size_t(take));
        at += take;
        return take;
    };
    // Of the 27 bytes only the first head of 12 is consumed; the payload "abc" is still unread
    // when the round ends.
    EXPECT_EQ(receiver.receive(read, bytes.size()), 12) << "the round stops at an unknown packet before login";
    EXPECT_EQ(sink.unknown, QList<quint32>({0x12345678}));
    EXPECT_TRUE(sink.replies.isEmpty());
    // The 15 bytes left are the 3 of that payload and the 12 of the next packet.
    receiver.receive(read, bytes.size() - at);
    EXPECT_EQ(sink.replies.size(), 1) << "the next round skips its payload and goes on";

    Recorder big;
    FocusReceiver second(big, 4096);
    // 5000 bytes do not fit the receiver's limit of 4096.
    const QByteArray oversize = packet(0xAAF00000, QByteArray(5000, 'x'));
    // The good packet in second place matters: it breaks the row, so the first oversized packet
    // does not count towards the three that follow. There are four in all, yet the error is raised
    // once, after the last three.
    feed(second, oversize + packet(0xAA7F0001) + oversize + oversize + oversize, 1 << 20);
    ASSERT_EQ(big.replies.size(), 1) << "skipped by its size, the next packet is read";
    EXPECT_EQ(big.errors, 1) << "three in a row give up the stream";
    EXPECT_TRUE(second.failed());
}

}
