// The Velmar client against the recorder simulator on 127.0.0.1: login, live media, events, PTZ,
// keep-alive and the simulator's faults.
#include "client/net/TextField.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>

namespace {

// The id 7 set here is what the login signal must hand back. Only the live port is filled in, and
// the playback tests pass the same structure to ConnectToServerVod.
DEVICEINFO device(quint16 port, const char* user, const char* password)
{
    DEVICEINFO d;
    d.wDeviceID = 7;
    d.btModel = 8;
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
    d.wLivePort = port;
    TextField::Set(d.szUser, sizeof d.szUser, QString::fromUtf8(user));
    TextField::Set(d.szPassword, sizeof d.szPassword, QString::fromUtf8(password));
    return d;
}

// What the client tells its window.
// It owns the client so that the client, and with it the worker thread that calls the frame
// handlers, is gone before the handlers' state.
struct Window {
    // Members are initialised in the order they are declared, so `owned` must stay above `client`,
    // which binds to the object it holds.
    Window() : owned(std::make_unique<QClientSocketVelmar>()), client(*owned)
    {
        QClientSocketVelmar& c = client;
        QObject::connect(&c, &QClientSocket::sig_LiveConnectedEvent, &c, [this](unsigned short) { connected = true; });
        // The header arrives by pointer and is copied here. This connection has the default type
        // and names the client as its context, so the handler runs in the client's own thread, and
        // the plain fields it sets need no lock.
        QObject::connect(&c, &QClientSocket::sig_LiveLogInInfoEvent, &c,
                         [this](unsigned short id, const SYSTEMINFO_HEADER* h) { loginId = id; info = *h; loggedIn = true; });
        // Both texts are kept because they tell two causes apart: a refused login leaves the
        // socket text empty and fills only the client text. The count lets a wait end on a failure
        // as well as on a login.
        QObject::connect(&c, &QClientSocket::sig_LiveSocketErrorEvent, &c,
                         [this](unsigned short, QString s, QString e) { socketError = s; clientError = e; ++errors; });
        QObject::connect(&c, &QClientSocket::sig_LiveDisconnectedEvent, &c, [this](unsigned short) { disconnected = true; });
        QObject::connect(&c, &QClientSocket::sig_LiveReceiveNotifyMotion, &c,
                         [this](unsigned short, MOTION_STATUS_HEADER h) { motion.push_back(h.dwChannelMask); });
        QObject::connect(&c, &QClientSocket::sig_LiveReceiveNotifyAlarm, &c,
                         [this](unsigned short, ALARM_STATUS_HEADER h) { alarm.push_back(h.dwChannelMask); });
        QObject::connect(&c, &QClientSocket::sig_LiveReceiveNotifyVideoloss, &c,
                         [this](unsigned short, VIDEOLOSS_STATUS_HEADER h) { videoLoss.push_back(h.dwChannelMask); });
        // The frame notifications come from the client's worker thread and are read there.
        QObject::connect(&c, &QClientSocket::sig_LiveReceiveNotifyVideo, &c, [this](unsigned short) {
            // A notification does not guarantee a picture: with sound asked for, the read returns
            // null while sound is waiting. Such a call must not be counted. The lock is taken only
            // after the read, so the client is never called with it held.
            STREAM_FRAME_HEADER h;
            if (!client.ReadLiveVideoFrame(0, &h))
                return;
            std::lock_guard lock(mutex);
            // The channel number comes from the stream and indexes arrays of 16, so a higher
            // number is left out of the counts.
            if (h.btChannel < videoFrames.size()) {
                // The old count is tested before it goes up, so only the first picture of a
                // channel leaves its header in firstVideo.
                if (videoFrames[h.btChannel]++ == 0)
                    firstVideo[h.btChannel] = h;
                // Index 0 marks a key frame; the pictures that depend on it carry higher numbers.
                if (h.wFrameIndex == 0)
                    ++keyFrames[h.btChannel];
            }
        }, Qt::DirectConnection);
        QObject::connect(&c, &QClientSocket::sig_LiveReceiveNotifyAudio, &c, [this](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadLiveAudioFrame(0, &h)) {
                std::lock_guard lock(mutex);
                lastAudio = h;
                ++audioFrames;
            }
        }, Qt::DirectConnection);
        // Started last, once the handlers are connected, so that no early notification goes
        // unheard.
        c.StartWorker();
    }

