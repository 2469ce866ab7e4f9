// The setup client's protocol side without a socket: request bytes, login outcomes, the device
// block, status, live continuity, recorded months, keep-alive and hostile lengths.
#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/LiveContinuity.h"
#include "plumosetup/LiveFrameRecord.h"
#include "plumosetup/RecordedMonths.h"
#include "plumosetup/SetupApply.h"
#include "plumosetup/SetupClientCore.h"
#include "tests/plumosetup/RecorderFrames.h"

#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace RecorderFrames;

namespace {

const QByteArray kConstant = "12345678";

// Runs the core without socket or real clock: frames it sends and events it raises land in lists,
// and a test moves time by changing now. The core is declared last because its callbacks use the
// other members, which must exist before it and outlive it. The callbacks hold this, so a harness
// must stay where it was built.
struct CoreHarness {
    QList<QByteArray> sent;
    QList<ClientEvent> events;
    qint64 now = 1000;
    bool linkUp = true;
    SetupClientCore core {[this](const QByteArray& f) {
                              if (linkUp)
                                  sent.append(f);
                              return linkUp;
                          },
                          [this](const ClientEvent& e) { events.append(e); }, [this] { return now; }};

    void start(const QString& password = QStringLiteral("pw"))
    {
        core.start(QStringLiteral("127.0.0.1"), 9010, QStringLiteral("admin"), password, kConstant);
    }
    // Feeds the login reply without an answer to the earlier status request, so a login does not
    // depend on that answer. Time stands still meanwhile, and everything sent here counts as sent
    // at 1000.
    void login(quint32 rights = 0x1F, quint32 allowed = 0xF)
    {
        start();
        core.receive(loginReply(0, rights, allowed));
    }
    QList<int> types() const
    {
        QList<int> t;
        for (const ClientEvent& e : events)
            t.append(e.type);
        return t;
    }
};

// Fields not passed in stay zero. Tests patch the few further bytes a request uses, so a stray
// value elsewhere in the header makes the comparison fail.
QByteArray expectedHead(quint16 type, quint8 seq, quint32 len = 0)
{
    QByteArray b(32, '\0');
    b.replace(0, 4, "PRTC");
    put16(b, 4, type);
    b[6] = char(seq);
    put32(b, 8, len);
    return b;
}

}

