// QClientSocketPellam with its requests captured and the recorder's bytes fed in as the sockets would give them.
#include "client/net/pellam/QClientSocketPellam.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/TestDevice.h"
#include "tests/client/net/pellam/PellamTestRecords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <gtest/gtest.h>

using PellamTest::Frame;
using PellamTest::Login;
using PellamTest::Media;
using PellamTest::Record;
using C = QClientSocketPellam;

namespace {

// Creates the application object on the first call and keeps it for the whole run. When one exists
// already the result is null, so callers use App() for its effect and not for its value. The
// arguments are static because QCoreApplication keeps a reference to argc and needs argv for its
// whole life.
QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

// Each test gets a fresh client with its requests, signals and time under the test's control.
// Requests land in sent, signals in counters and lists, and the clock moves only when a test moves
// it, so silences and timeouts need no real waiting.
class PellamClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        // The hook stores every request with its connection in the order sent, which lets a test
        // check both the order and the connection used.
        client.SetSendHookForTest([this](C::Connection c, const QByteArray &r) { sent.append({c, r}); });
        client.SetClockForTest([this] { return clock; });
        QObject::connect(&client, &QClientSocket::sig_LiveLogInInfoEvent, [this] { ++logins; });
        QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideo, [this] { ++videoNotes; });
        // Live and VOD errors share one list, so a comparison of errors also shows that the other
        // side reported nothing.
        QObject::connect(&client, &QClientSocket::sig_LiveSocketErrorEvent,
                         [this](unsigned short, QString, QString e) { errors << e; });
        QObject::connect(&client, &QClientSocket::sig_VodSocketErrorEvent,
                         [this](unsigned short, QString, QString e) { errors << e; });
        QObject::connect(&client, &QClientSocket::sig_LiveDisconnectedEvent, [this] { ++liveDisconnects; });
        QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, [this] { events << "vod-disconnected"; });
    }

    // Cuts the bytes into pieces of at most chunk and hands each reading to the client. The
    // default of 1,048,576 is larger than any byte sequence built here, so only tests that pass a
    // chunk see records split.
    void Feed(C::Connection c, const QByteArray &bytes, qsizetype chunk = 1 << 20)
    {
        ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
            client.ReceiveForTest(c, read, budget);
        });
    }

    // The dual-stream mode goes into the top two bits of btModel: 1 becomes 0x40. The event loop
    // runs once afterwards so that queued connection work is done before the test looks at sent.
    void ConnectLive(int dualStream = 0)
    {
        DEVICEINFO d = TestDevice(3, 4, 7000, "ADMIN", "pw");
        d.btModel |= quint8(dualStream << 6);
        client.ConnectToServerLive(&d);
        QCoreApplication::processEvents();
    }

    // Brings the client to a logged-in state with stream id 7, which later commands carry as CID=7
    // and sound requests as CID=107. Clearing sent at the end lets tests count from zero.
    void LogIn(int cameras = 4)
    {
        ConnectLive();
        Feed(C::LiveVideo, PellamTest::HttpHead(150) + Login(7, cameras));
        sent.clear();
    }

    // Keeps the order of sending. The list can be empty, so tests check its size before they take
    // last() or at().
    QList<QByteArray> SentOn(C::Connection c) const
    {
        QList<QByteArray> out;
        for (const auto &[conn, bytes] : sent)
            if (conn == c)
                out << bytes;
        return out;
    }

    // Takes frames until the reader has none left, which moves that reader's position: a second
    // call returns only what was fed in between.
    QList<STREAM_FRAME_HEADER> ReadAll(int reader = 0)
    {
        QList<STREAM_FRAME_HEADER> out;
        STREAM_FRAME_HEADER h;
        while (client.ReadLiveVideoFrame(reader, &h))
            out << h;
        return out;
    }

    C client;
    QList<std::pair<C::Connection, QByteArray>> sent;
    // In milliseconds. It starts well above zero and stands still unless a test adds to it.
    qint64 clock = 1000000;
    int logins = 0;
    int videoNotes = 0;
    int liveDisconnects = 0;
    QStringList errors;
    QStringList events;
};

} // namespace

