// The Focus client against a scripted recorder on 127.0.0.1: the login sequence, the receive check's keep-alive
// and polls (injected clock), channel open and close, events and media through the rings.
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/TestDevice.h"
#include "tests/client/net/focus/FocusTestPackets.h"
#include "tests/tools/EventLoop.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

using namespace FocusTestPackets;

namespace {

// Answers the login sequence of a 4-camera recorder whose camera 0 is protected; keeps every request.
class Recorder : public QObject
{
public:
    Recorder()
    {
        // Port 0 lets the system pick a free one, which the tests read back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this] { read(); });
        });
    }

    void read()
    {
        // TCP keeps no packet borders: a read may bring half a request or several. Bytes collect
        // here, and the loop cuts off whole requests only, leaving the rest for the next
        // readyRead.
        buffer += peer->readAll();
        while (buffer.size() >= 12) {
            // The payload length stands in bytes 8 to 11, high byte first, and does not count the
            // 12 bytes of the head.
            const int size = quint8(buffer[8]) << 24 | quint8(buffer[9]) << 16 | quint8(buffer[10]) << 8 | quint8(buffer[11]);
            if (buffer.size() < 12 + size)
                return;
            const QByteArray p = buffer.first(12 + size);
            buffer.remove(0, 12 + size);
            const quint32 code = quint32(quint8(p[0])) << 24 | quint8(p[1]) << 16 | quint8(p[2]) << 8 | quint8(p[3]);
            // Both lists grow together, so an index found in codes also fits packets.
            codes.append(code);
            packets.append(p);
            answer(code);
        }
    }

    void answer(quint32 code)
    {
        switch (code) {
        case 0x0A000001:
            // The top bit protects camera 0, and the flags 0x20 become the rights 0x440 that the
            // login test expects.
            peer->write(packet(0xAA000001, loginReply(0x80000000, 0x20)));
            break;
        case 0x0A07000A:
            peer->write(packet(0xAA07000A));
            break;
        case 0x0AF00000:
            // The flag is read when the request arrives, so a test has to set dualStream before it
            // logs in.
            peer->write(packet(0xAAF00000, dualStream ? "[DEVICE_INFO]\nDUAL_STREAM=TRUE\n" : "[DEVICE_INFO]\nDUAL_STREAM=FALSE\n"));
            break;
        case 0x0A070002:
            peer->write(packet(0xAA070002, deviceInfo(4, 0, {"A", "B", "C", "D"}, {1, 1, 0, 0})));
            break;
        case 0x0A07000F:
            peer->write(packet(0xAA07000F, cameraStatus({0, 1, 0, 0})));
            break;
        // Other requests are only recorded; a test that needs a reply to one writes it through
        // peer itself.
        default:
            break;
        }
    }

    int count(quint32 code) const { return int(codes.count(code)); }
    // Channel bytes of the open (selector, channel) and close requests, in order.
    QStringList channelRequests() const
    {
        QStringList out;
        for (const QByteArray& p : packets) {
            // In an open request byte 14 is the selector and byte 15 the channel; a close has the
            // channel alone, in byte 12.
            if (p.startsWith(QByteArray::fromHex("0a000002")))
                out.append(QStringLiteral("open %1/%2").arg(quint8(p[15])).arg(quint8(p[14])));
            else if (p.startsWith(QByteArray::fromHex("0a090000")))
                out.append(QStringLiteral("close %1").arg(quint8(p[12])));
        }
        return out;
    }

    QTcpServer server;
    // Null until the client has connected, and owned by the server, as Qt makes such sockets its
    // children.
    QTcpSocket* peer = nullptr;
    QByteArray buffer;
    QList<quint32> codes;
    QList<QByteArray> packets;
    bool dualStream = false;
};