    // Takes the mutex itself, and std::mutex is not recursive: a caller that already holds it
    // would hang here. Code under the lock reads the arrays directly.
    int videoCount(int channel)
    {
        std::lock_guard lock(mutex);
        return videoFrames[std::size_t(channel)];
    }

    int keyFrameCount(int channel)
    {
        std::lock_guard lock(mutex);
        return keyFrames[std::size_t(channel)];
    }

    // Left to itself, `owned` would be destroyed last, because it is declared first, and the
    // worker could still call the handlers after the mutex and the arrays were gone. Resetting it
    // here ends the client while those members exist; `client` must not be used after this.
    ~Window() { owned.reset(); }

    std::unique_ptr<QClientSocketVelmar> owned;
    QClientSocketVelmar& client;
    bool connected = false, loggedIn = false, disconnected = false;
    unsigned short loginId = 0;
    SYSTEMINFO_HEADER info;
    QString socketError, clientError;
    int errors = 0;
    // One channel mask per event, in order of arrival, so a test can check how many events came as
    // well as what the last one said.
    std::vector<quint32> motion, alarm, videoLoss;

    // Guards the members declared below it, which the frame handlers write from the worker thread
    // while the test reads them.
    std::mutex mutex;
    std::array<int, 16> videoFrames {};
    std::array<int, 16> keyFrames {};
    // An entry means something only where videoFrames has a count above zero for that channel.
    std::array<STREAM_FRAME_HEADER, 16> firstVideo {};
    STREAM_FRAME_HEADER lastAudio;
    int audioFrames = 0;
};

// `sim` is declared before `window`, so on teardown the client goes first and the simulator stops
// after it. Tests that need several recorders make their own pair inside a loop instead of using
// these.
class VelmarLive : public testing::Test
{
protected:
    void SetUp() override { TestLoop::ensureApp(); }

    // True means only that the recorder gave an answer, which may be a refusal, so callers check
    // loggedIn as well. The simulator is always started with "secret1", and `password` is merely
    // what the client offers. A simulator that does not start, or a wait that runs out, gives
    // false.
    bool login(const QStringList& simArgs, const char* password = "secret1", const char* user = "admin")
    {
        if (!sim.start(simArgs, "secret1"))
            return false;
        const DEVICEINFO d = device(sim.port(), user, password);
        client.ConnectToServerLive(&d);
        return TestLoop::waitFor([&] { return window.loggedIn || window.errors > 0; });
    }

    RecSimProcess sim;
    Window window;
    QClientSocketVelmar& client = window.client;
};

}