TEST(SetupClientCore, RequestFramesMatchTheTable)
{
    CoreHarness h;
    h.start();
    // Starting sends two frames at once, the device status request (type 7) and then the login
    // (type 1), both with sequence 0.
    ASSERT_EQ(h.sent.size(), 2);
    EXPECT_EQ(h.sent[0], expectedHead(7, 0) + "ENDP");
    const QByteArray login = h.sent[1];
    // The 64 payload bytes are 32 for the user name in zero-padded UTF-16LE and 32 for the digest.
    // Counted with the header, the name is at 32 to 63 and the digest at 64 to 95.
    ASSERT_EQ(login.size(), 32 + 64 + 4);
    EXPECT_EQ(login.left(32), expectedHead(1, 0, 64));
    EXPECT_EQ(login.mid(32, 10), QByteArray("a\0d\0m\0i\0n\0", 10));
    EXPECT_EQ(login.mid(42, 22), QByteArray(22, '\0'));

    // The digest against an outside SHA-256 of the 40 bytes: constant, then UTF-16LE password zero-padded.
    QByteArray input = kConstant + QByteArray("p\0w\0", 4) + QByteArray(28, '\0');
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(input);
    // The bytes must reach the file before sha256sum opens it by name.
    file.flush();
    QProcess sha;
    sha.start(QStringLiteral("sha256sum"), {file.fileName()});
    ASSERT_TRUE(sha.waitForFinished(10000));
    // sha256sum prints 64 hex digits followed by the file name, so the first 64 characters are the
    // digest.
    EXPECT_EQ(login.mid(64, 32).toHex(), sha.readAllStandardOutput().left(64));

    h.core.receive(loginReply(0));
    // Drops the two opening frames so that the indices below start at the live request.
    h.sent.clear();
    h.core.requestLive(0b0110);
    h.core.requestSetup();
    QByteArray image(65536, '\x5A');
    h.core.sendSetup(image);
    // The two times lie in November and December 2023, so this one frame triggers two month
    // requests.
    h.core.receive(Frame {21, 0, 0, 1698796800u /* 2023-11-01 */, 1701388800u /* 2023-12-01 */}.bytes());
    h.now += 20;
    h.core.receive(Frame {36}.bytes()); // still there: the live request and the setup wait stay open
    // The last send was at 1000. At 1020 exactly 20 seconds have passed, which is not yet enough
    // for a keep-alive; 1021 is the first second that is.
    h.now += 1;
    h.core.tick();
    ASSERT_EQ(h.sent.size(), 6);

    // The live request advances the sequence to 1. The setup request and the setup image carry
    // that 1 without advancing it, the two month requests take 2 and 3, and the keep-alive repeats
    // 3.
    QByteArray live = expectedHead(4, 1);
    put32(live, 12, 0b0110);
    put32(live, 20, 0b0110);
    EXPECT_EQ(h.sent[0], live + "ENDP");
    EXPECT_EQ(h.sent[1], expectedHead(22, 1) + "ENDP");
    // 32 header bytes, 65536 image bytes and the 4 byte trailer make 65572.
    EXPECT_EQ(h.sent[2].size(), 65572);
    EXPECT_EQ(h.sent[2].left(32), expectedHead(24, 1, 65536));
    EXPECT_EQ(h.sent[2].mid(32, 65536), image);
    QByteArray nov = expectedHead(9, 2);
    // A month request holds the year as 16 bits at offset 12 and the month, counted from 1, in
    // byte 14.
    put16(nov, 12, 2023);
    nov[14] = 11;
    EXPECT_EQ(h.sent[3], nov + "ENDP");
    QByteArray dec = expectedHead(9, 3);
    put16(dec, 12, 2023);
    dec[14] = 12;
    EXPECT_EQ(h.sent[4], dec + "ENDP");
    EXPECT_EQ(h.sent[5].left(32), expectedHead(35, 3));
}

TEST(SetupClientCore, LoginOutcomes)
{
    struct Case {
        QByteArray reply;
        int endState; // -1: accepted
    };
    // Results 1 to 3 become the end state of the same number, and the unlisted result 7 becomes 4.
    // An accepted login still ends with 255 unless both the live right 0x04 and the setup right
    // 0x10 are present and at least one channel is allowed.
    const Case cases[] = {
        {loginReply(0), -1},
        {loginReply(1), 1},
        {loginReply(2), 2},
        {loginReply(3), 3},
        {loginReply(7), 4},
        {loginReply(0, 0x04), 255},       // live right without setup
        {loginReply(0, 0x1F, 0), 255},    // no channel allowed
        {loginReply(0, 0x10), 255},       // setup without live
    };
    for (const Case& c : cases) {
        CoreHarness h;
        h.start();
        h.core.receive(c.reply);
        if (c.endState < 0) {
            EXPECT_TRUE(h.core.running());
            EXPECT_EQ(h.core.connectionState(), 3);
            EXPECT_EQ(h.types(), (QList<int> {CE_LOGIN_INFO, CE_DEVICE_INFO}));
            EXPECT_EQ(h.events[1].record.size(), DeviceInfoBlock::kSize);
            EXPECT_FALSE(h.events[0].record.contains("p\0w\0")) << "password in the connection record";
        } else {
            EXPECT_FALSE(h.core.running());
            // A refused login raises the closing event alone: neither login information nor a
            // device block is announced first.
            ASSERT_EQ(h.types(), QList<int> {CE_CLOSED}) << c.endState;
            EXPECT_EQ(int(h.events[0].value), c.endState);
        }
    }

    // Reply 38: a refusal closes with 256; a zero repeats the announcement only after a checked login.
    CoreHarness refused;
    refused.login();
    refused.core.receive(Frame {38, 0, 0, 1}.bytes());
    EXPECT_EQ(refused.types().last(), CE_CLOSED);
    EXPECT_EQ(refused.events.last().value, 256u);

    CoreHarness early;
    early.start();
    // The frame's word at 12 is zero, so this is the accepting form of reply 38. Before the login
    // it must change nothing; after it the same bytes raise both login events again.
    early.core.receive(Frame {38}.bytes());
    EXPECT_TRUE(early.events.isEmpty()) << "reply 38 must not stand in for the login's rights check";
    early.core.receive(loginReply(0));
    early.core.receive(Frame {38}.bytes());
    EXPECT_EQ(early.types(), (QList<int> {CE_LOGIN_INFO, CE_DEVICE_INFO, CE_LOGIN_INFO, CE_DEVICE_INFO}));
}

