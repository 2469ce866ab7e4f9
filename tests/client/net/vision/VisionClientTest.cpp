/*
 * Checks the Vision client without a network: packets are built in memory, pushed through the
 * receive path, and whatever the client would send is collected in a list. Free tests cover the
 * request bytes and the translation of the media header. The fixture tests cover login, stream
 * requests and the ring of video frames, from which two readers take frames at their own pace. A
 * test feeds bytes first and reads afterwards, and what one reader has taken is still there for
 * the other.
 */
#include "client/media/VideoCodecType.h"
#include "client/net/vision/QClientSocketVision.h"
#include "client/net/vision/VisionMediaHeader.h"
#include "client/net/vision/VisionPacket.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/vision/VisionTestPackets.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace VisionTestPackets;

namespace {

// QCoreApplication keeps references to argc and argv, which is why they are static. The object is
// created on the first call and lives until the process ends. If another application object
// already exists, none is made and the result is null.
QCoreApplication* App()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

class VisionClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        // Sent bytes go to the list, one element per call, so tests can count the frames as well
        // as compare them.
        client.SetSendHookForTest([this](const QByteArray& b) { sent.append(b); });
    }
    // Feeds the bytes in notifications of at most chunk bytes; a notification the client stops short in is
    // resumed, as the queued resume would.
    void feed(const QByteArray& bytes, qsizetype chunk = 1 << 30)
    {
        ChunkFeed::Feed(bytes, chunk, [this](const ChunkFeed::ReadFn& read, qint64 budget) {
            qint64 done = 0;
            // One call may take less than the notification offers, so it is repeated for the rest.
            // A result of 0 ends the loop, which would otherwise spin without progress.
            while (done < budget) {
                const qint64 n = client.ReceiveForTest(read, budget - done);
                if (n == 0)
                    break;
                done += n;
            }
        });
    }
    // Copies the reader's next frame, with the length taken from the header. An empty result means
    // there was none, which the tests use to tell that a reader has caught up.
    QByteArray read(int reader, STREAM_FRAME_HEADER* h = nullptr)
    {
        STREAM_FRAME_HEADER local;
        STREAM_FRAME_HEADER* out = h ? h : &local;
        const char* data = client.ReadLiveVideoFrame(reader, out);
        return data ? QByteArray(data, int(out->dwDataSize)) : QByteArray();
    }

    QClientSocketVision client;
    QList<QByteArray> sent;
};

} // namespace

// A packet starts with 11 bytes: three fixed ones, a 32-bit type and a 32-bit length,
// little-endian. The login payload is 0x42 = 66 bytes: two text fields of 32 and two zero bytes,
// 77 in total with the start.
TEST(VisionPacket, AuthFrameCutsTextsTo32Bytes)
{
    const QByteArray longUser(40, 'u');
    const QByteArray frame = VisionPacket::AuthRequest(longUser, "pw");
    ASSERT_EQ(frame.size(), 77);
    EXPECT_EQ(frame.left(11), QByteArray::fromHex("6876050100000042000000"));
    EXPECT_EQ(frame.mid(11, 32), QByteArray(32, 'u')); // no terminating zero
    EXPECT_EQ(frame.mid(43, 3), QByteArray("pw\0", 3));
    // The remaining 30 bytes of the password field and the two at the end are zero.
    EXPECT_EQ(frame.mid(45), QByteArray(32, '\0'));
    EXPECT_EQ(VisionPacket::StartRequest(7), QByteArray::fromHex("687605050000000400000007000000"));
}