TEST_F(VelmarLive, LogsInAndStreamsEveryRequestedChannel)
{
    ASSERT_TRUE(login({"--channels", "4", "--fps", "15", "--size", "352x240", "--motion-period", "0.3"}));
    ASSERT_TRUE(window.loggedIn) << window.clientError.toStdString();
    EXPECT_TRUE(window.connected);
    EXPECT_EQ(window.loginId, 7);
    EXPECT_TRUE(client.IsLiveConnected());
    EXPECT_EQ(window.info.btCameraCount, 4);
    EXPECT_EQ(window.info.btAudioCount, 4);
    EXPECT_EQ(window.info.dwFirmwareVersion, 0x04000001u);
    EXPECT_EQ(window.info.dwUserRights, 0x7C0u);
    EXPECT_EQ(window.info.dwCameraMask, 0x0Fu);
    EXPECT_EQ(TextField::Get(window.info.astCamera[3].szTitle, 64), QStringLiteral("CAM 04"));
    EXPECT_EQ(window.info.astCamera[3].btPTZ, 1);

    client.RequestLiveVideo(0, 0x0F);
    // Bit n stands for channel n, counted from zero: 0x02 asks for sound from channel 1 alone,
    // which is the channel expected in lastAudio below.
    client.RequestLiveAudio(0x02);
    ASSERT_TRUE(TestLoop::waitFor([&] {
        // A reader that falls behind skips to the newest frame, so under load the first frame read may not be the
        // stream's first key frame; every channel must still deliver key frames.
        for (int c = 0; c < 4; ++c)
            if (window.videoCount(c) < 10 || window.keyFrameCount(c) == 0)
                return false;
        // Locked only after the loop, since videoCount and keyFrameCount take the same mutex.
        std::lock_guard lock(window.mutex);
        return window.audioFrames >= 10;
    })) << "frames per channel: " << window.videoCount(0) << " " << window.videoCount(1) << " "
        << window.videoCount(2) << " " << window.videoCount(3);

    // Pictures keep arriving while the results are checked, so the lock is held to the end of the
    // test. That is why videoFrames is read directly below and not through videoCount.
    std::lock_guard lock(window.mutex);
    for (int c = 0; c < 4; ++c) {
        const STREAM_FRAME_HEADER& h = window.firstVideo[std::size_t(c)];
        EXPECT_EQ(h.dwFrameKind, 10u);
        EXPECT_EQ(h.btChannel, c);
        EXPECT_EQ(h.wWidth, 352);
        EXPECT_EQ(h.wHeight, 240);
        EXPECT_EQ(h.btVideoCodec, 2);
        // Both ends run on the same machine and share its clock; the 30 seconds leave room for a
        // slow start.
        EXPECT_NEAR(double(h.dwSeconds), double(QDateTime::currentSecsSinceEpoch()), 30.0);
    }
    EXPECT_EQ(window.videoFrames[4], 0);
    EXPECT_EQ(window.lastAudio.dwFrameKind, 20u);
    EXPECT_EQ(window.lastAudio.btChannel, 1);
    EXPECT_EQ(window.lastAudio.btAudioType, 3);
    EXPECT_EQ(window.lastAudio.wBlockSize, 320);
    // A set bit means no picture. With four cameras bits 0 to 3 are clear and the 28 channels
    // above them are reported as lost. Comparing the whole list also demands that the event came
    // exactly once.
    EXPECT_EQ(window.videoLoss, std::vector<quint32> {0xFFFFFFF0u});
    // There is no wait of its own here: a motion event must have come while the frames above were
    // awaited.
    EXPECT_FALSE(window.motion.empty());
}

TEST_F(VelmarLive, RefusedLoginsSayWhy)
{
    struct Case {
        const char* user;
        const char* password;
        QStringList simArgs;
        const char* text;
    };
    // The third case offers the right name and password, so only the limit of zero clients can
    // cause its refusal.
    const Case cases[] = {
        {"admin", "wrong", {}, "Password miss"},
        {"nobody", "secret1", {}, "Unknown User"},
        {"admin", "secret1", {"--max-clients", "0"}, "Client limit"},
    };
    // The simulator and the window are new for each case and hide the fixture's members of the
    // same names, so errors and texts from one case can't satisfy the wait of the next.
    for (const Case& c : cases) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start(c.simArgs, "secret1"));
        Window window;
        QClientSocketVelmar& client = window.client;
        const DEVICEINFO d = device(sim.port(), c.user, c.password);
        client.ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window.errors > 0; })) << c.text;
        // The TCP connection itself worked, so the refusal must show up as a client error and not
        // as a socket error.
        EXPECT_TRUE(window.socketError.isEmpty());
        EXPECT_EQ(window.clientError, QString::fromUtf8(c.text));
        EXPECT_EQ(client.GetLiveErrorString(), QString::fromUtf8(c.text));
        EXPECT_FALSE(window.loggedIn);
        EXPECT_TRUE(client.IsLiveConnected()) << "the owner decides when to close";
    }
}