TEST(SetupClientCore, ClosingReportsOnceAndRequestsAfterwardsFail)
{
    CoreHarness h;
    h.core.stop(END_BY_CLIENT);
    EXPECT_TRUE(h.events.isEmpty()) << "nothing was connected";
    h.login();
    h.core.stop(END_FAILED);
    // The second stop finds the connection already closed. It raises no further event and does not
    // replace the first reason, which is why the value below is still 4.
    h.core.stop(END_BY_CLIENT);
    EXPECT_EQ(h.types(), (QList<int> {CE_LOGIN_INFO, CE_DEVICE_INFO, CE_CLOSED}));
    EXPECT_EQ(h.events.last().value, 4u);
    h.sent.clear();
    // A request on a closed core returns false and hands nothing to the send callback.
    EXPECT_FALSE(h.core.requestSetup());
    EXPECT_FALSE(h.core.requestLive(1));
    EXPECT_FALSE(h.core.sendSetup(QByteArray(65536, '\0')));
    EXPECT_TRUE(h.sent.isEmpty());

    CoreHarness wrongSize;
    wrongSize.login();
    // The connection is up here, so the size alone is the reason for the refusal: an image has
    // exactly 65536 bytes.
    EXPECT_FALSE(wrongSize.core.sendSetup(QByteArray(100, '\0')));
}

TEST(SetupClientCore, FramingErrorsCloseTheConnection)
{
    const QByteArray good = Frame {3}.bytes();
    QByteArray badEnd = good;
    // A type 3 frame built here has no payload, so its trailer follows the header directly at 32.
    badEnd.replace(32, 4, "XXXX");
    QByteArray badStart = good;
    badStart.replace(0, 4, "ABCD");
    QByteArray huge = Frame {5}.bytes();
    // In 32 bits 0xFFFFFFF0 + 36 wraps to 20, which would pass for a small frame that has already
    // arrived in full. The length has to be judged before such a sum is trusted.
    put32(huge, 8, 0xFFFFFFF0u); // 32 + length + 4 overflows 32 bits
    for (const QByteArray& bytes : {badEnd, badStart, huge}) {
        CoreHarness h;
        h.login();
        // A good login reply follows in the same chunk. A parser that skipped ahead to the next
        // frame start would raise a second login event, and the count below would be 2.
        h.core.receive(bytes + loginReply(0));
        EXPECT_FALSE(h.core.running());
        EXPECT_EQ(h.types().last(), CE_CLOSED);
        EXPECT_EQ(h.events.last().value, 4u);
        EXPECT_EQ(h.types().count(CE_LOGIN_INFO), 1) << "nothing after the broken frame is read";
    }
}

TEST(SetupClientCore, StatusReportsChangedMasksOnly)
{
    CoreHarness h;
    h.login();
    h.events.clear();
    Frame status {3};
    status.w12 = 0; // motion unchanged from 0
    // The status names the channels that have video, while the event names those that have lost
    // it. With four channels the complement of 0b1011 is 0b0100; the bits above the channel count
    // are left out.
    status.tail = QByteArray("\x0B\0\0\0\0\0\0\0", 8); // present 0b1011
    h.core.receive(status.bytes());
    ASSERT_EQ(h.types(), QList<int> {CE_VIDEO_LOSS});
    EXPECT_EQ(h.events[0].value, 0b0100u);
    EXPECT_EQ(get32(h.events[0].record, 12), 0b0100u);
    EXPECT_EQ(h.events[0].record.size(), 32);
    h.core.receive(status.bytes());
    EXPECT_EQ(h.events.size(), 1) << "unchanged masks raise nothing";
    // The video mask stays as it was, so just the motion event may follow.
    status.w12 = 0b10;
    h.core.receive(status.bytes());
    ASSERT_EQ(h.types().last(), CE_MOTION);
    EXPECT_EQ(h.events.last().value, 0b10u);
}