// Plays the part of the window: it keeps what the client's signals report, for the tests to
// compare. The frame signals carry no data, so their handlers fetch the frame from the client by
// themselves.
struct Window {
    Window()
        : client(std::make_unique<QClientSocketFocus>())
    {
        QClientSocketFocus* c = client.get();
        // The clock and all connections are in place before StartWorker(), so the worker cannot
        // meet the real time or send a signal that nobody receives.
        c->SetClockForTest([this] { return now.load(); });
        QObject::connect(c, &QClientSocket::sig_LiveLogInInfoEvent, c,
                         [this](unsigned short, const SYSTEMINFO_HEADER* h) { info = *h; ++logins; });
        QObject::connect(c, &QClientSocket::sig_LiveSocketErrorEvent, c,
                         [this](unsigned short, QString, QString e) { errors.append(e); });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyVideoloss, c,
                         [this](unsigned short, VIDEOLOSS_STATUS_HEADER h) { loss.append(h.dwChannelMask); });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyMotion, c,
                         [this](unsigned short, MOTION_STATUS_HEADER h) { motion.append(h.dwChannelMask); });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyAlarm, c,
                         [this](unsigned short, ALARM_STATUS_HEADER h) { alarm.append(h.dwChannelMask); });
        // A direct connection runs the handler in the thread that emits the signal, so the frame
        // is fetched at that moment. This is also why the lists it fills are guarded by the mutex.
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyVideo, c, [this](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (const char* d = client->ReadLiveVideoFrame(0, &h)) {
                std::lock_guard lock(mutex);
                video.append(QByteArray(d, int(h.dwDataSize)));
                lastVideo = h;
            }
        }, Qt::DirectConnection);
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyAudio, c, [this](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (const char* d = client->ReadLiveAudioFrame(0, &h)) {
                std::lock_guard lock(mutex);
                // The sound's length comes from blocks times block size, where the picture above
                // uses dwDataSize.
                audio.append(QByteArray(d, h.wBlockCount * h.wBlockSize));
            }
        }, Qt::DirectConnection);
        c->StartWorker();
    }

    void connectTo(quint16 port)
    {
        const DEVICEINFO d = TestDevice(9, 5, port, QStringLiteral("admin"), QStringLiteral("1234"));
        client->ConnectToServerLive(&d);
    }

    int videoCount()
    {
        std::lock_guard lock(mutex);
        return int(video.size());
    }

    // Atomic because the test sets it while the client may ask for the time from another thread.
    std::atomic<qint64> now {0};
    std::unique_ptr<QClientSocketFocus> client;
    SYSTEMINFO_HEADER info;
    int logins = 0;
    QStringList errors;
    QList<quint32> loss, motion, alarm;
    std::mutex mutex;
    QList<QByteArray> video, audio;
    STREAM_FRAME_HEADER lastVideo;
};

class FocusClient : public ::testing::Test
{
protected:
    void login()
    {
        window.connectTo(recorder.server.serverPort());
        // Waits for exactly one login, so it can be called once per test.
        ASSERT_TRUE(TestLoop::waitFor([this] { return window.logins == 1; }));
    }

    // Members are built in this order and destroyed in reverse, so the client goes before the
    // recorder it is connected to.
    bool appReady = (TestLoop::ensureApp(), true); // before any socket
    Recorder recorder;
    Window window;
};

TEST_F(FocusClient, LoginSequenceFillsTheLoginInformation)
{
    login();
    // The order is part of the check. Only the first five requests are compared, as others may
    // follow the login.
    EXPECT_EQ(recorder.codes.mid(0, 5),
              QList<quint32>({0x0A000001, 0x0A07000A, 0x0AF00000, 0x0A070002, 0x0A07000F}));
    EXPECT_EQ(recorder.packets[0].mid(12), QByteArray::fromHex("0006") + QByteArray("admin", 6)
                                               + QByteArray::fromHex("0005") + QByteArray("1234", 5) + '\x01');
    EXPECT_EQ(window.info.btCameraCount, 4);
    EXPECT_EQ(window.info.dwCameraMask, 0xEu) << "camera 0 is protected";
    EXPECT_EQ(window.info.dwUserRights, 0x440u);
    EXPECT_EQ(window.info.astCamera[1].btAudio, 1);
    EXPECT_EQ(window.info.btAudioType, 6);
    EXPECT_EQ(window.info.dwAudioBufferSize, 3200u);
    // The recorder has sent no event text, so this one video loss signal and the motion signal
    // come from the login itself. Tests that send events have to count from there.
    EXPECT_EQ(window.loss.size(), 1);
    EXPECT_EQ(window.motion.size(), 1);
}

