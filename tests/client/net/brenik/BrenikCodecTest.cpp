// Brenik frames: the requests the client builds, the reader's acceptance of what arrives, the login mapping,
// PTZ, talk-back data, slice repairs and audio gathering.
#include "client/net/brenik/BrenikAudioGather.h"
#include "client/net/brenik/BrenikLogin.h"
#include "client/net/brenik/BrenikPtz.h"
#include "client/net/brenik/BrenikReceiver.h"
#include "client/net/brenik/BrenikRequests.h"
#include "client/net/brenik/BrenikSliceRepair.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/brenik/BrenikTestFrames.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace BrenikTestFrames;

namespace {

// Runs the Brenik codec classes without a network: requests are compared byte for byte with
// hand-written hex, and made-up replies are fed to the receiver, the login mapping and the audio
// and slice code. Spaces in the hex text just group the fields, since QByteArray::fromHex skips
// characters that are not hex digits. Many tests keep inputs and expected results in a table, with
// a fresh object per row where the class remembers earlier calls. Other steps reuse one object on
// purpose, because counters, repeats and half-filled groups carry over from call to call.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(BrenikRequests, FrameVectors)
{
    // These vectors fix the common 12-byte header. The first four bytes are a big-endian length
    // that leaves out its own four bytes, byte 6 holds the command, and bytes 9 to 11 are the
    // total size, little-endian. Here 8 + 4 = 12 = 0x0c, and the command is 0x22, or 34. A longer
    // payload has to move both sizes together.
    EXPECT_EQ(BrenikRequests::dvrStatus(), hex("00000008 00a1 2200 00 0c0000"));
    EXPECT_EQ(BrenikRequests::modelInfo(), hex("00000010 00a1 1c00 00 140000 0000 0323030a 0000"));
    // The channel goes out as a bit in a little-endian 16-bit mask: channel 2 gives 1 << 2 =
    // 0x0004, written 0400, and in the stop request below channel 15 gives 0x8000, written 0080.
    // The relay, audio and PTZ type requests carry the plain number instead.
    EXPECT_EQ(BrenikRequests::liveVideo(2, 1), hex("00000010 00a1 8700 13 140000 0400 0f00 03000000"));
    EXPECT_EQ(BrenikRequests::liveVideo(0, 0), hex("00000010 00a1 8700 13 140000 0100 0f00 01000000"));
    EXPECT_EQ(BrenikRequests::stopLiveVideo(15), hex("0000000c 00a1 0400 88 100000 0080 0000"));
    EXPECT_EQ(BrenikRequests::relay(3, 1), hex("0000000a 00a1 2700 00 0e0000 0301"));
    EXPECT_EQ(BrenikRequests::liveAudio(3), hex("0000000c 00a1 3d00 00 100000 03000100"));
    EXPECT_EQ(BrenikRequests::talkStart(), hex("00000008 00a1 3f00 01 0c0000"));
    EXPECT_EQ(BrenikRequests::talkEnd(), hex("00000008 00a1 4000 00 0c0000"));
    EXPECT_EQ(BrenikRequests::ptzType(5), hex("00000009 00a1 0600 00 0d0000 05"));
    EXPECT_EQ(BrenikRequests::cameraValues(5), hex("0000000d 00a1 ac00 00 110000 05000000 00"));

    const QByteArray login = BrenikRequests::login("ADMIN", "123456");
    // 12 header bytes, a zero byte, two length bytes, then user and password with nothing between
    // them: 12 + 3 + 5 + 6 = 26. The reader can split the text just by the lengths 05 and 06.
    ASSERT_EQ(login.size(), 26);
    EXPECT_EQ(login.first(15), hex("00000016 00a1 0100 00 1a0000 00 05 06"));
    EXPECT_EQ(login.mid(15), QByteArray("ADMIN123456"));
}

TEST(BrenikRequests, TalkDataByModel)
{
    const char samples[6] = {1, 2, 3, 4, 5, 6};
    const QByteArrayView in(samples, 6);
    // The samples start at byte 40 and their form depends on the model. Model 8 gets each whole
    // group of four reversed, and the two bytes left over go out as zeros. Model 11 keeps the
    // order but adds 0x80, so 1 becomes 0x81, with the same zero tail. Model 13 gets the bytes
    // unchanged.
    EXPECT_EQ(BrenikRequests::talkData(8, in).mid(40), hex("04030201 0000"));
    EXPECT_EQ(BrenikRequests::talkData(11, in).mid(40), hex("81828384 0000"));
    EXPECT_EQ(BrenikRequests::talkData(13, in).mid(40), hex("010203040506"));
    const QByteArray f = BrenikRequests::talkData(13, in);
    // 40 + 6 = 46 = 0x2e is the total, 46 - 4 = 42 = 0x2a the leading length, and the sample byte
    // count 6 is repeated at byte 16.
    EXPECT_EQ(f.first(20), hex("0000002a 00a1 2900 00 2e0000 50000000 06000000"));
}

// ---- the reader's acceptance of incoming bytes ----

struct Recorder : BrenikReceiver::Sink {
    // The view does not own its bytes, so a copy is taken to keep the reply beyond this call.
    void replyFrame(QByteArrayView f) override { replies.append(f.toByteArray()); }
    // One buffer serves all fragments. The list entry made in streamComplete shares its bytes
    // until the next resize or data() detaches this one, so fragments stored earlier keep their
    // contents.
    char* streamBuffer(const char*, int length) override
    {
        data.resize(length);
        return data.data();
    }
    void streamComplete(const char*) override { streams.append(data); }
    void streamBroken() override { ++broken; }
    QList<QByteArray> replies;
    QList<QByteArray> streams;
    QByteArray data;
    int broken = 0;
};

// Feeds the bytes in chunks of `chunk`, one notification per chunk, as a socket would.
Recorder feed(const QByteArray& bytes, int chunk = 1 << 20)
{
    Recorder sink;
    // The limit of 4096 matters to the tests below: a 3000-byte reply is delivered, while one of
    // 5000 bytes is skipped.
    BrenikReceiver receiver(sink, 4096);
    ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
    return sink;
}

TEST(BrenikReceiver, AcceptanceTable)
{
    const QByteArray good = frame(35, 28);
    // Every row puts odd bytes in front of one good frame, so a count of 1 means they produced
    // nothing and the reader found the next frame start. The six-byte row and the 0x01 marker row
    // differ just in the length field, 2 against 5, yet the good frame survives the first and is
    // lost with the second.
    struct Case {
        const char* name;
        QByteArray before;
        int replies;      // replies seen in total, the good frame included when it survives
        int broken;
    } cases[] = {
        {"plain", {}, 1, 0},
        {"six-byte frame", hex("000000020001"), 1, 0},
        {"unknown command 63", frame(63, 12), 1, 0},
        {"unknown command 64", frame(64, 12), 1, 0},
        {"camera values 173 accepted", frame(173, 20), 2, 0},
        {"lengths disagree", with(frame(35, 12), {{9, 13}}), 1, 0},
        {"marker 0x01 drops what is held", hex("000000050001"), 0, 0},
        {"marker 0x11 drops and breaks the stream", hex("000000050011"), 0, 1},
        {"foreign marker", hex("0000000500ff"), 0, 1},
        {"reply longer than the buffer skipped whole", frame(35, 5000), 1, 0},
    };
    for (const Case& c : cases) {
        // Both parts arrive in a single chunk, so the good frame is already held when a marker is
        // met, and is dropped with the rest. That is why the marker rows expect no replies.
        const Recorder r = feed(c.before + good);
        EXPECT_EQ(r.replies.size(), c.replies) << c.name;
        EXPECT_EQ(r.broken, c.broken) << c.name;
        // last() needs a non-empty list, so rows that expect no reply skip this check.
        if (c.replies > 0)
            EXPECT_EQ(r.replies.last(), good) << c.name;
    }
}

// A frame longer than its 32-bit length field can say (0xFFFC) is read to its 24-bit total, then the stream goes on.
TEST(BrenikReceiver, LongFramesReadToTheirTotal)
{
    // With its 40-byte header this frame is 70040 bytes long, more than the 0xFFFC written over
    // its length field. The 'z' in the last byte shows that the tail was read and not cut at the
    // false length.
    Fragment p;
    p.data = QByteArray(70000, 'v');
    p.data[69999] = 'z';
    QByteArray longVideo = liveData(p);
    longVideo.replace(0, 4, hex("0000fffc"));
    // The opposite case: the length field claims 65532 bytes but the 24-bit total says 3000. A
    // reader that trusted the field would swallow the tail frame too.
    QByteArray longReply = frame(47, 3000);
    longReply.replace(0, 4, hex("0000fffc"));
    longReply[2999] = 'q';
    const QByteArray tail = frame(35, 28);
    // First everything in one chunk, then 977 bytes at a time. The 73068 bytes then take 75
    // chunks, whose edges fall inside headers and data, so progress must be kept between
    // notifications.
    for (const int chunk : {1 << 20, 977}) {
        const Recorder r = feed(longVideo + longReply + tail, chunk);
        ASSERT_EQ(r.streams.size(), 1) << chunk;
        EXPECT_EQ(r.streams[0], p.data) << chunk;
        ASSERT_EQ(r.replies.size(), 2) << chunk;
        EXPECT_EQ(r.replies[0].size(), 3000) << chunk;
        EXPECT_EQ(r.replies[0].back(), 'q') << chunk;
        EXPECT_EQ(r.replies[1], tail) << chunk;
    }
}

TEST(BrenikReceiver, OneByteAtATimeAndStreamData)
{
    Fragment p;
    p.data = QByteArray(300, 'v');
    Fragment audio;
    audio.flags = 0x50;
    // Replies and stream data alternate, so the reader has to switch between its two paths after
    // each frame. The audio fragment has no data, yet it must still be reported as complete, which
    // gives the second, empty entry in streams.
    const QByteArray bytes = frame(34, 12) + liveData(p) + frame(47, 12 + 32) + liveData(audio);
    const Recorder r = feed(bytes, 1);
    ASSERT_EQ(r.replies.size(), 2);
    EXPECT_EQ(r.replies[0], frame(34, 12));
    EXPECT_EQ(r.replies[1].size(), 44);
    ASSERT_EQ(r.streams.size(), 2);
    EXPECT_EQ(r.streams[0], p.data);
    EXPECT_TRUE(r.streams[1].isEmpty());
}

// ---- the login replies ----

TEST(BrenikLogin, RightsTable)
{
    // In the level 8 rows the rights are detail << 6: 0x01 gives 0x040 and 0x1F gives 0x7C0. The
    // 0x0C row is not such a shift, since 0x05 gives 0x1C0 and not 0x140. Live viewing is granted
    // in the rows whose rights hold 0x040, and the camera mask stays 0 in the others. Camera 1
    // gets PTZ in the two rows whose rights hold 0x400.
    struct Case {
        int level, detail;
        bool live;
        quint32 rights;
        quint32 cameraMask;
        bool ptzCamera1;
    } cases[] = {
        {0x02, 0x00, false, 0x300, 0, false},
        {0x07, 0x00, false, 0x780, 0, true},
        {0x08, 0x01, true, 0x040, 0x000F, false},
        {0x08, 0x1F, true, 0x7C0, 0x000F, true},
        {0x0C, 0x05, true, 0x1C0, 0x000F, false},
    };
    for (const Case& c : cases) {
        SYSTEMINFO_HEADER info;
        EXPECT_EQ(BrenikLogin::applyRights(rights(c.level, c.detail, 0x000F, 0x0002), &info), c.live) << c.level;
        EXPECT_EQ(info.dwUserRights, c.rights) << c.level << " " << c.detail;
        EXPECT_EQ(info.dwCameraMask, c.cameraMask);
        EXPECT_EQ(info.astCamera[1].btPTZ != 0, c.ptzCamera1);
        // The PTZ mask passed in is 0x0002, camera 1 alone, so camera 0 must stay without PTZ
        // whatever the rights are.
        EXPECT_EQ(info.astCamera[0].btPTZ, 0);
    }
}

TEST(BrenikLogin, ModelCountsAudioFormatAndVersionThresholds)
{
    // The values column is the result of applyAudioMap: whether this model and version answer the
    // camera values request. Paired rows sit on both sides of a limit: with 4 cameras and 1.0.0
    // the last number must reach 27, with 16 cameras and 5.1.1 it must reach 39.
    struct Case {
        int model, cameras;
        int v4, v5, v6, v59;
        bool values;
        int bits;
        quint32 buffer;
    } cases[] = {
        {8, 4, 1, 0, 0, 27, true, 16, 0x2800},
        {8, 4, 1, 0, 0, 26, false, 16, 0x2800},
        {8, 16, 5, 1, 1, 39, true, 16, 0x2800},
        {8, 16, 5, 1, 1, 38, false, 16, 0x2800},
        {7, 8, 3, 4, 1, 1, true, 8, 0xA00},
        {11, 8, 1, 2, 3, 1, false, 8, 0xA00},
        {13, 8, 9, 9, 9, 99, false, 16, 0xC80},
        {5, 8, 9, 9, 9, 99, false, 0, 0},
    };
    for (const Case& c : cases) {
        SYSTEMINFO_HEADER info;
        BrenikLogin login;
        // applyModel has to come first, because the login object carries the model and version
        // over to applyAudioMap, which is not given them. The extra 0x30 shows that the upper bits
        // are dropped: 0x38 must still read as model 8.
        login.applyModel(modelInfo(0x30 | c.model, c.cameras, 1, {{4, c.v4}, {5, c.v5}, {6, c.v6}, {59, c.v59}, {87, 4}}),
                         &info);
        EXPECT_EQ(login.modelCode(), c.model);
        EXPECT_EQ(login.applyAudioMap(audioMap(hex("03020100")), &info), c.values) << c.model << " " << c.v59;
        EXPECT_EQ(info.btBitsPerSample, c.bits);
        EXPECT_EQ(info.dwAudioBufferSize, c.buffer);
        EXPECT_EQ(info.btAudioType, 3);
        EXPECT_EQ(info.astCamera[3].btAudio, 1);
        EXPECT_EQ(info.astCamera[4].btAudio, 0);
    }

    SYSTEMINFO_HEADER info;
    BrenikLogin login;
    // Counts that are too large must not pass through: 32 cameras are cut to 16, the number of
    // channels the client handles.
    login.applyModel(modelInfo(8, 32, 0, {{13, 4}, {31, 20}, {86, 2}}), &info);
    EXPECT_EQ(info.btCameraCount, 16);
    EXPECT_EQ(info.btSensorCount, 4);
    EXPECT_EQ(info.btAlarmCount, 0);
    EXPECT_EQ(info.btAudioCount, 2);
    EXPECT_EQ(info.btPAL, 0);
}

TEST(BrenikLogin, CameraRepliesStayInsideTheirEntries)
{
    SYSTEMINFO_HEADER info;
    info.btCameraCount = 16;
    info.astCamera[2].btPTZ = 1;
    info.astCamera[3].btPTZ = 1;
    // Byte 12 is the camera index and the text starts at byte 14. "NONE" takes PTZ away from
    // camera 2, while a text starting with 'P' leaves camera 3 as it was. Index 16 is one past the
    // last camera and must change nothing.
    BrenikLogin::applyPtzType(with(frame(7, 20), {{12, 2}, {14, 'N'}, {15, 'O'}, {16, 'N'}, {17, 'E'}}), &info);
    BrenikLogin::applyPtzType(with(frame(7, 20), {{12, 3}, {14, 'P'}}), &info);
    BrenikLogin::applyPtzType(with(frame(7, 20), {{12, 16}, {14, 'N'}}), &info);
    EXPECT_EQ(info.astCamera[2].btPTZ, 0);
    EXPECT_EQ(info.astCamera[3].btPTZ, 1);

    // With bytes 14 and 15 both zero the entry stays invalid, even though byte 16 holds a value.
    // The next reply has 200 in byte 14 and makes the entry valid.
    BrenikLogin::applyCameraValues(with(frame(173, 20), {{12, 1}, {14, 0}, {15, 0}, {16, 9}}), &info);
    EXPECT_EQ(info.astCamera[1].btStatusValid, 0);
    BrenikLogin::applyCameraValues(with(frame(173, 20), {{12, 1}, {14, 200}, {15, 0}, {16, 100}, {17, 50},
                                                          {18, 200}, {19, 7}}), &info);
    EXPECT_EQ(info.astCamera[1].btStatusValid, 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.astCamera[1].abtStatus), 4), hex("32006400"));
    BrenikLogin::applyCameraValues(with(frame(173, 20), {{12, 40}, {14, 1}}), &info); // no entry 40: ignored

    // Eight names do not fit a recorder with sixteen cameras, so the reply is refused as a whole
    // and not even the first title is written.
    EXPECT_FALSE(BrenikLogin::applyCameraNames(cameraNames(8), &info));
    EXPECT_EQ(info.astCamera[0].szTitle[0], 0);
    QByteArray names = cameraNames(16);
    // This name fills its 16-byte field to the end, with no terminator in the reply. The title
    // must still end after 16 characters and not run on into the next name.
    names.replace(12, 16, "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(BrenikLogin::applyCameraNames(names, &info));
    EXPECT_STREQ(info.astCamera[0].szTitle, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(info.astCamera[15].szTitle, "Camera 16");
}

TEST(BrenikPtz, ActionsAndRepeats)
{
    BrenikPtz ptz;
    // Speed is scaled from the caller's range to 0..7 and rounded down: 5 of 10 gives 35 / 10 = 3,
    // and 10 of 10 gives 7. The object remembers what it mapped, so the same call again gives
    // nothing.
    auto a = ptz.map(7, 5, 10, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->action, 14);
    EXPECT_EQ(a->speed, 3);
    EXPECT_FALSE(ptz.map(7, 5, 10, 0));     // repeated
    EXPECT_FALSE(ptz.map(96, 5, 10, 0));    // menu: nothing
    EXPECT_FALSE(ptz.map(96, 5, 10, 0));
    a = ptz.map(65, 10, 10, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->action, 26);
    EXPECT_EQ(a->speed, 7);
    EXPECT_EQ(BrenikRequests::ptz(2, a->action, a->speed, 4).mid(12, 4), hex("021a0704"));
    a = ptz.map(1, 5, 0, 0);                // no range: no division
    ASSERT_TRUE(a);
    EXPECT_EQ(a->speed, 0);
    const int table[][2] = {{1, 4}, {2, 5}, {3, 2}, {4, 3}, {5, 20}, {6, 21}, {8, 15}, {9, 22}, {10, 23}, {32, 1},
                            {36, 1}, {64, 24}};
    for (const auto& [command, action] : table) {
        // A fresh mapper per row keeps the repeat check from hiding a row, for example 36 right
        // after 32, which map to the same action.
        BrenikPtz fresh;
        const auto m = fresh.map(command, 1, 10, 1);
        ASSERT_TRUE(m) << command;
        EXPECT_EQ(m->action, action) << command;
    }
}

// ---- stream repairs ----

TEST(BrenikSliceRepair, Table)
{
    // The repair works in place and keeps the size. In the first row 61 ff ff ff becomes 61 e0 0f
    // ff: the top three bits of the second byte and the low four of the third survive, and the
    // nine between them are rewritten. For model 7, bit 2 of the second byte after the key slice
    // start chooses between two rewrites. The reversed row is first put back in byte order, then
    // numbered like the row above it.
    struct Case {
        const char* name;
        int model;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"model 13 non-key slice numbered", 13, hex("00000001 61ffffff"), hex("00000001 61e00fff")},
        {"model 13 key slice", 13, hex("00000001 65ffffff"), hex("00000001 65ffffff")},
        {"model 13 other start", 13, hex("00000000 61ffffff"), hex("00000000 61ffffff")},
        {"key slice, bit 2 set", 7, hex("00000106") + QByteArray(16, 0) + hex("00000165 ff ff ff 00"),
         hex("00000106") + QByteArray(16, 0) + hex("00000165 ff 84 1f 00")},
        {"key slice, bit 2 clear", 7, hex("00000106") + QByteArray(16, 0) + hex("00000165 ff fb ff 00"),
         hex("00000106") + QByteArray(16, 0) + hex("00000165 ff 83 07 00")},
        {"non-key slice", 7, hex("00000106") + QByteArray(20, 0) + hex("00000141 fe 00 00 00"),
         hex("00000106") + QByteArray(20, 0) + hex("00000141 fe 22 00 00")},
        {"word-reversed non-key slice", 7, hex("06010000") + QByteArray(20, 0) + hex("41010000 000000fe"),
         hex("00000106") + QByteArray(20, 0) + hex("00000141 fe 22 00 00")},
        {"other start", 7, hex("00000001 61ffffff"), hex("00000001 61ffffff")},
    };
    for (const Case& c : cases) {
        BrenikSliceRepair repair;
        QByteArray data = c.in;
        repair.apply(c.model, 3, reinterpret_cast<unsigned char*>(data.data()), int(data.size()));
        EXPECT_EQ(data.toHex(), c.out.toHex()) << c.name;
    }

    // The non-key counter runs 1..15, then 0 again; a key slice restarts it.
    BrenikSliceRepair repair;
    QByteArray slice = hex("00000106") + QByteArray(16, 0) + hex("00000141 00 00 00 00");
    int seen[17];
    for (int i = 0; i < 17; ++i) {
        // apply edits its input, so each round needs an untouched copy. The slice start ends at 4
        // + 16 + 4 = 24 bytes, which puts the counter in bits 1 to 4 of byte 25: the first call
        // writes 0x22, and (0x22 >> 1) & 0x0F = 1.
        QByteArray d = slice;
        repair.apply(7, 0, reinterpret_cast<unsigned char*>(d.data()), int(d.size()));
        seen[i] = (quint8(d[25]) >> 1) & 0x0F;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[14], 15);
    EXPECT_EQ(seen[15], 0);
    EXPECT_EQ(seen[16], 1);
    QByteArray other = slice;
    repair.apply(7, 15, reinterpret_cast<unsigned char*>(other.data()), int(other.size()));
    EXPECT_EQ((quint8(other[25]) >> 1) & 0x0F, 1) << "channels count on their own";
    repair.apply(7, 16, reinterpret_cast<unsigned char*>(other.data()), int(other.size())); // no such channel
}