// Goes through the resolution codes 1 to 15 in both video standards. Codes 11 and 13 have no size
// and must leave the header's width and height alone, which the preset 11 by 22 reveals.
TEST(VisionMedia, ResolutionTableOverAllCodesAndPal)
{
    struct Row { int code, w, palH, ntscH; };
    const Row rows[] = {
        {1, 1920, 1080, 1080}, {2, 1280, 1024, 1024}, {3, 1280, 720, 720}, {4, 720, 576, 480},
        {5, 720, 288, 240},    {6, 352, 288, 240},    {7, 176, 144, 120},  {8, 640, 480, 480},
        {9, 320, 240, 240},    {10, 160, 120, 120},   {11, -1, 0, 0},      {12, 720, 288, 240},
        {13, -1, 0, 0},        {14, 720, 576, 480},   {15, 1600, 1200, 1200},
    };
    for (const Row& row : rows) {
        for (bool pal : {true, false}) {
            STREAM_FRAME_HEADER h;
            h.wWidth = 11;
            h.wHeight = 22;
            // Two other flag bits are preset to show that PAL adds bit 0 without disturbing them.
            h.btFlags = 0x06;
            ApplyVisionMediaHeader(MediaHeader({.resolution = row.code, .pal = pal}, 5).constData(), &h);
            SCOPED_TRACE(testing::Message() << "code " << row.code << " pal " << pal);
            EXPECT_EQ(h.wWidth, row.w < 0 ? 11 : row.w);
            EXPECT_EQ(h.wHeight, row.w < 0 ? 22 : (pal ? row.palH : row.ntscH));
            EXPECT_EQ(h.btFlags, pal ? 0x07 : 0x06);
            EXPECT_EQ(h.dwDataSize, 5u);
        }
    }
    STREAM_FRAME_HEADER h;
    // Code 0 takes the size from the packet itself, with the width in the upper 16 bits and the
    // height in the lower.
    ApplyVisionMediaHeader(MediaHeader({.resolution = 0, .givenSize = (800u << 16) | 600u}, 5).constData(), &h);
    EXPECT_EQ(h.wWidth, 800);
    EXPECT_EQ(h.wHeight, 600);
}

// The wire numbers differ from the client's codec constants. The unknown codec 3 leaves the preset
// 99 in place.
TEST(VisionMedia, CodecAndKindMapping)
{
    const std::pair<int, int> codecs[] = {{0, VIDEO_CODEC_MJPEG}, {1, VIDEO_CODEC_H264}, {2, VIDEO_CODEC_MPEG4}, {3, 99}};
    for (const auto& [wire, expected] : codecs) {
        STREAM_FRAME_HEADER h;
        h.btVideoCodec = 99;
        ApplyVisionMediaHeader(MediaHeader({.codec = wire}, 1).constData(), &h);
        EXPECT_EQ(h.btVideoCodec, expected) << wire;
        EXPECT_EQ(h.dwFrameKind, FRAME_KIND_LIVE_VIDEO);
    }
    STREAM_FRAME_HEADER h;
    // A nonzero high part of the size field marks the packet as sound.
    ApplyVisionMediaHeader(MediaHeader({.sizeHigh = 1}, 1).constData(), &h);
    EXPECT_EQ(h.dwFrameKind, FRAME_KIND_LIVE_AUDIO);
}

// Follows the login in order: a nonzero result reports an error and sends nothing, a zero result
// asks for the device information, and the answer to that fills the login record and raises the
// login event.
TEST_F(VisionClient, LoginRepliesAndDeviceInfo)
{
    QSignalSpy errors(&client, &QClientSocket::sig_LiveSocketErrorEvent);
    QSignalSpy login(&client, &QClientSocket::sig_LiveLogInInfoEvent);

    feed(Packet(0x102, U32(3)));
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][2].toString(), "failed login");

    feed(Packet(0x102, U32(0)) + Packet(0x101, "ok"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], QByteArray::fromHex("6876050200000000000000"));

    // The 0x55 filler would show up in the record if a field were read from another offset.
    QByteArray info(65, '\x55');
    // Two counts share this word: 0x104 has 4 sensors in its low byte and 1 alarm in the next.
    info.replace(56, 4, U32(0x104));
    info.replace(60, 4, U32(1));
    info[64] = 1;
    feed(Packet(0x103, info));
    ASSERT_EQ(login.size(), 1);
    const SYSTEMINFO_HEADER& s = client.LoginInfo();
    EXPECT_EQ(s.btCameraCount, 1);
    EXPECT_EQ(s.dwCameraMask, 1u);
    EXPECT_EQ(s.btSensorCount, 4);
    EXPECT_EQ(s.btAlarmCount, 1);
    EXPECT_EQ(s.btAudioCount, 1);
    EXPECT_EQ(s.btPAL, 0);
    EXPECT_EQ(s.wSamplesPerSec, 8000);
    EXPECT_NE(client.EventClient(), nullptr);
}

// Starting sends a stop followed by a start. Repeating the same pair sends nothing, and switching
// off sends a stop, so three calls leave three packets.
TEST_F(VisionClient, StreamRequestsFollowTheRememberedPair)
{
    client.RequestLiveVideo(0, 1);
    client.RequestLiveVideo(0, 1);
    client.RequestLiveVideo(0, 0);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], VisionPacket::Request(VisionPacket::STREAM_REQ_STOP));
    EXPECT_EQ(sent[1], VisionPacket::StartRequest(0));
    EXPECT_EQ(sent[2], VisionPacket::Request(VisionPacket::STREAM_REQ_STOP));
}