TEST_F(PellamClient, LoginBehindALongHttpHeaderInAnyChunking)
{
    // One client goes through all four sizes, so the login count is reset at the top and sent is
    // cleared at the bottom; otherwise the check for exactly one request would fail in the second
    // round. A chunk of 1 splits the HTTP header, the markers and the length fields at every byte.
    for (qsizetype chunk : {1, 7, 64, 100000}) {
        SCOPED_TRACE(chunk);
        logins = 0;
        ConnectLive();
        ASSERT_EQ(SentOn(C::LiveVideo).size(), 1);
        EXPECT_TRUE(SentOn(C::LiveVideo).last().contains("MODE=0&")) << "dual-stream bits 0 count as mode 2";
        // The 0x15 record behind the login carries the same id and must not count as another
        // login.
        Feed(C::LiveVideo, PellamTest::HttpHead(150) + Login(7, 2) + Record(7, 0x15, QByteArray(40, 0)), chunk);
        EXPECT_EQ(logins, 1);
        const SYSTEMINFO_HEADER &s = client.LoginInfo();
        EXPECT_EQ(s.btCameraCount, 2);
        // One bit for each camera: two cameras give binary 11, which is 3.
        EXPECT_EQ(s.dwCameraMask, 3u);
        EXPECT_EQ(s.astCamera[3].btAudio, 1) << "audio on entries 0 to 3 whatever the camera count";
        EXPECT_STREQ(s.astCamera[1].szTitle, "CAM B");
        EXPECT_EQ(s.btAudioChannels, 1);
        EXPECT_EQ(s.dwUserRights, 0x7C0u);
        sent.clear();
    }
    ConnectLive(1);
    EXPECT_TRUE(SentOn(C::LiveVideo).last().contains("MODE=9&"));
}

TEST_F(PellamClient, LoginRefusalsAndCameraClamp)
{
    ConnectLive();
    // Three refusals go in and two texts come out, so one of these reasons has to pass without an
    // error.
    for (char reason : {1, 2, 3})
        Feed(C::LiveVideo, Record(0, 0x01, QByteArray(1, reason)));
    EXPECT_EQ(errors, QStringList({"Unknown User", "Password miss"}));
    EXPECT_EQ(logins, 0);
    // A login announcing more cameras than a record holds, with a payload shorter than its titles.
    QByteArray p(20, 'T');
    // Forty cameras would need 6 + 13 * 40 = 526 bytes, but the payload has 20: one whole title
    // and a single byte of the second. The count must be held to 16, giving the mask 0xFFFF, and
    // the titles must not be read past the payload.
    p[0] = char(40);
    Feed(C::LiveVideo, Record(7, 0x14, p));
    EXPECT_EQ(client.LoginInfo().btCameraCount, 16);
    EXPECT_EQ(client.LoginInfo().dwCameraMask, 0xFFFFu);
}

TEST_F(PellamClient, DamagedRecordsAreDroppedAndTheStreamGoesOn)
{
    LogIn();
    Frame good;
    Frame otherChannel;
    otherChannel.channel = 20;
    Frame negative;
    negative.dataLength = -5;
    // A record adds 14 bytes to its payload (start marker 4, id and type 2, length 4, end marker
    // 4), so a payload of 2,040 makes 2,054. The 3,000 bytes without a marker exceed the buffer
    // too and must be thrown away for the last record to be found. Only that last record is good,
    // so one frame shows that everything before it was dropped and that the stream recovered.
    const QByteArray bytes = Record(7, 0x0A, Media(good), "\xFB\xFB\xFB\xFE")          // bad end marker
                             + Record(7, 0x14, QByteArray(2040, 0))                     // beyond the 2,048-byte buffer
                             + Record(7, 0x0A, Media(otherChannel))                     // channel 20
                             + Record(7, 0x0A, Media(negative))                         // negative data length
                             + Record(7, 0x0A, Media(good).replace(0, 2, "XX"))         // no "UM"
                             + Record(7, 0x03, QByteArray(100, 0))                      // not a live video type
                             + QByteArray(3000, '\x11')                                 // no marker at all
                             + Record(7, 0x0A, Media(good));
    // A chunk of 3 splits every 4-byte marker. The same client takes the whole sequence three
    // times, and ReadAll empties reader 0 after each, so each round again expects exactly one
    // frame.
    for (qsizetype chunk : {3, 1000, 1 << 20}) {
        videoNotes = 0;
        Feed(C::LiveVideo, bytes, chunk);
        EXPECT_EQ(videoNotes, 1) << chunk;
        EXPECT_EQ(ReadAll().size(), 1) << chunk;
    }
}