TEST(BrenikAudioGather, FourFramesMakeABlock)
{
    // The block is four times the samples of one frame, without its leading bytes: 4 * 320 = 1280
    // for model 13. The 600-byte frame of model 11 counts as 512 samples, so its block is 2048 and
    // the rest is left out.
    struct Case {
        int model;
        int size;
        int block;
        bool gathered;
    } cases[] = {
        {8, 1024 + 24, 4096, true},
        {13, 320 + 24, 1280, true},
        {7, 512 + 16, 2048, true},
        {11, 1024 + 24, 4096, true},
        {11, 600, 2048, true},
        {8, 1024, 0, false},      // too short for its samples: handed on as it came
        {5, 2000, 0, false},      // no gathering for this model
    };
    for (const Case& c : cases) {
        BrenikAudioGather gather;
        QByteArray data(c.size, char(0x80));
        const char* out = nullptr;
        STREAM_FRAME_HEADER h;
        // Three calls return null while the group fills and the fourth returns it. The header is
        // cleared before each call, so the values checked below come from the fourth call alone.
        for (int i = 0; i < 4; ++i) {
            h = {};
            out = gather.take(c.model, data.constData(), int(data.size()), &h);
            if (!c.gathered) {
                EXPECT_EQ(out, data.constData()) << c.model;
                break;
            }
            if (i < 3)
                EXPECT_EQ(out, nullptr) << c.model << " call " << i;
        }
        if (!c.gathered)
            continue;
        ASSERT_NE(out, nullptr) << c.model;
        EXPECT_EQ(h.wDataOffset, 0);
        EXPECT_EQ(h.wBlockSize, c.block) << c.model;
        EXPECT_EQ(h.dwEntrySize, quint32(c.block + 48));
        // 8-bit samples come out signed: 0x80 becomes 0.
        EXPECT_EQ(quint8(out[0]), h.btBitsPerSample == 8 ? 0 : 0x80) << c.model;
    }

    // Model 11 frames in normal order come with their words reversed.
    BrenikAudioGather gather;
    QByteArray data(600, 0);
    data.replace(0, 4, hex("00000106"));
    // In normal order the samples start at byte 16. 01 02 03 04 is reversed to 04 03 02 01 and
    // each byte gets 0x80 added, which gives 84 83 82 81.
    data.replace(16, 4, hex("01020304"));
    STREAM_FRAME_HEADER h;
    const char* out = nullptr;
    for (int i = 0; i < 4; ++i)
        out = gather.take(11, data.constData(), int(data.size()), &h);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(QByteArray(out, 4), hex("84838281"));
}