TEST_F(VelmarLive, FaultsEndTheConnectionCleanly)
{
    struct Case {
        const char* fault;
        bool clientError;
    };
    // Garbage and an oversized frame are for the client to detect, and it must name the reason.
    // With "drop" the connection simply ends, so no error text is demanded.
    for (const Case& c : {Case {"garbage@0.3", true}, Case {"oversize@0.3", true}, Case {"drop@0.3", false}}) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--fps", "10", "--size", "176x144", "--fault", c.fault}, "secret1"));
        Window window;
        QClientSocketVelmar& client = window.client;
        const DEVICEINFO d = device(sim.port(), "admin", "secret1");
        client.ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window.loggedIn; })) << c.fault;
        client.RequestLiveVideo(0, 0x3);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window.disconnected; })) << c.fault;
        EXPECT_FALSE(client.IsLiveConnected());
        if (c.clientError) {
            EXPECT_EQ(window.clientError, QStringLiteral("Invalid data from the device")) << c.fault;
        }
        // Pictures were asked for before the fault struck, so some may still have been stored when
        // the connection ended; the read must not return them.
        STREAM_FRAME_HEADER h;
        EXPECT_EQ(client.ReadLiveVideoFrame(0, &h), nullptr) << "nothing is handed out after the end";
    }
}

TEST_F(VelmarLive, KeepAlivePtzAlarmAndSetupReachTheRecorder)
{
    ASSERT_TRUE(login({"--verbose", "--motion-period", "0", "--fps", "5", "--size", "176x144"}));
    ASSERT_TRUE(window.loggedIn);
    client.RequestPTZControl(1, 2, 5, 10, 0);
    client.RequestPTZControl(1, 2, 5, 10, 0); // repeat: not sent
    // The first argument is the command and the second the channel. Command 1 reaches the recorder
    // as group 1 code 1, while 33 arrives as group 0 code 0 speed 0.
    client.RequestPTZControl(33, 2, 5, 10, 0);
    client.RequestAlarmOut(1, true);
    client.RequestSetupInfo();
    bool talkOpen = false, talkClosed = false;
    QObject::connect(&client, &QClientSocket::sig_LiveTwoWayAudioConnectedEvent, &client,
                     [&](unsigned short) { talkOpen = true; });
    QObject::connect(&client, &QClientSocket::sig_LiveTwoWayAudioDisconnectedEvent, &client,
                     [&](unsigned short) { talkClosed = true; });
    client.RequestLiveTwoWayAudioConnect();
    ASSERT_TRUE(TestLoop::waitFor([&] { return talkOpen; }));
    // 160 samples of two bytes make the 320-byte block looked for in the log.
    const short samples[160] = {};
    client.SendLiveTwoWayAudioSendData(samples, sizeof samples);
    client.RequestLiveTwoWayAudioDisconnect();
    EXPECT_TRUE(talkClosed) << "closing is reported at once, without an answer";
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window.alarm.empty(); }));
    EXPECT_EQ(window.alarm.back(), 0x2u);
    // The names come with the answer to RequestSetupInfo. Only the first is waited for; the second
    // is read at once, so both must arrive together.
    ASSERT_TRUE(TestLoop::waitFor([&] { return client.UserName(0) == "admin"; }));
    EXPECT_EQ(client.UserName(1), QByteArray("user1"));

    // The clock jumps 25 s ahead: the next check sends a keep-alive.
    const qint64 base = QDateTime::currentMSecsSinceEpoch();
    // The replaced clock stands still. The last request lies at least 25 s back, over the 20 s
    // limit, so a keep-alive is due; once it is sent, no further time passes and a second never
    // falls due. The count of one below rests on this.
    client.SetClockForTest([base] { return base + 25000; });
    QString log;
    ASSERT_TRUE(TestLoop::waitFor([&] {
        // The log is gathered piece by piece, and the counts below hold only if errors() returns
        // just what is new since the last call.
        log += sim.errors();
        return log.contains("keep-alive");
    }, 4000));
    EXPECT_EQ(log.count("keep-alive"), 1);
    EXPECT_TRUE(log.contains("PTZ channel 2 group 1 code 1 speed 2 sequence 1")) << log.toStdString();
    // Sequence 2 follows 1 directly, so the suppressed repeat did not use up a number.
    EXPECT_TRUE(log.contains("PTZ channel 2 group 0 code 0 speed 0 sequence 2")) << log.toStdString();
    EXPECT_EQ(log.count("PTZ channel"), 2);
    EXPECT_TRUE(log.contains("alarm output 1 on"));
    EXPECT_TRUE(log.contains("talk-back block of 320 bytes")) << log.toStdString();
}