TEST_F(PellamClient, FrameHeadersFromTheDeviceHeader)
{
    LogIn();
    Frame key;                       // H.264 recorder, 704x480 key frame
    Frame inter;
    inter.type = 1;
    // The four frames lie within 99 ms, so that the reader, which starts at the first, is not
    // treated as late and skipped ahead.
    inter.ms += 33;
    Frame jpeg;
    jpeg.type = 2;
    jpeg.ms += 66;
    Frame mpeg4;
    mpeg4.deviceType = 3;
    mpeg4.sizeCode = 5;
    mpeg4.ms += 99;
    Feed(C::LiveVideo, Record(7, 0x0A, Media(key)) + Record(7, 0x0A, Media(inter)) + Record(7, 0x0A, Media(jpeg))
                           + Record(7, 0x0A, Media(mpeg4)));
    STREAM_FRAME_HEADER h;
    const char *data = client.ReadLiveVideoFrame(0, &h);
    ASSERT_TRUE(data);
    EXPECT_EQ(h.dwFrameKind, 10u);
    EXPECT_EQ(h.btVideoCodec, 2);
    EXPECT_EQ(h.wWidth, 704);
    EXPECT_EQ(h.wHeight, 480);
    // The client puts 22 bytes ahead of a key frame's stream, in the room of the 64-byte prefix:
    // 64 - 22 = 42. The size grows with them to 22 + 7 = 29. They begin with a start code and
    // 0x67, an H.264 sequence parameter set, which a decoder needs before the picture.
    EXPECT_EQ(h.wDataOffset, 42);
    EXPECT_EQ(h.dwDataSize, 7u + 22);
    EXPECT_EQ(h.dwSeconds, 1000u);
    EXPECT_EQ(QByteArray(data + h.wDataOffset, int(h.dwDataSize)).right(7), key.stream);
    EXPECT_TRUE(QByteArray(data + h.wDataOffset, 5).startsWith(QByteArray("\x00\x00\x00\x01\x67", 5)));
    ASSERT_TRUE(client.ReadLiveVideoFrame(0, &h));
    // An inter frame gets nothing in front, so its data starts right after the prefix.
    EXPECT_EQ(h.wDataOffset, 64);
    EXPECT_EQ(h.dwDataSize, 7u);
    EXPECT_EQ(h.wFrameIndex, 1);
    EXPECT_EQ(h.wMilliseconds, 33);
    ASSERT_TRUE(client.ReadLiveVideoFrame(0, &h));
    EXPECT_EQ(h.btVideoCodec, 4);
    EXPECT_EQ(h.wDataOffset, 64);
    ASSERT_TRUE(client.ReadLiveVideoFrame(0, &h));
    EXPECT_EQ(h.btVideoCodec, 1);
    // Size code 5 travels as two parts, the low bits 1 and the extra bit 0x40, and both must be
    // read to arrive at 352x288.
    EXPECT_EQ(h.wWidth, 352);
    EXPECT_EQ(h.wHeight, 288);
    // The MPEG-4 frame gets 30 bytes in front, again taken from the prefix, so its data starts at
    // 34.
    EXPECT_EQ(h.wDataOffset, 64 - 30);
    // The first three frames said 12 and the last one 3: the device type follows the latest frame.
    EXPECT_EQ(client.GetDeviceType(), 3);
    EXPECT_FALSE(client.ReadLiveVideoFrame(0, &h));
}

TEST_F(PellamClient, LateReaderJumpsToTheNewestAndReadersAreIndependent)
{
    LogIn();
    Frame old;
    Frame newest;
    newest.ms += 600;
    Feed(C::LiveVideo, Record(7, 0x0A, Media(old)) + Record(7, 0x0A, Media(newest)));
    STREAM_FRAME_HEADER h;
    // The failed read also moves reader 0 to the newest frame. That frame at 600 ms is skipped,
    // and the next one the reader gets is the one at 640 ms.
    EXPECT_FALSE(client.ReadLiveVideoFrame(0, &h)) << "600 ms behind the newest frame";
    Frame next = newest;
    next.ms += 40;
    Feed(C::LiveVideo, Record(7, 0x0A, Media(next)));
    ASSERT_TRUE(client.ReadLiveVideoFrame(0, &h));
    EXPECT_EQ(h.wMilliseconds, 640);
    EXPECT_FALSE(client.ReadLiveVideoFrame(0, &h));
    EXPECT_FALSE(client.ReadLiveVideoFrame(1, &h)) << "reader 1 is late too, but on its own";
    // Both readers now stand at the newest frame: the next one reaches each of them once.
    Frame last = next;
    last.ms += 40;
    Feed(C::LiveVideo, Record(7, 0x0A, Media(last)));
    for (int reader : {0, 1}) {
        ASSERT_TRUE(client.ReadLiveVideoFrame(reader, &h)) << "reader " << reader;
        EXPECT_EQ(h.wMilliseconds, 680) << "reader " << reader;
        EXPECT_FALSE(client.ReadLiveVideoFrame(reader, &h)) << "reader " << reader;
    }
}

