// The Velmar client against a recorder scripted in the test: frames are put together here by hand from
// the frame tables, so each test decides exactly which bytes arrive on which connection and when.
#include "client/net/TextField.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "tests/tools/EventLoop.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One frame: 32-byte head, payload, "ENDP".
QByteArray frame(quint16 type, quint8 seq, quint8 param, const QByteArray& payload, quint32 arg1 = 0,
                 quint32 arg2 = 0, quint32 arg3 = 0)
{
    QByteArray f(32, '\0');
    std::memcpy(f.data(), "PRTC", 4);
    qToLittleEndian<quint16>(type, f.data() + 4);
    f[6] = char(seq);
    f[7] = char(param);
    qToLittleEndian<quint32>(quint32(payload.size()), f.data() + 8);
    qToLittleEndian<quint32>(arg1, f.data() + 12);
    qToLittleEndian<quint32>(arg2, f.data() + 16);
    qToLittleEndian<quint32>(arg3, f.data() + 20);
    return f + payload + "ENDP";
}

// A video frame (type 5 live, 15 playback) of the given channel, key frame, 176x144.
QByteArray video(quint16 type, quint8 channel, const QByteArray& payload, quint8 seq = 0)
{
    QByteArray f = frame(type, seq, channel, payload, 0, 1700000000, 120);
    qToLittleEndian<quint16>(176, f.data() + 24);
    qToLittleEndian<quint16>(144, f.data() + 26);
    return f;
}

// The login reply: accepted, four cameras, the given firmware bytes, every right.
QByteArray loginReply(std::array<quint8, 4> firmware)
{
    QByteArray p(560, '\0');
    p[40 - 32] = 4;
    p[41 - 32] = 4;
    for (int i = 0; i < 4; ++i)
        p[44 - 32 + i] = char(firmware[std::size_t(i)]);
    qToLittleEndian<quint32>(0x1F, p.data() + 64 - 32);
    qToLittleEndian<quint32>(0xF, p.data() + 68 - 32);
    return frame(2, 0, 0, p);
}

// The recorder side: takes connections in order, answers the login, and records the types it receives.
struct Recorder : QObject
{
    struct Link
    {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        std::vector<quint16> types;
        int count(quint16 type) const { return int(std::count(types.begin(), types.end(), type)); }
    };

    QTcpServer server;
    std::vector<std::unique_ptr<Link>> links;
    std::array<quint8, 4> firmware {1, 0, 0, 3};
    quint32 playLoginResult = 0;
    qint64 sentBytes = 0;

    Recorder()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                links.push_back(std::make_unique<Link>());
                Link* link = links.back().get();
                link->socket = s;
                connect(s, &QTcpSocket::readyRead, this, [this, link] { read(*link); });
            }
        });
    }

    void send(int index, const QByteArray& bytes)
    {
        links[std::size_t(index)]->socket->write(bytes);
        links[std::size_t(index)]->socket->flush();
        sentBytes += bytes.size();
    }

    void read(Link& link)
    {
        link.inbox += link.socket->readAll();
        while (link.inbox.size() >= 36) {
            const quint32 length = qFromLittleEndian<quint32>(link.inbox.constData() + 8);
            if (link.inbox.size() < qsizetype(36 + length))
                return;
            const quint16 type = qFromLittleEndian<quint16>(link.inbox.constData() + 4);
            const quint8 seq = quint8(link.inbox[6]);
            link.inbox.remove(0, 36 + length);
            link.types.push_back(type);
            const int index = indexOf(link);
            if (type == 1)
                send(index, loginReply(firmware));
            else if (type == 37)
                send(index, frame(38, seq, 0, {}, playLoginResult));
        }
    }

    int indexOf(const Link& link) const
    {
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i].get() == &link)
                return int(i);
        return -1;
    }
};

DEVICEINFO device(quint16 port)
{
    DEVICEINFO d;
    d.wDeviceID = 3;
    d.btModel = 8;
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
    d.wLivePort = port;
    TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
    TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("pw"));
    return d;
}