TEST_F(VelmarLive, PlaybackConnectionLogsInWithThePlaybackPermission)
{
    ASSERT_TRUE(sim.start({"--channels", "2", "--motion-period", "0"}, "secret1"));
    bool vodLoggedIn = false, vodDisconnected = false;
    SYSTEMINFO_HEADER info;
    // Window listens only to the live signals, so playback needs handlers of its own.
    QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                     [&](unsigned short, const SYSTEMINFO_HEADER* h) { info = *h; vodLoggedIn = true; });
    QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, &client,
                     [&](unsigned short) { vodDisconnected = true; });
    const DEVICEINFO d = device(sim.port(), "admin", "secret1");
    client.ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, false);
    // Firmware 1.0.0.4 is above 1.0.0.3: the login signal waits for the playback permission.
    ASSERT_TRUE(TestLoop::waitFor([&] { return vodLoggedIn; }));
    EXPECT_EQ(info.btCameraCount, 2);
    EXPECT_TRUE(client.IsVodConnected());
    // Live and playback are separate connections, and opening one must not make the other count as
    // connected.
    EXPECT_FALSE(client.IsLiveConnected());
    client.DisconnectToServerVod();
    ASSERT_TRUE(TestLoop::waitFor([&] { return vodDisconnected; }));
    EXPECT_FALSE(client.IsVodConnected());
}

// A search client against the simulator's recordings: the recorded days, the minutes of one of them, and
// playback from a chosen time with pictures of that time, confirmed by the recorder's answering frames.
TEST_F(VelmarLive, SearchListsDaysAndMinutesAndPlays)
{
    // Thirty hours are enough at any time of day: yesterday 23:00 is at most 25 hours ago, so the
    // minutes checked below are always within the recordings.
    ASSERT_TRUE(sim.start({"--channels", "2", "--fps", "10", "--size", "176x144", "--recorded-hours", "30",
                           "--motion-period", "0"},
                          "secret1"));
    bool loggedIn = false, dates = false, hours = false;
    // Atomic because the video handler is connected directly and runs in the thread that emits the
    // signal, while the test polls these values from its own.
    std::atomic<int> played {0};
    std::atomic<quint32> firstSecond {0};
    QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                     [&](unsigned short, const SYSTEMINFO_HEADER*) { loggedIn = true; });
    QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyRecDates, &client, [&](unsigned short) { dates = true; });
    QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyRecHours, &client,
                     [&](unsigned short, int, int, int) { hours = true; });
    QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        if (client.ReadVodVideoFrame(0, &h)) {
            if (played++ == 0)
                firstSecond = h.dwSeconds;
        }
    }, Qt::DirectConnection);
    const DEVICEINFO d = device(sim.port(), "admin", "secret1");
    client.ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, false);
    ASSERT_TRUE(TestLoop::waitFor([&] { return loggedIn; }));

    client.RequestVodRecDates();
    ASSERT_TRUE(TestLoop::waitFor([&] { return dates; }));
    // Copied out of the client, so the days used below don't depend on what it does with its list
    // later.
    const TIMESTRUCT_LIST days = *client.GetVodRecDates();
    // The count varies with the hour: at 12:00 UTC thirty hours reach back to 06:00 yesterday, two
    // days in all, but at 03:00 they reach 21:00 of the day before that, which makes three.
    // Yesterday is therefore taken as the last but one entry and not as the first.
    ASSERT_GE(days.size(), 2) << "30 hours reach into the day before";
    const TIMESTRUCT today = days.last();
    EXPECT_EQ(QDate(today.wYear, today.btMonth, today.btDay), QDateTime::currentDateTimeUtc().date());

    const TIMESTRUCT yesterday = days.at(days.size() - 2);
    client.RequestVodRecHours(yesterday);
    ASSERT_TRUE(TestLoop::waitFor([&] { return hours; }));
    const RECORD_TABLE* table = client.GetVodRecHours(yesterday);
    // Index takes a channel counted from zero, then hour and minute. The table holds 0 for nothing
    // recorded, 1 for a plain recording, 2 for motion and 3 for an alarm.
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(1, 23, 5)], 2) << "motion minutes";
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(0, 23, 30)], 3) << "alarm minute";
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(0, 23, 45)], 1);
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(2, 23, 45)], 0) << "no third camera";

    TIMESTRUCT at = yesterday;
    at.btHour = 23;
    at.btMinute = 30;
    client.RequestVodChannel(true, 0x3);
    client.RequestVodPlayTime(at);
    ASSERT_TRUE(TestLoop::waitFor([&] { return played >= 10; }));
    EXPECT_EQ(client.VodPlayMode(), 6) << "confirmed by the answering frames";
    const QDateTime wanted(QDate(at.wYear, at.btMonth, at.btDay), QTime(23, 30), QTimeZone::utc());
    // Exact to the second: playback must begin with the picture of 23:30:00 and not with an
    // earlier one. `firstSecond` is set before the second frame is counted, so it is valid once
    // ten have been.
    EXPECT_EQ(firstSecond.load(), quint32(wanted.toSecsSinceEpoch()));
    client.RequestVodPlayControl(1);
    // This mode is checked without a wait, so the call itself must set it; mode 6 above was
    // checked only after frames had come.
    EXPECT_EQ(client.VodPlayMode(), 1);
    client.DisconnectToServerVod();
}