// Motion and loss are reported when their masks change, not with every frame: three frames give
// two reports of each kind.
TEST_F(PellamClient, EventsFromTheFrameHeaders)
{
    LogIn(2);
    QList<quint32> motion;
    QList<quint32> loss;
    QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyMotion,
                     [&](unsigned short, MOTION_STATUS_HEADER h) { motion << h.dwChannelMask; });
    QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideoloss,
                     [&](unsigned short, VIDEOLOSS_STATUS_HEADER h) { loss << h.dwChannelMask; });
    Frame f;
    f.channel = 1;
    f.motion = true;
    QByteArray withLoss = Media(f);
    // The loss mask 0x06 is cut to the cameras that exist: two cameras have the mask 3, and 6 & 3
    // = 2. The second frame carries no loss, which gives the 0 in the list, and it repeats the
    // motion, which gives nothing new.
    withLoss[15] = char(0x06); // channels 1 and 2 lost; only camera 1 exists
    Feed(C::LiveVideo, Record(7, 0x0A, withLoss) + Record(7, 0x0A, Media(f)));
    f.motion = false;
    Feed(C::LiveVideo, Record(7, 0x0A, Media(f)));
    EXPECT_EQ(motion, QList<quint32>({2, 0}));
    EXPECT_EQ(loss, QList<quint32>({2, 0}));
}

TEST_F(PellamClient, DeviceTypeProbeReportsOnceAndKeepsNoFrame)
{
    int reports = 0;
    QObject::connect(&client, &QClientSocket::sig_ReceivedDeviceType, [&] { ++reports; });
    client.RequestDeviceType(9, "rec", "127.0.0.1", 7000, "ADMIN", "pw");
    QCoreApplication::processEvents();
    ASSERT_EQ(SentOn(C::LiveVideo).size(), 1);
    EXPECT_TRUE(SentOn(C::LiveVideo).first().contains("MODE=9&")) << "a probe keeps dual-stream mode 0";
    Frame f;
    // Differs from the frame's default of 12, so the value checked below can only come from these
    // records.
    f.deviceType = 8;
    // The login is taken without being announced, and the second media record must not report the
    // type again. No HTTP header comes first here.
    Feed(C::LiveVideo, Login(5, 4) + Record(5, 0x0A, Media(f)) + Record(5, 0x0A, Media(f)));
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(videoNotes, 0);
    EXPECT_EQ(client.GetDeviceType(), 8);
    QCoreApplication::processEvents(); // the queued disconnect
    EXPECT_EQ(liveDisconnects, 1);
    EXPECT_FALSE(client.IsLiveConnected());
}

TEST_F(PellamClient, ChannelAndAudioSelection)
{
    ConnectLive();
    sent.clear();
    client.DisconnectToServerLive();
    EXPECT_TRUE(SentOn(C::Command).isEmpty()) << "no stop commands before the first login";
    // Lets the first connection's queued disconnect finish before the next login, so that it
    // cannot strike the new one.
    QCoreApplication::processEvents();
    LogIn();
    client.RequestLiveVideo(0, 0xF);
    EXPECT_TRUE(sent.isEmpty()) << "the first selection after a login is only remembered";
    // This differs from the remembered selection 0xF, so it is sent, with the stream id 7 from the
    // login.
    client.RequestLiveVideo(0, 0x3);
    ASSERT_EQ(SentOn(C::Command).size(), 1);
    EXPECT_TRUE(SentOn(C::Command).last().endsWith("MODE=5&CID=7&OP=3&CH=3&LEN=1&REQ=\n"));
    // The first sound selection opens the sound connection, with the id 100 + 7 = 107. A later
    // change goes out as a command with that id, and no second connection is opened.
    client.RequestLiveAudio(0x2);
    ASSERT_EQ(SentOn(C::LiveAudio).size(), 1);
    EXPECT_TRUE(SentOn(C::LiveAudio).last().contains("CH=2&CID=107 "));
    client.RequestLiveAudio(0x4);
    EXPECT_TRUE(SentOn(C::Command).last().endsWith("MODE=5&CID=107&OP=3&CH=4&LEN=1&REQ="));
    sent.clear();
    client.DisconnectToServerLive();
    // The sound is stopped before the pictures, each by its own id.
    ASSERT_EQ(SentOn(C::Command).size(), 2);
    EXPECT_TRUE(SentOn(C::Command).at(0).endsWith("MODE=5&CID=107&OP=5"));
    EXPECT_TRUE(SentOn(C::Command).at(1).endsWith("MODE=5&CID=7&OP=5"));
}