TEST_F(FocusClient, ReceiveCheckCadence)
{
    login();
    // The login has already asked for the camera status, so only the growth from here on counts.
    const int keepAlive = recorder.count(0x0A7F0001), status = recorder.count(0x0A07000F);
    // Times start at 0, so the first check sends all three; then keep-alive every sixth, alarm poll every third.
    QList<int> keepAliveTicks, alarmTicks;
    for (int tick = 1; tick <= 12; ++tick) {
        // One second per tick. At tick 1 the clock shows 1'001'000, far beyond either interval
        // since 0, so everything is due at once.
        window.now = 1'000'000 + tick * 1000;
        // Taken before the check runs, so that an increase afterwards belongs to this tick.
        const int k = recorder.count(0x0A7F0001), a = recorder.count(0x0A031000);
        window.client->OnReceiveByteCheck();
        // A marker behind whatever the check sent: once it is in, so is the rest.
        const int marks = recorder.count(0x0A031001);
        window.client->RequestAlarmOut(0, false);
        ASSERT_TRUE(TestLoop::waitFor([&] { return recorder.count(0x0A031001) > marks; }));
        if (recorder.count(0x0A7F0001) > k)
            keepAliveTicks.append(tick);
        if (recorder.count(0x0A031000) > a)
            alarmTicks.append(tick);
    }
    // Six ticks apart is 6000 ms for the keep-alive, and three ticks is 3000 ms for the alarm poll
    // below.
    EXPECT_EQ(keepAliveTicks, QList<int>({1, 7}));
    EXPECT_EQ(alarmTicks, QList<int>({1, 4, 7, 10}));
    // Each keep-alive goes out together with one camera status request.
    EXPECT_EQ(recorder.count(0x0A07000F) - status, recorder.count(0x0A7F0001) - keepAlive);
    const QByteArray alarmRequest = recorder.packets[recorder.codes.indexOf(0x0A031000)];
    EXPECT_EQ(alarmRequest.toHex(), "0a0310000000000000000000") << "the alarm request carries 0";
}

TEST_F(FocusClient, OpenCloseTable)
{
    recorder.dualStream = true;
    login();
    // Camera 0 is protected and drops out; camera 2 reports video loss and is not opened.
    recorder.peer->write(packet(0xAAF00000, "[EVENT_NOTIFY]\nVLOSS_CAM=0,0,1,0\n"));
    // The first video loss signal came with the login, so the event sent here is the second.
    ASSERT_TRUE(TestLoop::waitFor([this] { return window.loss.size() == 2; }));
    // The third place of 0,0,1,0 is camera 2, which is bit 2.
    EXPECT_EQ(window.loss.last(), 0x4u);
    // 0xF loses camera 0 to protection, which leaves 0xE as the stored mask; camera 2 is in video
    // loss, so only 1 and 3 are opened. The next call compares 0xF with 0xE, finds a difference,
    // closes 1, 2 and 3 and opens 1 and 3 again.
    window.client->RequestLiveVideo(1, 0xF);
    window.client->RequestLiveVideo(1, 0xF); // the stored mask lacks the protected camera, so the same again re-sends
    // Closes the same three and opens camera 3 with selector 0. In all that makes 2 + 5 + 4 = 11
    // requests, the number waited for below.
    window.client->RequestLiveVideo(0, 0x8);
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.channelRequests().size() >= 11; }));
    // Closing follows the stored mask, which holds the camera in video loss too.
    EXPECT_EQ(recorder.channelRequests().join(", "), "open 1/10, open 3/10, close 1, close 2, close 3, open 1/10, "
                                                      "open 3/10, close 1, close 2, close 3, open 3/0");
}

TEST_F(FocusClient, RefusedOpenCountsAsVideoLossAndUnitsReachTheWindow)
{
    login();
    window.client->RequestLiveVideo(0, 0x2);
    window.client->RequestLiveAudio(0x2);
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.channelRequests().size() == 1; }));
    recorder.peer->write(packet(0xAA000002, QByteArray(1, 3), 0));         // channel 3 refused
    Streams s;
    s.channel = 1;
    s.audioCodec = QByteArray(16, '\0');                                    // type 4: played unit by unit
    // Has to go before the units: the width of 704 checked below comes from these properties and
    // is not given with the units.
    recorder.peer->write(packet(0xAA020101, properties(s)));
    for (int i = 0; i < 3; ++i) {
        // Pictures and sound take turns on one channel at times 0, 40 and 80, and 0x80 is set on
        // the first picture only.
        recorder.peer->write(packet(0xAA020101, unit(1, 0x01 | (i == 0 ? 0x80 : 0), 40 * i, "frame" + QByteArray::number(i))));
        recorder.peer->write(packet(0xAA020101, unit(1, 0x02, 40 * i, "sound" + QByteArray::number(i))));
    }
    // Read as a count of 3 and then one state each, 0, 1, 1, which sets bits 1 and 2 and gives
    // 0x6.
    recorder.peer->write(packet(0xAA031000, QByteArray::fromHex("03 00 01 01")));
    ASSERT_TRUE(TestLoop::waitFor([this] { return window.videoCount() == 3 && window.alarm.size() == 1; }));
    EXPECT_EQ(window.video.first(), "frame0");
    EXPECT_EQ(window.lastVideo.wWidth, 704);
    // The index counts from 0, so the third picture has 2.
    EXPECT_EQ(window.lastVideo.wFrameIndex, 2);
    EXPECT_EQ(window.alarm.first(), 0x6u);
    // Sound has its own signal and may come later than the pictures, so it is waited for
    // separately.
    EXPECT_TRUE(TestLoop::waitFor([this] {
        std::lock_guard lock(window.mutex);
        return window.audio.size() == 3;
    }));
    // 0xA asks for cameras 1 and 3. The refusal put 3 among the cameras in video loss, so camera 1
    // is closed and opened again and no request goes out for 3.
    window.client->RequestLiveVideo(0, 0xA);
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.channelRequests().size() == 3; }));
    EXPECT_EQ(recorder.channelRequests(), QStringList({"open 1/0", "close 1", "open 1/0"})) << "channel 3 is skipped";
}

}