TEST_F(VisionClient, SplitAndMergedPacketsReachBothReaders)
{
    QSignalSpy frames(&client, &QClientSocket::sig_LiveReceiveNotifyVideo);
    QByteArray stream;
    // Every third frame is a key frame, which restarts the frame index and gives i % 3 below. The
    // replies in between check that other packet types do not disturb the frames.
    for (int i = 0; i < 6; ++i)
        stream += Data(100 + i, char('a' + i), {.key = i % 3 == 0}) + Packet(0x101, "x");
    // The stream is cut into single bytes, then pieces that fall across packet borders, then
    // passed whole. The client is the same each time, so both readers must be fully drained before
    // the next round.
    for (qsizetype chunk : {qsizetype(1), qsizetype(7), qsizetype(1 << 20)}) {
        SCOPED_TRACE(chunk);
        frames.clear();
        feed(stream, chunk);
        EXPECT_EQ(frames.size(), 6);
        for (int reader : {0, 1}) {
            for (int i = 0; i < 6; ++i) {
                STREAM_FRAME_HEADER h;
                EXPECT_EQ(read(reader, &h), QByteArray(100 + i, char('a' + i)));
                EXPECT_EQ(h.wFrameIndex, i % 3);
            }
            EXPECT_TRUE(read(reader).isEmpty());
        }
    }
}

TEST_F(VisionClient, WrapKeepsAFollowingReader)
{
    // Frames that leave little room at the ring's end: each reader meets the wrap and follows to the start.
    const int dataSize = 300000;
    // Eight frames are 2.4 million bytes, more than twice what the ring can hold, so the writer
    // passes its end repeatedly while reader 0 keeps up.
    for (int i = 0; i < 8; ++i) {
        feed(Data(dataSize, char('0' + i)));
        EXPECT_EQ(read(0), QByteArray(dataSize, char('0' + i))) << i;
    }
    // Reader 1 never read: it lost what the writer overwrote but resynchronises to the newest frames.
    feed(Data(10, 'z'));
    EXPECT_EQ(read(0), QByteArray(10, 'z'));
    // How many frames reader 1 still finds is left open; what matters is that it reaches the end
    // and then receives the next frame.
    while (!read(1).isEmpty()) {}
    feed(Data(11, 'y'));
    EXPECT_EQ(read(1), QByteArray(11, 'y'));
}

// A packet that is refused still has to be consumed to its full length, or the bytes left over
// would be taken for the next header. The good frame at the end arrives just if each one before it
// was skipped exactly.
TEST_F(VisionClient, OversizeAndMalformedPacketsAreReadOffAndDropped)
{
    QSignalSpy frames(&client, &QClientSocket::sig_LiveReceiveNotifyVideo);
    QByteArray stream;
    stream += QByteArray::fromHex("0000000000000000000000");                  // wrong magic
    stream += Packet(0x101, QByteArray(2000, 'r'));                           // reply above 1013 bytes
    stream += Packet(0x104, QByteArray(20, 'd'));                             // shorter than the media header
    stream += Packet(0x104, MediaHeader({}, 0) + QByteArray(1100000, 'b'));   // larger than the ring
    stream += Data(50, 'k');
    feed(stream, 4096);
    EXPECT_EQ(frames.size(), 1);
    EXPECT_EQ(read(0), QByteArray(50, 'k'));
}

// One receive call handles a limited amount of work, so a flood of small packets cannot hold the
// thread. The rest must be picked up by later calls with nothing lost.
TEST_F(VisionClient, ReaderStopsAfterItsPassCapAndResumes)
{
    QByteArray stream;
    for (int i = 0; i < 300; ++i)
        stream += Packet(0x101, "r");
    stream += Data(5, 'e');
    qint64 at = 0;
    const ChunkFeed::ReadFn reader = [&](char* dest, qint64 n) {
        // Delivers no more than is left, so at the end of the stream the client gets 0 bytes.
        const qint64 take = std::min<qint64>(n, stream.size() - at);
        std::memcpy(dest, stream.constData() + at, size_t(take));
        at += take;
        return take;
    };
    const qint64 first = client.ReceiveForTest(reader, stream.size());
    EXPECT_LT(first, stream.size());
    // Ends when the stream is used up or a call takes nothing, so a client that stalls fails the
    // check below instead of hanging the test.
    while (at < stream.size() && client.ReceiveForTest(reader, stream.size() - at) > 0) {}
    EXPECT_EQ(read(0), QByteArray(5, 'e'));
}