TEST_F(PellamClient, PtzStopWaitsAndAMovementOfThatCameraCancelsIt)
{
    LogIn();
    // The third argument becomes the number after the S: 3 gives 5S3 here, and 2 gives 6S2 at the
    // end of the test.
    client.RequestPTZControl(1, 2, 3, 4, 0);
    ASSERT_EQ(SentOn(C::Command).size(), 1);
    EXPECT_TRUE(SentOn(C::Command).last().endsWith("OP=7&CH=2&LEN=1&REQ=5S3"));
    // Command 34 is the stop. It sends nothing itself but starts the timer, and the command goes
    // out when that fires.
    client.RequestPTZControl(34, 2, 0, 0, 0);
    EXPECT_EQ(SentOn(C::Command).size(), 1) << "the stop waits";
    EXPECT_TRUE(client.PtzStopTimerForTest().isActive());
    EXPECT_EQ(client.PtzStopTimerForTest().interval(), 250);
    EXPECT_TRUE(client.PtzStopTimerForTest().isSingleShot());
    // Called directly in place of waiting 250 ms for the timer.
    client.OnRequestPTZStop();
    EXPECT_TRUE(SentOn(C::Command).last().endsWith("OP=7&CH=2&LEN=1&REQ=8"));

    client.RequestPTZControl(34, 2, 0, 0, 0);
    client.RequestPTZControl(3, 5, 4, 4, 0);
    EXPECT_TRUE(client.PtzStopTimerForTest().isActive()) << "another camera's movement leaves the stop pending";
    // Sent for the camera whose stop is pending. If the stop stayed, it would go out up to 250 ms
    // later and end this movement.
    client.RequestPTZControl(3, 2, 2, 4, 0);
    EXPECT_FALSE(client.PtzStopTimerForTest().isActive()) << "a new movement of camera 2 is not cut short";
    EXPECT_TRUE(SentOn(C::Command).last().endsWith("CH=2&LEN=1&REQ=6S2"));
}

TEST_F(PellamClient, SilenceRuleNeedsSelectedChannels)
{
    LogIn();
    // Eleven seconds without a byte would matter only with channels selected. The check that
    // follows also counts as the watchdog's look at this moment, which is why the next one, at the
    // same clock value, does nothing.
    clock += 11000;
    client.OnReceiveByteCheck();
    EXPECT_TRUE(client.IsLiveConnected()) << "nothing selected yet";
    client.RequestLiveVideo(0, 1);
    client.OnReceiveByteCheck();
    EXPECT_TRUE(client.IsLiveConnected()) << "the watchdog looks once every 5 s";
    // Just past the 5 s between two looks. The silence is now 16,001 ms with a channel selected,
    // so the connection is dropped, through the event loop.
    clock += 5001;
    client.OnReceiveByteCheck();
    QCoreApplication::processEvents();
    EXPECT_FALSE(client.IsLiveConnected());
    EXPECT_EQ(liveDisconnects, 1);
}

namespace {
// One 32-byte entry of the record list, with start and end as big-endian seconds since 1970. The
// lists in these tests begin with Entry(0, 0), which adds no day.
QByteArray Entry(qint64 start, qint64 end)
{
    return PellamTest::Be32(quint32(start)) + PellamTest::Be32(quint32(end)) + QByteArray(4, '\0')
           + PellamTest::Be32(0xF) + QByteArray(16, '\0');
}
// Without a time of day this gives midnight, the form used to name a whole day.
TIMESTRUCT Day(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    TIMESTRUCT t;
    t.wYear = quint16(y);
    t.btMonth = quint8(m);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    t.btSecond = quint8(s);
    return t;
}
} // namespace

