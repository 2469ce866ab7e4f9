// The Brenik live side: frames assembled in the rings, and the client against a scripted recorder on 127.0.0.1
// (login chain, channel requests, status events, the video watchdog and its quiet reconnection).
#include "client/net/brenik/BrenikLiveStream.h"
#include "client/net/brenik/QClientSocketBrenik.h"
#include "tests/client/net/TestDevice.h"
#include "tests/client/net/brenik/BrenikTestFrames.h"
#include "tests/tools/EventLoop.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace BrenikTestFrames;

namespace {

// Runs one frame through the stream writer as the receiver would.
BrenikLiveStream::Stored push(BrenikLiveStream& s, const QByteArray& f)
{
    const auto* head = reinterpret_cast<const unsigned char*>(f.constData());
    // The first 40 bytes are the header and the rest is media. A null buffer means the fragment
    // was refused, so nothing is copied and fragmentDone must not be called for it.
    char* to = s.fragmentBuffer(head, int(f.size()) - 40);
    if (!to)
        return BrenikLiveStream::Stored::Nothing;
    // The data has to be in place before fragmentDone, which may finish the frame and make it
    // readable.
    std::memcpy(to, f.constData() + 40, size_t(f.size() - 40));
    return s.fragmentDone(head);
}

// Needs n of at least 1, since the first byte is overwritten. The bytes repeat every 128, and 1000
// is no multiple of 128, so a fragment of 1000 bytes put in the wrong place would show up in a
// comparison.
QByteArray pattern(int n, int seed)
{
    QByteArray d(n, '\0');
    for (int i = 0; i < n; ++i)
        d[i] = char((i * 7 + seed) & 0x7F);
    d[0] = 0; // no "StreamData Error"
    return d;
}

TEST(BrenikLiveStream, FragmentsBecomeOneEntry)
{
    BrenikLiveStream s;
    const QByteArray whole = pattern(2500, 1);
    Fragment p;
    p.channel = 2;
    p.total = 2500;
    p.ms = 7345;
    const int offsets[] = {0, 1000, 2000};
    const int sizes[] = {1000, 1000, 500};
    // Each offset continues where the last fragment ended, and 1000 + 1000 + 500 reaches the total
    // of 2500. Just the fragment that completes the frame reports Video.
    for (int i = 0; i < 3; ++i) {
        p.offset = quint32(offsets[i]);
        p.data = whole.mid(offsets[i], sizes[i]);
        p.ms = i == 2 ? 7813 : 7345 + i;
        EXPECT_EQ(push(s, liveData(p)), i == 2 ? BrenikLiveStream::Stored::Video : BrenikLiveStream::Stored::Nothing);
    }
    STREAM_FRAME_HEADER h;
    const char* entry = s.videoRing().ReadFrame(0, &h);
    ASSERT_NE(entry, nullptr);
    // The stored header describes the joined frame and not a fragment: the total is 40 + 2500 =
    // 2540 = 0x09ec, little-endian at byte 9, and the leading length is 2540 - 4 = 2536 = 0x09e8.
    EXPECT_EQ(QByteArray(entry, 4).toHex(), "000009e8");
    EXPECT_EQ(QByteArray(entry + 9, 3).toHex(), "ec0900");
    EXPECT_EQ(quint8(entry[8]), 47);
    EXPECT_EQ(quint8(entry[13]), 1);
    EXPECT_EQ(h.wMilliseconds, 470);
    EXPECT_EQ(h.wDataOffset, 40);
    EXPECT_EQ(h.dwDataSize, 2500u);
    EXPECT_EQ(h.btChannel, 2);
    EXPECT_EQ(h.btVideoCodec, 5);
    EXPECT_EQ(h.dwFrameKind, quint32(FRAME_KIND_LIVE_VIDEO));
    EXPECT_EQ(QByteArray(entry + 40, 2500), whole);
    EXPECT_EQ(s.videoRing().ReadFrame(0, &h), nullptr);
}

TEST(BrenikLiveStream, BadFragmentsDropTheFrame)
{
    // After the first fragment the writer expects channel 0 at offset 1000, with 1000 bytes to go.
    // Each row breaks one of these: offset 900 is not 1000, 1000 + 2000 passes the total of 2000,
    // and channel 1 is not the one being assembled.
    struct Case {
        const char* name;
        int secondOffset;
        int secondSize;
        int secondChannel;
    } cases[] = {
        {"offset gap", 900, 1000, 0},
        {"overshoot", 1000, 2000, 0},
        {"other channel", 1000, 1000, 1},
    };
    for (const Case& c : cases) {
        BrenikLiveStream s;
        Fragment p;
        p.total = 2000;
        p.data = pattern(1000, 0);
        push(s, liveData(p));
        p.offset = quint32(c.secondOffset);
        p.channel = c.secondChannel;
        p.data = pattern(c.secondSize, 0);
        EXPECT_EQ(push(s, liveData(p)), BrenikLiveStream::Stored::Nothing) << c.name;
        STREAM_FRAME_HEADER h;
        EXPECT_EQ(s.videoRing().ReadFrame(0, &h), nullptr) << c.name;
        // The next whole frame is stored as usual.
        Fragment next;
        next.data = pattern(100, 3);
        EXPECT_EQ(push(s, liveData(next)), BrenikLiveStream::Stored::Video) << c.name;
    }

    BrenikLiveStream s;
    Fragment big;
    big.channel = 16;                                       // no such channel
    big.data = pattern(10, 0);
    EXPECT_EQ(push(s, liveData(big)), BrenikLiveStream::Stored::Nothing);
    // The earlier fault is undone before the next one is set, so each refusal has a single cause.
    big.channel = 0;
    big.total = BrenikLiveStream::kVideoRingBytes + 1;      // cannot fit the ring
    EXPECT_EQ(push(s, liveData(big)), BrenikLiveStream::Stored::Nothing);
    big.total = 0;
    big.flags = 0x01;                                       // no media
    EXPECT_EQ(push(s, liveData(big)), BrenikLiveStream::Stored::Nothing);
}

TEST(BrenikLiveStream, KeyFrameSequenceAndWordSwap)
{
    BrenikLiveStream s;
    Fragment p;
    p.channel = 3;
    // Word-reversed H.264: the first frame tells, every frame is put back in order.
    p.data = QByteArray::fromHex("06010000 44332211");
    STREAM_FRAME_HEADER h;
    // The frames are key frames, and each is read back at once so that h belongs to the frame just
    // pushed. The number goes up to 254 and the 255th frame gets 0, so 255 is not used.
    for (int i = 1; i <= 255; ++i) {
        ASSERT_EQ(push(s, liveData(p)), BrenikLiveStream::Stored::Video);
        const char* entry = s.videoRing().ReadFrame(0, &h);
        ASSERT_NE(entry, nullptr);
        if (i == 1)
            EXPECT_EQ(QByteArray(entry + 40, 8).toHex(), "0000010611223344");
        if (i == 254)
            EXPECT_EQ(h.btGopID, 254);
    }
    EXPECT_EQ(h.btGopID, 0);
    EXPECT_TRUE(s.wordSwapped());
    // Frames that are not key frames count within the group. Both are in the ring, so it takes two
    // reads to reach the header of the second one, with index 2.
    p.picture = 0;
    push(s, liveData(p));
    push(s, liveData(p));
    s.videoRing().ReadFrame(0, &h);
    s.videoRing().ReadFrame(0, &h);
    EXPECT_EQ(h.wFrameIndex, 2);
}

// ---- the client against a scripted recorder ----

// Answers the login chain of a 4-camera recorder, keeps every request it gets, and sends what the test asks.
class Recorder : public QObject
{
public:
    Recorder()
    {
        // Port 0 lets the system pick a free port, which the tests read back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // peer is the newest connection, for tests that send on their own. The read handler
            // captures its own socket, so answers go back to where the request came from after a
            // reconnection too.
            peer = server.nextPendingConnection();
            ++connections;
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this, s = peer] { read(s); });
        });
    }

    // TCP may split or join requests, so bytes are collected until the 24-bit total at bytes 9 to
    // 11 is there. A 24-byte login that arrives as 20 + 4 bytes waits in the buffer for the rest,
    // and several requests in one read are answered in turn. The casts to quint8 keep bytes from
    // 0x80 up from turning negative.
    void read(QTcpSocket* s)
    {
        buffer += s->readAll();
        while (buffer.size() >= 12) {
            const int total = quint8(buffer[9]) | quint8(buffer[10]) << 8 | quint8(buffer[11]) << 16;
            if (buffer.size() < total)
                return;
            const QByteArray f = buffer.first(total);
            buffer.remove(0, total);
            requests.append(f);
            answer(s, quint8(f[6]));
        }
    }

    // Four commands get a reply and the others are just recorded. The client's PTZ type requests,
    // command 6, stay unanswered, so the login has to complete without them.
    void answer(QTcpSocket* s, int command)
    {
        switch (command) {
        case 1:
            s->write(rights(0x08, 0x01, 0x000F, 0x0001));
            break;
        case 28:
            s->write(modelInfo(8, 4));
            break;
        case 115:
            s->write(audioMap(QByteArray::fromHex("00010203")));
            break;
        case 46:
            s->write(cameraNames(4));
            break;
        default:
            break;
        }
    }

    // Requests of one command, as "command:payload hex".
    QStringList sent(int command) const
    {
        // An entry is the first two payload bytes as four hex digits, so the mask for channel 2
        // reads "0400". A frame with no payload adds an empty string, so the size still counts the
        // requests.
        QStringList out;
        for (const QByteArray& f : requests)
            if (quint8(f[6]) == command)
                out.append(f.mid(12, 2).toHex());
        return out;
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray buffer;
    QList<QByteArray> requests;
    int connections = 0;
};