TEST_F(VelmarLive, DeviceLogArrivesInPagesWithUserNames)
{
    // Pages of 16 split the 45 entries into 16, 16 and 13, so the last page is a partly filled
    // one.
    ASSERT_TRUE(login({"--channels", "4", "--log-page", "16"}));
    ASSERT_TRUE(window.loggedIn);
    struct Batch {
        int count;
        bool end;
        std::vector<LOG_DATA> entries;
    };
    std::vector<Batch> batches;
    QObject::connect(&client, &QClientSocket::sig_ReceivedLogData, &client,
                     [&](unsigned short, int n, const LOG_DATA* e, bool end) {
                         // The entries are copied during the signal, since the pointer is not kept
                         // beyond it. A page without entries may come with a null pointer and
                         // becomes an empty list.
                         batches.push_back({n, end, e ? std::vector<LOG_DATA>(e, e + n) : std::vector<LOG_DATA> {}});
                     });
    // Asked for ahead of the log because the setup data brings the user names, and the texts
    // checked below contain one.
    client.RequestSetupInfo();
    const QDate today = QDateTime::currentDateTimeUtc().date();
    TIMESTRUCT from, to;
    // Year, month and day are each taken from the shifted date, so the range stays right across a
    // month or year end: four days before 3 January is 30 December of the year before.
    from.wYear = quint16(today.addDays(-4).year());
    from.btMonth = quint8(today.addDays(-4).month());
    from.btDay = quint8(today.addDays(-4).day());
    to.wYear = quint16(today.year());
    to.btMonth = quint8(today.month());
    to.btDay = quint8(today.day());
    client.RequestLogList(from, to, 15, 0);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !batches.empty() && batches.back().end; }));
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 16);
    EXPECT_EQ(batches[1].count, 16);
    EXPECT_EQ(batches[2].count, 13);
    EXPECT_FALSE(batches[0].end);
    EXPECT_FALSE(batches[1].end);
    QStringList texts;
    for (const Batch& b : batches) {
        // Starting at 1 gives each entry a predecessor, and a page with one entry or none passes
        // without a comparison. The order is checked within a page, not from one page to the next.
        for (size_t i = 1; i < b.entries.size(); ++i)
            EXPECT_GE(b.entries[i - 1].dwTime, b.entries[i].dwTime) << "each page newest first";
        for (const LOG_DATA& e : b.entries)
            texts.append(QString::fromUtf8(e.szText));
    }
    EXPECT_TRUE(texts.contains("Login( user2 )")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Network Login( user2 ) 127.0.0.3")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Firmware upgrade 1.0.0.4"));
    EXPECT_TRUE(texts.contains("Change Email Info"));
}