TEST_F(PellamClient, SearchPlaysFromTheLastDayAndTransportFollowsThePlayState)
{
    // Built in UTC so that the expected STARTTIME texts do not depend on the time zone of the
    // machine.
    const qint64 t = QDateTime(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
    const DEVICEINFO d = TestDevice(3, 4, 7000, "ADMIN", "pw");
    // A search first asks for the record list. The picture stream is opened only once the list has
    // arrived.
    client.ConnectToServerVod(&d, {}, {}, false);
    ASSERT_EQ(SentOn(C::Command).size(), 1);
    EXPECT_TRUE(SentOn(C::Command).first().startsWith("GET /cgi-bin/webapp.cgi?MODE=7 "));
    // Two days with a minute of records each. The stream must start at midnight of the later day,
    // not at its first record at 10:00.
    client.ReceiveRecordListForTest("HTTP/1.1 200 OK\r\n\r\n" + Entry(0, 0) + Entry(t - 86400, t - 86340) + Entry(t, t + 60));
    ASSERT_EQ(SentOn(C::VodVideo).size(), 1);
    EXPECT_TRUE(SentOn(C::VodVideo).first().contains("MODE=2&STARTTIME=260307000000&"));
    ASSERT_EQ(client.GetVodRecDates()->size(), 2);

    int vodNotes = 0;
    QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, [&] { ++vodNotes; });
    // The search window answers the login with its first command: it goes to the stream the login opened.
    QByteArray fromLogin;
    // The slot runs inside the Feed call below, while the login is still being handled. CID=9 in
    // its command shows that the new stream id is in place before the signal goes out. It is
    // disconnected afterwards because a second login follows later in the test.
    const QMetaObject::Connection answer = QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, [&] {
        client.RequestVodPlayControl(6);
        fromLogin = SentOn(C::Command).last();
    });
    Feed(C::VodVideo, Login(9, 4));
    QObject::disconnect(answer);
    EXPECT_TRUE(fromLogin.contains("MODE=5&CID=9&OP=8&")) << fromLogin.toStdString();
    EXPECT_TRUE(SentOn(C::VodAudio).value(0).contains("MODE=3&") && SentOn(C::VodAudio).value(0).contains("CID=109 "));
    Frame f;
    Feed(C::VodVideo, Record(9, 0x0B, Media(f)));
    EXPECT_EQ(vodNotes, 0) << "no day with records filled yet";
    // Fills the day's table. Until this has happened, arriving pictures are not announced.
    ASSERT_TRUE(client.GetVodRecHours(Day(2026, 3, 7)));
    Feed(C::VodVideo, Record(9, 0x0B, Media(f)));
    EXPECT_EQ(vodNotes, 1);

    // Transport: the device code depends on the play state the frames report.
    auto lastReq = [&] { return SentOn(C::Command).last().split(' ').at(1).split('=').last(); };
    const qsizetype before = SentOn(C::Command).size();
    client.RequestVodPlayControl(2);
    EXPECT_EQ(SentOn(C::Command).size(), before) << "value 2 sends nothing";
    // Gives the same code 4 as play does in the table below, where fast forward in play state 6
    // gives 3.
    client.RequestVodPlayControl(7);
    EXPECT_EQ(lastReq(), "4") << "fast forward from pause plays";
    // A jump in time opens the picture stream anew, so the device has to log in again before more
    // frames are fed.
    client.RequestVodPlayTime(Day(2026, 3, 7, 10, 0, 30));
    EXPECT_TRUE(SentOn(C::VodVideo).last().contains("STARTTIME=260307100030&"));
    EXPECT_EQ(client.PlayStateForTest(), 6);
    const struct { int command; const char *req; } table[] = {{1, "5"}, {3, "8"}, {4, "6"}, {5, "6"}, {6, "4"},
                                                              {7, "3"}, {8, "7"}};
    for (const auto &c : table) {
        client.RequestVodPlayControl(c.command);
        EXPECT_EQ(lastReq(), c.req) << c.command;
    }

    // A paused device sends one picture; reading resumes with play.
    Feed(C::VodVideo, Login(9, 4));
    // Play index 0 reads back as play mode 1, the pause, and index 1 as mode 6, play.
    f.playIndex = 0;
    Feed(C::VodVideo, Record(9, 0x0B, Media(f)));
    STREAM_FRAME_HEADER h;
    ASSERT_TRUE(client.ReadVodVideoFrame(0, &h));
    EXPECT_EQ(h.btPlayMode, 1);
    f.playIndex = 1;
    Feed(C::VodVideo, Record(9, 0x0B, Media(f)));
    EXPECT_FALSE(client.ReadVodVideoFrame(0, &h));
    // No frame is fed after this: the picture read next is the one held back during the pause.
    client.RequestVodPlayControl(6);
    ASSERT_TRUE(client.ReadVodVideoFrame(0, &h));
    EXPECT_EQ(h.btPlayMode, 6);
    EXPECT_EQ(h.dwFrameKind, 11u);

    client.OnVodVideoDisconnected();
    EXPECT_EQ(events, QStringList({"vod-disconnected"})) << "a search stream closed by the device is reported";
}