// Stands in for a window and counts the client's signals. Using the client as the context object
// runs the handlers in its thread, so plain ints are enough for them. The clock and the
// connections are set before StartWorker, so the worker never runs without them.
struct Window {
    Window()
        : client(std::make_unique<QClientSocketBrenik>())
    {
        QClientSocketBrenik* c = client.get();
        c->SetClockForTest([this] { return now.load(); });
        QObject::connect(c, &QClientSocket::sig_LiveLogInInfoEvent, c,
                         [this](unsigned short, const SYSTEMINFO_HEADER* h) { info = *h; ++logins; });
        QObject::connect(c, &QClientSocket::sig_LiveDisconnectedEvent, c, [this](unsigned short) { ++disconnects; });
        QObject::connect(c, &QClientSocket::sig_LiveSocketErrorEvent, c,
                         [this](unsigned short, QString, QString e) { clientError = e; });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyMotion, c,
                         [this](unsigned short, MOTION_STATUS_HEADER) { ++motion; });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifySensor, c,
                         [this](unsigned short, SENSOR_STATUS_HEADER) { ++sensor; });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyVideoloss, c,
                         [this](unsigned short, VIDEOLOSS_STATUS_HEADER h) { loss = h.dwChannelMask; });
        QObject::connect(c, &QClientSocket::sig_LiveReceiveNotifyVideo, c, [this](unsigned short) {
            // A direct connection reads the frame in the thread that emits the signal, which is
            // why the counter is atomic. A notification counts only if a frame could be read.
            STREAM_FRAME_HEADER h;
            if (client->ReadLiveVideoFrame(0, &h))
                ++frames;
        }, Qt::DirectConnection);
        c->StartWorker();
    }

    void connectTo(quint16 port, const char* password = "1234")
    {
        const DEVICEINFO d = TestDevice(3, 2, port, QStringLiteral("ADMIN"), QString::fromLatin1(password));
        client->ConnectToServerLive(&d);
    }

    // Time moves only when a test changes it. It is declared before the client, so it is still
    // there while the client is being destroyed and may ask for the time.
    std::atomic<qint64> now {1'000'000};
    std::unique_ptr<QClientSocketBrenik> client;
    SYSTEMINFO_HEADER info;
    int logins = 0, disconnects = 0, motion = 0, sensor = 0;
    quint32 loss = 0;
    QString clientError;
    std::atomic<int> frames {0};
};