class VelmarClient : public testing::Test
{
protected:
    static void SetUpTestSuite() { TestLoop::ensureApp(); } // before the recorder's server is made

    void SetUp() override
    {
        client = std::make_unique<QClientSocketVelmar>();
        QObject::connect(client.get(), &QClientSocket::sig_LiveLogInInfoEvent, client.get(),
                         [this](unsigned short, const SYSTEMINFO_HEADER*) { ++liveLogins; });
        QObject::connect(client.get(), &QClientSocket::sig_VodLogInInfoEvent, client.get(),
                         [this](unsigned short, const SYSTEMINFO_HEADER*) { ++vodLogins; });
        QObject::connect(client.get(), &QClientSocket::sig_LiveDisconnectedEvent, client.get(),
                         [this](unsigned short) { ++liveDisconnects; });
        QObject::connect(client.get(), &QClientSocket::sig_VodSocketErrorEvent, client.get(),
                         [this](unsigned short, QString, QString e) { vodError = e; });
        QObject::connect(client.get(), &QClientSocket::sig_ReceiveBytesPerSecondEventLive, client.get(),
                         [this](unsigned short, int bytes, int frames) {
                             receivedBytes += bytes;
                             storedFrames += frames;
                         });
        client->StartWorker();
    }
    void TearDown() override { client.reset(); }

    void connectLive()
    {
        const DEVICEINFO d = device(recorder.server.serverPort());
        client->ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([&] { return liveLogins == 1; }));
    }

    // Every byte sent so far has been taken by the client's receivers.
    bool taken()
    {
        return TestLoop::waitFor([&] {
            client->OnReceiveByteCheck();
            return receivedBytes == recorder.sentBytes;
        });
    }

    Recorder recorder;
    std::unique_ptr<QClientSocketVelmar> client;
    int liveLogins = 0, vodLogins = 0, liveDisconnects = 0;
    QString vodError;
    qint64 receivedBytes = 0;
    int storedFrames = 0;
};

} // namespace

// Each connection stores only its own media and counts every received byte once.
TEST_F(VelmarClient, LiveConnectionStoresOnlyLiveMediaAndCountsBytesOnce)
{
    connectLive();
    recorder.send(0, video(15, 0, QByteArray(500, 'P')));      // playback video: not on this connection
    recorder.send(0, frame(12, 0, 0, QByteArray(46080, 'd'))); // a day map: playback only, read whole
    recorder.send(0, video(5, 1, QByteArray(700, 'L')));
    recorder.send(0, frame(6, 0, 2, QByteArray(160, 'A'), 0, 1700000000, 0));
    ASSERT_TRUE(taken());
    EXPECT_EQ(storedFrames, 1) << "live video frames stored";

    // With sound asked for, waiting sound is read before any picture.
    client->RequestLiveAudio(0x4);
    STREAM_FRAME_HEADER h;
    EXPECT_EQ(client->ReadLiveVideoFrame(0, &h), nullptr);
    const char* audio = client->ReadLiveAudioFrame(0, &h);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(h.btChannel, 2);
    EXPECT_EQ(h.wBlockSize, 160);
    EXPECT_EQ(QByteArray(audio, 160), QByteArray(160, 'A'));
    const char* data = client->ReadLiveVideoFrame(0, &h);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(h.btChannel, 1);
    EXPECT_EQ(QByteArray(data, int(h.dwDataSize)), QByteArray(700, 'L'));
    EXPECT_EQ(client->ReadLiveVideoFrame(0, &h), nullptr) << "the playback frame was not stored";
}