// Played audio: every frame is handed out with the block it carries, and the frame that completes a group of
// four is replaced by the gathered group.
TEST(BrenikAudioGather, PlayedFramesAndGroups)
{
    // In rows with a block the buffer size is 40 blocks for 16-bit samples and 20 for 8-bit ones:
    // 40 * 1024 = 0xA000, 20 * 512 = 0x2800. For model 11 the byte order moves the block from
    // offset 24 to 16. Its 1048-byte frames are never grouped here, unlike in the test above.
    struct Case {
        int model;
        int size;
        bool normalOrder;   // data begins with the word 0x06010000
        int offset;         // of the single block, from the frame's data
        int block;          // 0: handed out without block fields
        int group;          // 0: never gathered
        int bits;
        int bufferSize;
    } cases[] = {
        {8, 1024 + 24, false, 24, 1024, 4096, 16, 0xA000},
        {13, 320 + 24, false, 24, 320, 1280, 16, 0x3200},
        {7, 512 + 16, false, 16, 512, 2048, 8, 0x2800},
        {11, 600, true, 16, 512, 2048, 8, 0x2800},
        {11, 600, false, 24, 512, 2048, 8, 0x2800},
        {11, 1024 + 24, false, 24, 1024, 0, 8, 0x5000},
        {8, 1000, false, 0, 0, 0, 16, 0xA000},
    };
    for (const Case& c : cases) {
        BrenikAudioGather gather(BrenikAudioGather::Mode::Played);
        QByteArray data(c.size, char(0x80));
        if (c.normalOrder)
            data.replace(0, 4, hex("00000106"));
        for (int i = 0; i < 4; ++i) {
            STREAM_FRAME_HEADER h;
            h.wBlockSize = 77; // what the ring said
            const char* out = gather.take(c.model, data.constData(), int(data.size()), &h);
            EXPECT_EQ(h.btBitsPerSample, c.bits) << c.model;
            EXPECT_EQ(h.wAudioBufferSize, c.bufferSize) << c.model;
            EXPECT_EQ(h.wSamplesPerSec, 8000);
            // The first three frames come back as the caller's own pointer. The fourth must point
            // elsewhere, with offset 0, because the gathered samples have no leading bytes.
            if (c.group && i == 3) {
                ASSERT_NE(out, data.constData()) << c.model;
                EXPECT_EQ(h.wDataOffset, 0) << c.model;
                EXPECT_EQ(h.wBlockCount, 1);
                EXPECT_EQ(h.wBlockSize, c.group) << c.model;
                EXPECT_EQ(h.dwEntrySize, quint32(c.group + 48)) << c.model;
                continue;
            }
            ASSERT_EQ(out, data.constData()) << c.model << " frame " << i;
            EXPECT_EQ(h.wDataOffset, c.offset) << c.model << " frame " << i;
            // 77 must survive when the frame is too short to hold a block, which shows that the
            // field is left alone and not cleared.
            EXPECT_EQ(h.wBlockSize, c.block ? c.block : 77) << c.model << " frame " << i;
        }
    }
}

}