namespace {

// Makes a log page with a single entry. The position is written as two words with the high one
// first, and date and time are decimal digits: 20240307 and 134521 for 13:45:21.
QByteArray logPage(quint32 result, quint32 flag, quint64 position)
{
    QByteArray p;
    be32(p, result);
    be32(p, flag);
    be32(p, 1);
    be32(p, quint32(position >> 32));
    be32(p, quint32(position));
    p += text("admin");
    be32(p, 1);
    be32(p, 6);
    p += QByteArray(48, '\0');
    p += text("");
    be32(p, 20240307);
    be32(p, 134521);
    p.append('\0');
    return p;
}

struct LogBatch {
    int count;
    bool end;
    // A copy of the text, so the batch can be looked at after the signal's entry array is gone.
    QByteArray firstText;
};

}

TEST_F(FocusClient, LogPagesChainAndTheLastPageKeepsItsEntries)
{
    login();
    QList<LogBatch> batches;
    QObject::connect(window.client.get(), &QClientSocket::sig_ReceivedLogData, window.client.get(),
                     [&](unsigned short, int n, const LOG_DATA* e, bool end) {
                         // A batch may come without entries, and then e is null and must not be
                         // read.
                         batches.append({n, end, e ? QByteArray(e[0].szText) : QByteArray()});
                     });
    window.client->RequestLogList({}, {}, 0, 0);
    // Checked without waiting: the end is signalled inside the call, and no request reaches the
    // recorder.
    ASSERT_EQ(batches.size(), 1) << "a kind mask of 0 ends at once";
    EXPECT_TRUE(batches[0].end);
    EXPECT_EQ(recorder.count(0x0AF00002), 0);

    window.client->RequestLogList({}, {}, 0b1111, 0);
    ASSERT_TRUE(TestLoop::waitFor([&] { return recorder.count(0x0AF00002) == 1; }));
    // Larger than the reply buffer of every other packet.
    recorder.peer->write(packet(0xAAF00002, logPage(1, 0, 0x1234) + QByteArray(2 << 20, '\0')));
    // The test asks for nothing here: the page itself makes the client send the request for the
    // next one.
    ASSERT_TRUE(TestLoop::waitFor([&] { return recorder.count(0x0AF00002) == 2; }));
    const QByteArray next = recorder.packets.last();
    // The first eight bytes repeat the position 0x1234 from the page, and 0x721 is 1825.
    EXPECT_EQ(next.mid(12, 12).toHex(), "000000000000123400000721") << "position of the last entry, 1825";
    recorder.peer->write(packet(0xAAF00002, logPage(2, 0xFFFFFFFF, 0x1235)));
    // The empty batch of the first call is number 0, so the two pages are 1 and 2.
    ASSERT_TRUE(TestLoop::waitFor([&] { return batches.size() == 3; }));
    EXPECT_EQ(batches[1].count, 1);
    EXPECT_FALSE(batches[1].end);
    EXPECT_EQ(batches[1].firstText, "User Login");
    EXPECT_EQ(batches[2].count, 1) << "the last page's entries are delivered whatever nResult says";
    EXPECT_TRUE(batches[2].end);

    // An error code in place of a page, with no payload, has to end in a message for the user.
    recorder.peer->write(packet(0xAAF00002, {}, 0xF00F0001));
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window.errors.isEmpty(); }));
    EXPECT_EQ(window.errors.last(), "This model does not support logView.");
}