// Each test starts with the login already done; if it does not arrive, the fatal assertion in
// SetUp keeps the test body from running. Members are built in declaration order and destroyed in
// reverse, so the client goes away before the recorder it talks to.
class BrenikClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLoop::ensureApp();
        ASSERT_TRUE(recorder.server.isListening());
        window.connectTo(recorder.server.serverPort());
        ASSERT_TRUE(TestLoop::waitFor([this] { return window.logins == 1; }));
    }

    bool appReady = (TestLoop::ensureApp(), true); // before any socket
    Recorder recorder;
    Window window;
};

TEST_F(BrenikClient, LoginChainFillsTheLoginInformation)
{
    const QByteArray login = recorder.requests.first();
    // After the zero byte come the lengths 5 and 4, matching "ADMIN" and the default password.
    EXPECT_EQ(login.mid(12), QByteArray::fromHex("000504") + "ADMIN1234");
    EXPECT_EQ(window.info.btCameraCount, 4);
    EXPECT_EQ(window.info.dwCameraMask, 0x000Fu);
    EXPECT_EQ(window.info.dwUserRights, quint32(USER_PERMISSION_REMOTE_LIVE));
    EXPECT_STREQ(window.info.astCamera[3].szTitle, "Camera 4");
    EXPECT_EQ(window.info.wSamplesPerSec, 8000);
    EXPECT_EQ(recorder.sent(6).size(), 4);
    EXPECT_EQ(recorder.sent(172).size(), 0) << "firmware 0.0.0.0 does not answer camera values";
}