TEST_F(PellamClient, BackupEndingEarlyIsReportedIncomplete)
{
    const qint64 t = QDateTime(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        errors.clear();
        events.clear();
        const DEVICEINFO d = TestDevice(3, 4, 7000, "ADMIN", "pw");
        client.ConnectToServerVod(&d, Day(2026, 3, 7, 10), Day(2026, 3, 7, 10, 0, 10), true);
        client.ReceiveRecordListForTest("HTTP/1.1 200 OK\r\n\r\n" + Entry(0, 0) + Entry(t, t + 60));
        int notes = 0;
        auto note = QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, [&] { ++notes; });
        Frame f;
        // Lies inside the range, so only the backup not having started keeps this picture from
        // being announced.
        f.ms = t * 1000;
        Feed(C::VodVideo, Login(9, 4) + Record(9, 0x0B, Media(f)));
        EXPECT_EQ(notes, 0) << "nothing before the backup itself starts";
        // Opens a new picture stream for the range, which is why a second login follows.
        client.RequestVodBackup(Day(2026, 3, 7, 10), Day(2026, 3, 7, 10, 0, 10), 0x1, false);
        // The recorder leaves the end out: the second after the range's last one is asked for.
        EXPECT_TRUE(SentOn(C::VodVideo).last().contains("STARTTIME=260307100000&ENDTIME=260307100011&"));
        Feed(C::VodVideo, Login(9, 4));
        // Incomplete: the range's last second is missing.
        f.ms = (t + (complete ? 10 : 9)) * 1000 + 900;
        Feed(C::VodVideo, Record(9, 0x0B, Media(f)));
        EXPECT_EQ(notes, 1);
        STREAM_FRAME_HEADER h;
        ASSERT_TRUE(client.ReadVodVideoFrame(0, &h));
        EXPECT_EQ(h.dwFrameKind, 12u);
        // No sound was asked for, so the end of the pictures is the end of the backup.
        client.OnVodVideoDisconnected();
        EXPECT_EQ(errors, complete ? QStringList() : QStringList({"Backup incomplete"}));
        EXPECT_EQ(events, QStringList({"vod-disconnected"}));
        // The slot refers to notes, which ends with this round; left connected, it would write to
        // a dead variable in the next.
        QObject::disconnect(note);
    }
}