namespace {

// A package for 4-camera recorders: a part of kind 1 over three blocks and a small part of kind 3.
QString writePackage(const QTemporaryDir& dir, bool foreign)
{
    // The contents begin after 12 bytes and 196 entries of 16, at offset 3148. The 40100 bytes
    // added to that hold both parts, 40000 and 100.
    const int data = 12 + 196 * 16;
    QByteArray f(data + 40100, '\0');
    // A foreign package differs only in these four bytes, which stand in reverse order, so a
    // refusal can have no other cause.
    f.replace(0, 4, foreign ? QByteArray::fromHex("73707501") : QByteArray::fromHex("01737075"));
    qToLittleEndian<quint32>(1, f.data() + 12);
    const quint32 parts[2][3] = {{1, quint32(data), 40000}, {3, quint32(data + 40000), 100}};
    // Each part has a 12-byte entry of kind, offset and length, starting at byte 16. The length of
    // the second part, with p and i at 1 and 2, lands at 16 + 12 + 8 = 36. Its offset is 43148,
    // right behind the first part.
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 3; ++i)
            qToLittleEndian(parts[p][i], f.data() + 16 + 12 * p + 4 * i);
    // The name is the same on each call, so a second package replaces the first one in that
    // directory.
    const QString path = dir.filePath("fw.bin");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(f);
    return path;
}

}

TEST_F(VelmarLive, FirmwareUpgradeReportsEachStage)
{
    ASSERT_TRUE(login({"--channels", "4"}));
    ASSERT_TRUE(window.loggedIn);
    QList<int> statuses;
    QObject::connect(&client, &QClientSocket::sig_UpgradeStatus, &client,
                     [&](unsigned short, int s) { statuses.append(s); });
    QTemporaryDir dir;
    client.RequestUpgrade(writePackage(dir, true));
    client.RequestUpgrade(dir.filePath("missing.bin"));
    client.RequestUpgrade(writePackage(dir, false));
    ASSERT_TRUE(TestLoop::waitFor([&] { return statuses.size() >= 5; }));
    // The first 106 is for the foreign package and the second for the missing file; neither may
    // keep the third request from running through 5, 6 and 7.
    EXPECT_EQ(statuses, QList<int>({106, 106, 5, 6, 7})) << "the recorder checks the announced sizes";
}

TEST_F(VelmarLive, FirmwareUpgradeRefusedOrNotWritten)
{
    for (const char* outcome : {"refuse", "write-error"}) {
        RecSimProcess recorder;
        Window w;
        ASSERT_TRUE(recorder.start({"--channels", "4", "--upgrade", outcome}, "secret1"));
        const DEVICEINFO d = device(recorder.port(), "admin", "secret1");
        w.client.ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([&] { return w.loggedIn; }));
        QList<int> statuses;
        QObject::connect(&w.client, &QClientSocket::sig_UpgradeStatus, &w.client,
                         [&](unsigned short, int s) { statuses.append(s); });
        QTemporaryDir dir;
        w.client.RequestUpgrade(writePackage(dir, false));
        // Wrapped in QByteArray to compare the text and not two pointers. A refusal gives 104
        // before any stage is reported, while a write error lets 5 and 6 pass and puts 100 where 7
        // would come.
        const QList<int> expected = QByteArray(outcome) == "refuse" ? QList<int>({104}) : QList<int>({5, 6, 100});
        ASSERT_TRUE(TestLoop::waitFor([&] { return statuses.size() >= expected.size(); })) << outcome;
        EXPECT_EQ(statuses, expected) << outcome;
    }
}