TEST_F(BrenikClient, ChannelRequestsStopOldBitsThenStartNew)
{
    // Mask 0x3 starts channels 0 and 1. Changing to 0x5 stops both and then starts 0 and 2, so
    // channel 0 is restarted although it is in both masks. That makes four starts and two stops.
    // Waiting for the starts is enough, because the stops come earlier on the same connection.
    window.client->RequestLiveVideo(0, 0x3);
    window.client->RequestLiveVideo(0, 0x5);
    window.client->RequestLiveVideo(0, 0x5); // the same again: nothing
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.sent(135).size() == 4; }));
    EXPECT_EQ(recorder.sent(135), QStringList({"0100", "0200", "0100", "0400"}));
    EXPECT_EQ(recorder.sent(4), QStringList({"0100", "0200"}));

    // Frames sent by the recorder reach the window through the worker thread.
    Fragment p;
    p.data = pattern(600, 5);
    for (int i = 0; i < 3; ++i)
        recorder.peer->write(liveData(p));
    EXPECT_TRUE(TestLoop::waitFor([this] { return window.frames.load() >= 1; }));
}

TEST_F(BrenikClient, StatusRepliesSignalMotionAlwaysOthersOnChange)
{
    // Byte 26 is 0x0D, binary 1101: bit 1 is clear, so camera 1 has no video. Within the login's
    // mask 0x000F that gives a loss mask of 0x2. The same reply goes out twice to tell signals
    // sent per reply from those sent on a change.
    QByteArray status = with(frame(35, 28), {{14, 0x01}, {16, 0x02}, {26, 0x0D}});
    recorder.peer->write(status);
    recorder.peer->write(status);
    ASSERT_TRUE(TestLoop::waitFor([this] { return window.motion == 2; }));
    EXPECT_EQ(window.sensor, 1);
    EXPECT_EQ(window.loss, 0x2u) << "camera 1 lost, within the camera mask";
}

TEST_F(BrenikClient, SilentVideoReconnectsWithoutASecondLogin)
{
    window.client->RequestLiveVideo(1, 0x2);
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.sent(135).size() == 1; }));
    // Ten seconds and more without a frame: the next check closes, a second later the client is back.
    window.now += 11'000;
    // Called directly so that the test need not wait for a timer.
    window.client->OnReceiveByteCheckLive();
    ASSERT_TRUE(TestLoop::waitFor([this] { return recorder.connections == 2 && recorder.sent(135).size() == 2; }));
    // The old connection got one stop request, and the login went over the wire a second time. The
    // window hears of neither: it still counts one login and no disconnection.
    EXPECT_EQ(recorder.sent(4).size(), 1);
    EXPECT_EQ(recorder.sent(1).size(), 2);
    EXPECT_EQ(window.logins, 1);
    EXPECT_EQ(window.disconnects, 0);

    // A disconnection asked for by the window is reported, and it must also end the automatic
    // reconnection.
    window.client->DisconnectToServerLive();
    ASSERT_TRUE(TestLoop::waitFor([this] { return window.disconnects == 1; }));
    TestLoop::waitFor([] { return false; }, 1500); // long enough for a reconnection that must not come
    EXPECT_EQ(recorder.connections, 2);
    EXPECT_EQ(window.disconnects, 1);
}

TEST(BrenikClientRefused, RightsWithoutLiveViewing)
{
    TestLoop::ensureApp();
    Recorder recorder;
    // The usual handler has to go first. It would take the pending socket, and the handler below
    // would then get null from nextPendingConnection.
    QObject::disconnect(&recorder.server, nullptr, &recorder, nullptr);
    QObject::connect(&recorder.server, &QTcpServer::newConnection, &recorder, [&] {
        QTcpSocket* s = recorder.server.nextPendingConnection();
        // Level 0x02 does not allow live viewing, so no login may be reported. The busy reply that
        // follows supplies the error text the test waits for.
        s->write(rights(0x02, 0, 0, 0));
        s->write(frame(2, 26, 14)); // busy
    });
    Window window;
    window.connectTo(recorder.server.serverPort());
    ASSERT_TRUE(TestLoop::waitFor([&] { return window.clientError == "Device is Busy"; }));
    EXPECT_EQ(window.logins, 0);
}

}