TEST(SetupClientCore, DeviceInfoBlockFields)
{
    CoreHarness h;
    h.start();
    QByteArray status(96, '\0');
    // As a signed char 200 is -56, so the accessor has to go through an unsigned type to return
    // 200.
    status[1] = char(200); // percent above 127 stays unsigned
    status[8] = 3, status[9] = 1, status[11] = 4;
    for (int i = 0; i < 16; ++i)
        status[32 + i] = char(1 + i % 4);
    put16(status, 64, 1024);
    put16(status, 66, 1000);
    Frame device {8};
    device.payload = status;
    // The status arrives before the login reply, in the order of the requests. The disk and camera
    // values checked below show that the login does not wipe what the status brought.
    h.core.receive(device.bytes());
    h.core.receive(loginReply(0, 0x1F, 0xD, 4, 2, 4, 1));
    const DeviceInfoBlock& b = h.core.deviceInfo();
    const QByteArray& raw = b.bytes();
    ASSERT_EQ(raw.size(), 29652);
    EXPECT_EQ(get32(raw, 0), 2u);
    EXPECT_EQ(get32(raw, 4), 29652u);
    EXPECT_EQ(b.channelCount(), 4);
    EXPECT_EQ(b.audioCount(), 2);
    EXPECT_EQ(b.sensorCount(), 4);
    EXPECT_EQ(b.alarmCount(), 1);
    // The mask has one bit for each audio input counted from zero, so two inputs give 0b11.
    EXPECT_EQ(b.audioMask(), 3u);
    EXPECT_EQ(get32(raw, 10720), 3u);
    // The denied mask is the complement of the allowed one over all 32 bits: 0xD allows channels
    // 0, 2 and 3, and the bits of channels that do not exist count as denied.
    EXPECT_EQ(b.deniedMask(), ~0xDu);
    EXPECT_TRUE(b.isPal());
    EXPECT_EQ(b.rights(), 0x1F);
    EXPECT_EQ(b.macText(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(b.modelCode(), 2);
    EXPECT_EQ(b.firmwareText(), QStringLiteral("1.0.0.4"));
    EXPECT_EQ(b.diskUsage(), 200);
    EXPECT_EQ(b.diskCount(), 3);
    EXPECT_EQ(b.diskState(1), 1);
    EXPECT_EQ(b.diskSizes(0)[0], 1024);
    EXPECT_EQ(b.diskSizes(0)[1], 1000);
    EXPECT_EQ(b.cameraClass(3), 4);
    EXPECT_EQ(b.cameraName(1), QStringLiteral("Cam2"));
    EXPECT_TRUE(b.cameraEnabled(0));
    EXPECT_FALSE(b.cameraEnabled(1));
    EXPECT_TRUE(b.cameraEnabled(2));
    EXPECT_EQ(b.cameraName(4), QString()) << "only cameras below the count are named";
    EXPECT_EQ(b.sensorName(0), QStringLiteral("Sensor01"));
    EXPECT_EQ(b.sensorName(3), QStringLiteral("Sensor04"));
    EXPECT_EQ(b.sensorName(4), QString());
    EXPECT_EQ(b.alarmName(0), QStringLiteral("Alarm01"));
    EXPECT_EQ(b.alarmName(1), QString());
    // The last four bytes of the 29652 byte block come from the login payload: byte 10, byte 28
    // and the 16 bits at 24 with the low byte first.
    EXPECT_EQ(quint8(raw[29648]), 1);
    EXPECT_EQ(quint8(raw[29649]), 9);
    EXPECT_EQ(quint8(raw[29650]) | (quint8(raw[29651]) << 8), 0x1234);
}

TEST(SetupClientCore, OversizedCountsStayInTheBlock)
{
    CoreHarness h;
    h.start();
    // Counts of 200 and 255 are far more than the 16 entries the block has room for. They must be
    // cut to 16 before names are written or masks are built, or the writes would run past the
    // tables.
    h.core.receive(loginReply(0, 0x1F, 0xFFFF, 200, 255, 255, 255));
    const DeviceInfoBlock& b = h.core.deviceInfo();
    EXPECT_EQ(b.channelCount(), 16);
    EXPECT_EQ(b.sensorCount(), 16);
    EXPECT_EQ(b.alarmCount(), 16);
    EXPECT_EQ(b.audioMask(), 0xFFFFu);
    EXPECT_EQ(b.sensorName(15), QStringLiteral("Sensor16"));
    EXPECT_EQ(b.alarmName(15), QStringLiteral("Alarm16"));

    // A short login payload reads as zeros past its end.
    CoreHarness shortLogin;
    shortLogin.start();
    Frame f {2};
    // With ten bytes the channel count at offset 8 is present and reads 16, but the rights at 32
    // lie past the end. They read as zero, so the login ends with 255 like one without rights.
    f.payload = QByteArray(10, '\x10');
    shortLogin.core.receive(f.bytes());
    EXPECT_EQ(shortLogin.core.endState(), 255);
}

TEST(SetupClientCore, SetupDataAndResult)
{
    CoreHarness h;
    h.login();
    h.events.clear();
    Frame data {23};
    data.payload = QByteArray(65536, '\x11');
    h.core.receive(data.bytes());
    Frame shortData {23};
    // One byte short of a whole image. This frame and the refused one below still raise an event,
    // which carries the image kept from the first frame.
    shortData.payload = QByteArray(65535, '\x22');
    h.core.receive(shortData.bytes());
    Frame refused {23};
    refused.w12 = 1;
    refused.payload = QByteArray(65536, '\x33');
    h.core.receive(refused.bytes());
    h.core.receive(Frame {25, 0, 0, 7}.bytes());
    ASSERT_EQ(h.types(), (QList<int> {CE_SETUP_DATA, CE_SETUP_DATA, CE_SETUP_DATA, CE_SETUP_RESULT}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.events[i].data, QByteArray(65536, '\x11')) << "only a whole accepted image replaces it";
    EXPECT_EQ(h.events[3].value, 7u);

    h.core.stop(END_BY_CLIENT);
    // The buffer keeps its size of 65536 after the wipe, so a reader of the image needs no case
    // for an empty one.
    EXPECT_EQ(h.core.setupImage(), QByteArray(65536, '\0')) << "the image is wiped with the connection";
}

TEST(SetupClientCore, LiveFramesAndContinuity)
{
    CoreHarness h;
    h.login();
    h.core.requestLive(0xF); // sequence 1
    h.events.clear();
    // Builds one video frame. Bit 16 of the word at 12 marks a frame that is not a key frame, and
    // the running frame number sits in byte 4 of the tail. The sequence defaults to 1, that of the
    // live request above.
    const auto video = [&](int channel, bool key, quint8 number, quint8 seq = 1) {
        Frame f {5, seq, quint8(channel)};
        f.w12 = key ? 0 : (1u << 16);
        f.w16 = 1700000000;
        f.w20 = 250;
        f.tail = QByteArray(8, '\0');
        put16(f.tail, 0, 704);
        put16(f.tail, 2, 480);
        f.tail[4] = char(number);
        f.payload = QByteArray("frame") + char(number);
        h.core.receive(f.bytes());
    };
    video(2, true, 10);
    video(2, false, 11);
    video(2, false, 13); // jump: dropped
    video(2, false, 14); // waits for the key frame
    video(2, true, 15);
    video(20, true, 1);  // channel outside the block
    // Frames 10, 11 and 15 get through. 13 is dropped because 12 is missing, and 14 follows 13 but
    // has no key frame to build on. The position restarts at 0 with a key frame and the key
    // counter goes up by one, so frame 11 has position 1 and counter 1, and frame 15 has counter
    // 2.
    ASSERT_EQ(h.events.size(), 3);
    const LiveFrameRecord::Fields f = LiveFrameRecord::parse(h.events[1].record);
    EXPECT_EQ(f.channel, 2);
    EXPECT_EQ(f.width, 704);
    EXPECT_EQ(f.height, 480);
    EXPECT_EQ(f.seconds, 1700000000u);
    EXPECT_EQ(f.milliseconds, 250);
    EXPECT_EQ(f.position, 1);
    EXPECT_EQ(f.keyCounter, 1);
    EXPECT_EQ(h.events[1].data, QByteArray("frame") + char(11));
    EXPECT_EQ(LiveFrameRecord::parse(h.events[2].record).keyCounter, 2);

    // A channel the status reports without video is dropped.
    Frame status {3};
    // 0x0B is 0b1011, so bit 2 is clear and channel 2 has no video.
    status.tail = QByteArray("\x0B\0\0\0\0\0\0\0", 8);
    h.core.receive(status.bytes());
    h.events.clear();
    // A key frame with the expected next number, which continuity alone would take. The missing
    // signal is the one reason left to drop it.
    video(2, true, 16);
    EXPECT_TRUE(h.events.isEmpty());
}

TEST(LiveContinuity, Table)
{
    struct Step {
        bool key;
        quint8 number;
        quint8 sequence;
        bool taken;
        quint8 position;
    };
    const Step steps[] = {
        {false, 0, 1, false, 0},   // nothing before the first key frame
        {true, 254, 1, true, 0},
        {false, 255, 1, true, 1},
        {false, 0, 1, true, 2},    // 0 follows 255
        {false, 2, 1, false, 0},   // a lost frame
        {false, 3, 1, false, 0},   // still waiting for a key frame
        {true, 4, 1, true, 0},
        {false, 5, 1, false, 0},   // a frame of the old request after a new one clears the tables
        {true, 6, 2, true, 0},
        {false, 7, 2, true, 1},
    };
    LiveContinuity c;
    int i = 0;
    for (const Step& s : steps) {
        // The third argument is the sequence of the current live request: 1 for steps 0 to 6 and 2
        // from step 7 on. Step 7 carries number 5 right after 4 but still has sequence 1, so it is
        // refused for its sequence alone.
        const auto r = c.accept(3, s.sequence, 2 - (i < 7), s.key, s.number);
        EXPECT_EQ(r.has_value(), s.taken) << "step " << i;
        if (r)
            EXPECT_EQ(r->position, s.position) << "step " << i;
        ++i;
    }
    // Channels 0 to 31 have a table entry. Both calls pass a key frame with a matching sequence,
    // so the channel is what gets them refused.
    EXPECT_FALSE(c.accept(32, 0, 0, true, 1));
    EXPECT_FALSE(c.accept(-1, 0, 0, true, 1));
}

TEST(RecordedMonths, Ranges)
{
    using M = RecordedMonths::Month;
    // 2023-11-15 .. 2024-02-03, counted as UTC.
    EXPECT_EQ(RecordedMonths::between(1700006400u, 1706918400u),
              (QList<M> {{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}}));
    // A range whose end lies before its start gives no month, while two equal times below still
    // give the month they fall in.
    EXPECT_TRUE(RecordedMonths::between(1706918400u, 1700006400u).isEmpty());
    EXPECT_EQ(RecordedMonths::between(1700006400u, 1700006400u), (QList<M> {{2023, 11}}));
}

TEST(SetupClientCore, MonthAndDayMaps)
{
    CoreHarness h;
    h.login();
    h.sent.clear();
    h.core.receive(Frame {21, 0, 0, 1700006400u, 1706918400u}.bytes());
    // November to February are four months. No live request came before, so their sequences are 1
    // to 4.
    ASSERT_EQ(h.sent.size(), 4);
    EXPECT_EQ(quint8(h.sent[3][6]), 4) << "each month request advances the sequence";
    h.events.clear();
    // Sequence 3 is not the last one sent, so no event comes yet, but the days of this answer are
    // kept and counted below.
    Frame month {10, 3};
    month.w12 = 2023 | (12u << 16);
    month.w16 = 0x80000005u; // days 1 and 3; bit 31 is not a day
    h.core.receive(month.bytes());
    EXPECT_TRUE(h.events.isEmpty()) << "not the answer to the last request";
    month.seq = 4;
    month.w12 = 2024 | (2u << 16);
    // Bit 0 stands for day 1, so bit 28 is day 29, which February 2024 has.
    month.w16 = 1u << 28;
    h.core.receive(month.bytes());
    EXPECT_EQ(h.types(), QList<int> {CE_MONTH_MAP});
    // Days 1 and 3 of the earlier answer and the 29th of this one. The one event comes with the
    // answer to the last request, when the days are collected.
    ASSERT_EQ(h.core.recordedDays().size(), 3);
    EXPECT_EQ(h.core.recordedDays()[2].day, 29);
    EXPECT_EQ(h.core.recordedDays()[2].month, 2);

    h.events.clear();
    Frame day {12};
    // One byte less than the 46080 a day table must have.
    day.payload = QByteArray(46079, '\1');
    h.core.receive(day.bytes());
    EXPECT_TRUE(h.events.isEmpty()) << "a short day table is dropped";
    day.payload = QByteArray(46080, '\1');
    h.core.receive(day.bytes());
    EXPECT_EQ(h.types(), QList<int> {CE_DAY_MAP});
    EXPECT_EQ(h.core.dayMap().size(), 46080);
}

TEST(SetupClientCore, KeepAliveOnlyAfterTwentySeconds)
{
    CoreHarness h;
    h.login();
    const auto keepAlives = [&] {
        int n = 0;
        // The frame type starts at byte 4 with its low byte, and 35 is the keep-alive.
        for (const QByteArray& f : h.sent)
            n += quint8(f[4]) == 35;
        return n;
    };
    h.now += 20;
    h.core.tick();
    EXPECT_EQ(keepAlives(), 0);
    h.now += 1;
    h.core.tick();
    EXPECT_EQ(keepAlives(), 1);
    h.now += 15;
    // Sent at 1036, 15 seconds after the keep-alive at 1021. At 1056 that keep-alive is 35 seconds
    // old but this request just 20, so nothing is due.
    h.core.requestLive(0); // any send postpones it
    h.now += 20;
    h.core.tick();
    EXPECT_EQ(keepAlives(), 1);
    // The clock falls to 956, so the time since the last send is -80. Taken as unsigned it would
    // look huge and trigger a keep-alive.
    h.now -= 100; // a clock going backwards sends nothing
    h.core.tick();
    EXPECT_EQ(keepAlives(), 1);
}

// A recorder that stops sending while the login or a setup request is awaited ends the connection after
// kAnswerSeconds; an idle connection that awaits nothing stays up however long, and so does one whose requested
// live channel has no signal: such a recorder sends nothing for it and nothing else unless asked.
TEST(SetupClientCore, SilentRecorderEndsTheConnection)
{
    enum Await { Login, Idle, Setup, SetupAnswered, LiveSilent, LiveWithoutSignal };
    struct Case {
        Await await;
        bool ends;
    };
    const Case cases[] = {{Login, true},       {Idle, false},       {Setup, true},
                          {SetupAnswered, false}, {LiveSilent, false}, {LiveWithoutSignal, false}};
    for (const Case& c : cases) {
        CoreHarness h;
        if (c.await == Login)
            h.start();
        else
            h.login();
        if (c.await == Setup || c.await == SetupAnswered)
            h.core.requestSetup();
        if (c.await == LiveSilent || c.await == LiveWithoutSignal)
            h.core.requestLive(0b0010);
        // One tick per second, so a limit is seen in the first second past it. The 60 seconds have
        // to stay longer than kAnswerSeconds, or the cases that should end could not.
        for (int second = 1; second <= 60; ++second) {
            h.now += 1;
            // The answers come 5 and 6 seconds after their requests, which were made at second 0
            // and second 8. From then on nothing is awaited, and the silence up to second 60 must
            // do no harm.
            const bool answerSetup = (c.await == SetupAnswered && second == 5)
                || (c.await == LiveWithoutSignal && second == 14);
            if (answerSetup) {
                Frame data {23};
                data.payload = QByteArray(65536, '\x11');
                h.core.receive(data.bytes());
            }
            if (c.await == LiveWithoutSignal && second == 3) {
                Frame status {3};
                put32(status.tail, 0, 0b1101); // channel 1 without signal
                h.core.receive(status.bytes());
            }
            if (c.await == LiveWithoutSignal && second == 8)
                h.core.requestSetup();
            h.core.tick();
            if (!h.core.running())
                break;
        }
        EXPECT_EQ(!h.core.running(), c.ends) << int(c.await);
        if (c.ends) {
            EXPECT_EQ(h.core.endState(), END_SILENT) << int(c.await);
            EXPECT_EQ(h.events.last().type, CE_CLOSED);
            EXPECT_EQ(h.events.last().value, quint32(END_SILENT));
            // The wait starts at 1000 for the login and for the setup request alike. Exactly
            // kAnswerSeconds is still allowed, so the connection ends one second later; the break
            // above keeps now at that moment.
            EXPECT_EQ(h.now, 1000 + SetupClientCore::kAnswerSeconds + 1) << int(c.await);
        } else {
            EXPECT_EQ(h.types().count(CE_CLOSED), 0) << int(c.await);
        }
    }
}

TEST(CSetupParser, CopyAccessorsAndModifiedFlag)
{
    CSetupParser p;
    quint8 b = 9;
    EXPECT_FALSE(p.HasImage());
    EXPECT_FALSE(p.GetByte(0, &b));
    // A failed read sets the output to zero, so the 9 from above is gone and no old value passes
    // for a read one.
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(p.SetImage(QByteArray(65535, '\0')));
    QByteArray image(65536, '\0');
    image[13] = 1;
    put32(image, 100, 0xA1B2C3D4u);
    ASSERT_TRUE(p.SetImage(image));
    EXPECT_EQ(p.GetLanguage(), 1);
    quint32 v = 0;
    EXPECT_TRUE(p.GetInt(100, &v));
    EXPECT_EQ(v, 0xA1B2C3D4u);
    quint16 s = 0;
    EXPECT_TRUE(p.GetShort(102, &s));
    // The integer is stored with its low byte first as D4 C3 B2 A1, so the 16 bits at 102 are its
    // upper half.
    EXPECT_EQ(s, 0xA1B2);
    EXPECT_FALSE(p.GetInt(65533, &v)) << "a read across the end";
    // Four bytes from 65534 would end at 65538. The refused writes here and below leave the
    // modified flag clear.
    EXPECT_FALSE(p.SetInt(65534, 1));
    EXPECT_FALSE(p.SetByte(-1, 1));
    EXPECT_FALSE(p.IsModified());
    EXPECT_TRUE(p.SetByte(11008, 0xFF));
    EXPECT_TRUE(p.IsModified());
    // Returns the image with the edits in it and clears the flag in the same call, so a later edit
    // counts as a new change.
    const QByteArray sent = p.TakeImageForSend();
    EXPECT_FALSE(p.IsModified());
    EXPECT_EQ(quint8(sent[11008]), 0xFF);
    p.SetModified();
    EXPECT_TRUE(p.SetImage(image));
    EXPECT_FALSE(p.IsModified()) << "a new image replaces unsent edits";
}

TEST(SetupApply, QuestionTexts)
{
    EXPECT_EQ(SetupApply::questionText(0), QStringLiteral("Settings have been changed. \nDo you want to apply?"));
    EXPECT_EQ(SetupApply::questionText(1), QString::fromUtf8("設定が変更になりました。\n適用しますか。"));
    EXPECT_EQ(SetupApply::questionText(2), QString::fromUtf8("설정이 변경되었습니다. \n적용하시겠습니까?"));
    // A language number without a text gives an empty string and not a fallback to English.
    EXPECT_TRUE(SetupApply::questionText(3).isEmpty());
}