// A keep-alive goes out only once more than 20 s have passed since the last request.
TEST_F(VelmarClient, KeepAliveAfterMoreThanTwentySecondsOfSilence)
{
    qint64 now = 1'000'000;
    client->SetClockForTest([&now] { return now; });
    connectLive(); // the login is the last request, sent at `now`
    now += 20000;
    client->OnReceiveByteCheck();
    now += 1;
    client->OnReceiveByteCheck();
    client->OnReceiveByteCheck(); // the keep-alive just sent restarts the count
    client->RequestSetupInfo();   // a marker: everything before it has arrived once it has
    ASSERT_TRUE(TestLoop::waitFor([&] { return recorder.links[0]->count(22) == 1; }));
    EXPECT_EQ(recorder.links[0]->count(35), 1);
}

// Asking again for a connection replaces the earlier one without reporting a disconnection.
TEST_F(VelmarClient, ConnectRequestsConnectQuietly)
{
    connectLive();
    const DEVICEINFO d = device(recorder.server.serverPort());
    client->ConnectToServerLive(&d);
    ASSERT_TRUE(TestLoop::waitFor([&] { return liveLogins == 2; }));
    EXPECT_EQ(liveDisconnects, 0);
    EXPECT_TRUE(client->IsLiveConnected());
}

// The playback login is asked for only from firmware above 1.0.0.3, and its answer decides.
TEST_F(VelmarClient, PlaybackPermissionFollowsTheFirmware)
{
    struct Case {
        std::array<quint8, 4> firmware;
        quint32 answer;
        bool asked;
        bool loggedIn;
    };
    for (const Case& c : {Case {{1, 0, 0, 3}, 0, false, true}, Case {{1, 0, 0, 4}, 0, true, true},
                          Case {{2, 0, 0, 0}, 1, true, false}}) {
        SCOPED_TRACE(int(c.firmware[0]) * 1000 + c.firmware[3]);
        recorder.firmware = c.firmware;
        recorder.playLoginResult = c.answer;
        vodLogins = 0;
        vodError.clear();
        const std::size_t link = recorder.links.size();
        const DEVICEINFO d = device(recorder.server.serverPort());
        client->ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, false);
        ASSERT_TRUE(TestLoop::waitFor([&] { return vodLogins > 0 || !vodError.isEmpty(); }));
        EXPECT_EQ(vodLogins == 1, c.loggedIn);
        EXPECT_EQ(recorder.links[link]->count(37), c.asked ? 1 : 0);
        if (!c.loggedIn) {
            EXPECT_EQ(vodError, QStringLiteral("Client limit"));
        }
    }
}

// Closing playback empties the rings while a live frame is half received: the rest of that frame must not
// land in the ring where the next playback frame now lies.
TEST_F(VelmarClient, EmptiedRingIsNotWrittenByAFrameAlreadyUnderWay)
{
    connectLive();
    const DEVICEINFO d = device(recorder.server.serverPort());
    client->ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, false);
    ASSERT_TRUE(TestLoop::waitFor([&] { return vodLogins == 1; }));

    const QByteArray live = video(5, 0, QByteArray(3000, 'L'));
    recorder.send(0, live.left(40)); // the head and 8 bytes of the payload
    ASSERT_TRUE(taken());
    client->DisconnectToServerVod();
    vodLogins = 0;
    client->ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, false);
    ASSERT_TRUE(TestLoop::waitFor([&] { return vodLogins == 1; }));
    recorder.send(int(recorder.links.size()) - 1, video(15, 1, QByteArray(1000, 'V')));
    ASSERT_TRUE(taken());
    STREAM_FRAME_HEADER h;
    const char* played = client->ReadLiveVideoFrame(0, &h);
    ASSERT_NE(played, nullptr);
    ASSERT_EQ(h.btChannel, 1);

    recorder.send(0, live.mid(40));
    recorder.send(0, video(5, 2, QByteArray(10, 'S')));
    ASSERT_TRUE(taken());
    const char* next = client->ReadLiveVideoFrame(0, &h);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(h.btChannel, 2) << "the interrupted live frame is dropped whole";
    EXPECT_EQ(QByteArray(played, 1000), QByteArray(1000, 'V'));
}