// A backup's sound comes on a connection of its own and may end before or after the pictures' connection. The
// backup ends once both have ended, with all the sound that came before; a sound connection that stays open ends
// it after a silence, or a while after the pictures when its sound never stops; Cancel ends it at once. A range
// cut short by the recorder is told so at that end, after the sound, not at the pictures' end; so is a range whose
// sound stops short of its end, however the sound's connection ended (a recorder lost while sending it, a sound
// slower than the wait). A sound connection that carries nothing (cameras without microphones) leaves the range
// complete with its pictures, whether it closes before them, after them or not at all.
TEST_F(PellamClient, BackupEndsWhenBothConnectionsHaveEnded)
{
    const qint64 t = QDateTime(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC).toSecsSinceEpoch();
    enum class Way { PicturesFirst, SoundFirst, SoundFallsSilent, SoundNeverStops, CancelWhileWaiting, CutShort };
    struct Row
    {
        Way way;
        int soundUntil; // the second of the range the sound reaches; the range's last is 10; -1: no sound at all
    };
    // The cancel row has only full sound, as a cancelled backup is not judged and its count below
    // is fixed at 11, the seconds 0 to 10.
    const Row rows[] = {{Way::PicturesFirst, 10},    {Way::SoundFirst, 10},         {Way::SoundFallsSilent, 10},
                        {Way::SoundNeverStops, 10},  {Way::CancelWhileWaiting, 10}, {Way::CutShort, 10},
                        {Way::PicturesFirst, 6},     {Way::SoundFirst, 6},          {Way::SoundFallsSilent, 6},
                        {Way::SoundNeverStops, 6},   {Way::PicturesFirst, -1},    {Way::SoundFirst, -1},
                        {Way::SoundFallsSilent, -1}, {Way::CutShort, -1}};
    for (const auto &[way, soundUntil] : rows) {
        SCOPED_TRACE(testing::Message() << int(way) << " sound until " << soundUntil);
        errors.clear();
        events.clear();
        sent.clear();
        const DEVICEINFO d = TestDevice(3, 4, 7000, "ADMIN", "pw");
        client.ConnectToServerVod(&d, Day(2026, 3, 7, 10), Day(2026, 3, 7, 10, 0, 10), true);
        client.ReceiveRecordListForTest("HTTP/1.1 200 OK\r\n\r\n" + Entry(0, 0) + Entry(t, t + 60));
        Feed(C::VodVideo, Login(9, 4));
        client.RequestVodBackup(Day(2026, 3, 7, 10), Day(2026, 3, 7, 10, 0, 10), 0x1, true);
        Feed(C::VodVideo, Login(9, 4));
        ASSERT_EQ(SentOn(C::VodAudio).size(), 1) << "the backup's sound is asked for";
        // The sound connection's login, with the picture stream's id plus 100.
        Feed(C::VodAudio, Record(109, 0x14, QByteArray(8, '\0')));
        int soundNotes = 0;
        const auto note = QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyAudio, [&] { ++soundNotes; });
        Frame picture;
        // At 4.9 s the pictures miss the end of the range; at 10.9 s they reach it.
        picture.ms = (t + (way == Way::CutShort ? 4 : 10)) * 1000 + 900;
        Feed(C::VodVideo, Record(9, 0x0B, Media(picture)));
        Frame sound;
        sound.type = 3;
        sound.stream = QByteArray(120, '\x55');
        auto soundAt = [&](int second) {
            sound.ms = (t + second) * 1000;
            Feed(C::VodAudio, Record(109, 0x03, Media(sound)));
        };

        // Either half can make the range incomplete. Sound up to second 6 does so even with all
        // pictures there, while -1 does not, since a connection without sound says nothing about
        // the range.
        const bool incomplete = way == Way::CutShort || (soundUntil >= 0 && soundUntil < 10);
        // Here the pictures' end closes the backup without a wait, so this way checks its results
        // itself and skips the common ending. With -1 the loop does not run and the sound count
        // stays 0.
        if (way == Way::SoundFirst) {
            for (int s = 0; s <= soundUntil; ++s)
                soundAt(s);
            client.OnVodAudioDisconnected();
            EXPECT_TRUE(events.isEmpty()) << "the pictures are still coming";
            client.OnVodVideoDisconnected();
            EXPECT_FALSE(client.WaitsForSoundForTest());
            EXPECT_EQ(events, QStringList({"vod-disconnected"}));
            EXPECT_EQ(soundNotes, soundUntil + 1);
            EXPECT_EQ(errors, incomplete ? QStringList({"Backup incomplete"}) : QStringList());
            QObject::disconnect(note);
            continue;
        }

        // One piece of sound comes before the pictures end and the rest after, so both sides of
        // that moment are covered.
        if (soundUntil >= 0)
            soundAt(0);
        client.OnVodVideoDisconnected();
        EXPECT_TRUE(client.WaitsForSoundForTest());
        EXPECT_TRUE(events.isEmpty()) << "reported while the sound was still on its way";
        EXPECT_TRUE(errors.isEmpty()) << "judged before the sound was taken";
        // The rest of the range's sound comes after the pictures' end and reaches the window.
        for (int s = 1; s <= soundUntil; ++s)
            soundAt(s);
        EXPECT_EQ(soundNotes, soundUntil + 1);

        switch (way) {
        case Way::PicturesFirst:
        case Way::CutShort:
            client.OnVodAudioDisconnected();
            break;
        case Way::SoundFallsSilent:
            // The clock has stood still since the last sound, so this is 1 ms short of the limit,
            // and the 2 ms added next go 1 ms past it.
            clock += C::kSoundSilenceMs - 1;
            client.SoundWaitTimeoutForTest();
            EXPECT_TRUE(events.isEmpty()) << "not silent long enough";
            clock += 2;
            client.SoundWaitTimeoutForTest();
            break;
        case Way::SoundNeverStops:
            // Sound in every step keeps the silence rule from ending the wait, so only the overall
            // limit can. With a limit of whole seconds the loop stops 1,000 ms before it and the
            // last step reaches it exactly. The same second is repeated, so the sound gets no
            // further in the range.
            for (qint64 waited = 0; waited < C::kSoundWaitMs - 1000; waited += 1000) {
                clock += 1000;
                soundAt(soundUntil);
                client.SoundWaitTimeoutForTest();
                ASSERT_TRUE(events.isEmpty()) << "ended " << waited << " ms after the pictures";
            }
            clock += 1000;
            client.SoundWaitTimeoutForTest();
            break;
        case Way::CancelWhileWaiting:
            // Ends the backup inside the call. Sound, the sound connection's end and the timeout
            // that come later must add neither a note nor a second event.
            client.DisconnectToServerVod();
            EXPECT_EQ(events, QStringList({"vod-disconnected"}));
            soundAt(10);
            client.OnVodAudioDisconnected();
            client.SoundWaitTimeoutForTest();
            EXPECT_EQ(soundNotes, 11) << "sound after Cancel";
            break;
        // Already left the loop above; it is named here so that the switch covers every way.
        case Way::SoundFirst:
            break;
        }
        EXPECT_FALSE(client.WaitsForSoundForTest());
        EXPECT_EQ(events, QStringList({"vod-disconnected"}));
        EXPECT_EQ(errors, incomplete ? QStringList({"Backup incomplete"}) : QStringList());
        QObject::disconnect(note);
    }
}
