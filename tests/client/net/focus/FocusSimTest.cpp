// The Focus client against the recorder simulator on 127.0.0.1: a device log of several pages and a firmware
// upload through its stages.
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a live client against its own simulator process. The order of the members counts: the
// application object must exist before the client is built, and the client, declared after the
// simulator, is destroyed before it.
class FocusSim : public ::testing::Test
{
protected:
    // Connects the signals before the worker starts, so that a quick login cannot be missed, and
    // returns once the login has arrived. A failed ASSERT in here leaves this helper only; the
    // calling test goes on.
    void start(const QStringList& extra)
    {
        ASSERT_TRUE(sim.start(QStringList {"--profile", "focus", "--fps", "5", "--size", "176x144"} + extra, "s3cret"))
            << sim.errors().toStdString();
        QObject::connect(client.get(), &QClientSocket::sig_LiveLogInInfoEvent, client.get(),
                         [this](unsigned short, const SYSTEMINFO_HEADER*) { ++logins; });
        QObject::connect(client.get(), &QClientSocket::sig_LiveDisconnectedEvent, client.get(),
                         [this](unsigned short) { disconnected = true; });
        client->StartWorker();
        const DEVICEINFO d = TestDevice(3, 5, sim.port(), QStringLiteral("admin"), QStringLiteral("s3cret"));
        client->ConnectToServerLive(&d);
        ASSERT_TRUE(TestLoop::waitFor([this] { return logins == 1; }));
    }

    // The comma expression is there for its side effect: it runs ensureApp while the fixture is
    // being constructed, ahead of the members below.
    bool appReady = (TestLoop::ensureApp(), true);
    RecSimProcess sim;
    std::unique_ptr<QClientSocketFocus> client = std::make_unique<QClientSocketFocus>();
    int logins = 0;
    bool disconnected = false;
};

// Sets the date alone and leaves the time fields at their defaults.
TIMESTRUCT day(const QDate& d)
{
    TIMESTRUCT t;
    t.wYear = quint16(d.year());
    t.btMonth = quint8(d.month());
    t.btDay = quint8(d.day());
    return t;
}

}

// With 8 entries to a page, the 20 entries arrive as 8, 8 and 4, and the end mark comes with the
// last page alone.
TEST_F(FocusSim, DeviceLogOfThreePages)
{
    start({"--log-page", "8"});
    QList<int> counts;
    QList<bool> ends;
    QStringList texts;
    // The texts are copied while the signal is being handled, so nothing depends on how long the
    // entry array lives afterwards.
    QObject::connect(client.get(), &QClientSocket::sig_ReceivedLogData, client.get(),
                     [&](unsigned short, int n, const LOG_DATA* e, bool end) {
                         counts.append(n);
                         ends.append(end);
                         for (int i = 0; i < n; ++i)
                             texts.append(QString::fromUtf8(e[i].szText));
                     });
    const QDate today = QDate::currentDate();
    // The range ends on tomorrow's date so that entries written today fall inside it.
    TIMESTRUCT to = day(today.addDays(1));
    client->RequestLogList(day(today.addDays(-3)), to, 0b1111, 0);
    // Waits for the end mark and not for a number of pages, so that a wrong split shows up in the
    // comparison below instead of as a timeout.
    ASSERT_TRUE(TestLoop::waitFor([&] { return !ends.isEmpty() && ends.last(); }));
    EXPECT_EQ(counts, QList<int>({8, 8, 4}));
    EXPECT_EQ(ends, QList<bool>({false, false, true}));
    EXPECT_TRUE(texts.contains("End Backup:CH 1,3")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Connected from (127.0.0.1) : invalid password"));
    EXPECT_TRUE(texts.contains("Firmware upgrade : Ver 3.1.2"));
}

TEST_F(FocusSim, FirmwareUploadThroughItsStages)
{
    start({"--channels", "4"});
    QList<int> statuses;
    QObject::connect(client.get(), &QClientSocket::sig_UpgradeStatus, client.get(),
                     [&](unsigned short, int s) { statuses.append(s); });
    QTemporaryDir dir;
    QByteArray image(200000, 'f');
    // These two bytes make the image pass the check: an accepted family, and a channel count equal
    // to the 4 the simulator was started with.
    image[image.size() - 2] = char(0x25);
    image[image.size() - 5] = char(4);
    QFile file(dir.filePath("focus.fw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    // Closing flushes the buffered bytes, so the client reads a complete image from the disk.
    file.close();
    // A file that cannot be opened reports 106 and leaves the connection usable, since the real
    // upload follows on it.
    client->RequestUpgrade(dir.filePath("missing.fw"));
    client->RequestUpgrade(file.fileName());
    // The closing of the connection is what turns the finished writing into status 8, so the test
    // waits for the disconnect and not for a status.
    ASSERT_TRUE(TestLoop::waitFor([&] { return disconnected; }));
    EXPECT_EQ(statuses, QList<int>({106, 5, 6, 8}));
}

namespace {

// A playback client with its own login that records what its signals report. The tests using it
// start the simulator directly, without the fixture's start, and so leave the live client
// unconnected.
struct Vod {
    explicit Vod(quint16 port, const char* password = "s3cret")
    {
        QClientSocketFocus* c = client.get();
        QObject::connect(c, &QClientSocket::sig_VodConnectedEvent, c, [this](unsigned short) { order.append("connected"); });
        QObject::connect(c, &QClientSocket::sig_VodLogInInfoEvent, c, [this](unsigned short, const SYSTEMINFO_HEADER* h) {
            // Copies the header so that it can still be examined after the signal has returned.
            info = *h;
            order.append("login");
        });
        QObject::connect(c, &QClientSocket::sig_VodSocketErrorEvent, c,
                         [this](unsigned short, QString, QString e) { errors.append(e); });
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyRecDates, c, [this](unsigned short) { ++dates; });
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyRecHours, c,
                         [this](unsigned short, int, int, int) { ++hours; });
        client->StartWorker();
        const DEVICEINFO d = TestDevice(3, 6, port, QStringLiteral("admin"), QString::fromUtf8(password));
        client->ConnectToServerVod(&d, {}, {}, false);
    }

    std::unique_ptr<QClientSocketFocus> client = std::make_unique<QClientSocketFocus>();
    SYSTEMINFO_HEADER info;
    QStringList order, errors;
    int dates = 0, hours = 0;
};

}

TEST_F(FocusSim, PlaybackLoginDaysAndMinutes)
{
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--recorded-hours", "30"}, "s3cret"));
    Vod refused(sim.port(), "wrong");
    ASSERT_TRUE(TestLoop::waitFor([&] { return !refused.errors.isEmpty(); }));
    // The refusal must arrive on the signal of the playback side, the one that Vod listens to.
    EXPECT_EQ(refused.errors.first(), "failed login") << "on the playback signal";

    Vod vod(sim.port());
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.order.contains("login"); }));
    EXPECT_EQ(vod.order, QStringList({"connected", "login"}));
    EXPECT_EQ(vod.info.btCameraCount, 4);

    vod.client->RequestVodRecDates();
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.dates == 1; }));
    const TIMESTRUCT_LIST* list = vod.client->GetVodRecDates();
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(list->isEmpty());
    EXPECT_EQ(list->last().btDay, today.day());
    // Thirty hours touch two or three calendar days depending on the time of the run. At 20:00
    // they reach back to 14:00 yesterday, two days; at 05:00 they reach 23:00 two days ago, three
    // days.
    EXPECT_EQ(list->size(), QDateTime::currentDateTime().addSecs(-30 * 3600).date().daysTo(today) + 1);
    vod.client->RequestVodRecDates();
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.dates == 2; }));
    // The second scan must replace the list and not add to it.
    EXPECT_EQ(vod.client->GetVodRecDates()->size(), list->size()) << "no day twice";

    const QTime hourAgo = QTime::currentTime().addSecs(-3600);
    // QTime wraps at midnight: at 00:20 an hour ago is 23:20, which is later than now and
    // therefore belongs to yesterday.
    vod.client->RequestVodRecHours(day(hourAgo > QTime::currentTime() ? today.addDays(-1) : today));
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.hours == 1; }));
    // Looks up the last of the four channels, at a minute well inside the recorded hours.
    EXPECT_NE(vod.client->GetVodRecHours({})->abtRecord[RECORD_TABLE::Index(3, hourAgo.hour(), hourAgo.minute())], 0);
    EXPECT_EQ(vod.client->VodForTest().recordedMask(), 0xFu);

    // Open the recorded channels at a time of that hour, then play forward and pause. Play is pressed once the
    // recorder has answered the opens, as a user presses it: the recorder answers in order, so once the minutes
    // asked after the opens are back, so are the channels' file properties, and play asks for the chosen time.
    const TIMESTRUCT hourDay = day(hourAgo > QTime::currentTime() ? today.addDays(-1) : today);
    TIMESTRUCT t = hourDay;
    t.btHour = quint8(hourAgo.hour());
    t.btMinute = quint8(hourAgo.minute());
    // Choosing channels sends no request until a play time is known, so the opens go out with the
    // next call. The mask 0x5 selects channels 0 and 2.
    vod.client->RequestVodChannel(false, 0x5);
    vod.client->RequestVodPlayTime(t);
    vod.client->RequestVodRecHours(hourDay);
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.hours == 2; }));
    const FocusPlayControl& play = vod.client->VodForTest().play();
    ASSERT_EQ(play.openMask(), 0x5u);
    QMap<int, STREAM_FRAME_HEADER> first;
    QMap<int, int> frames;
    QByteArray channel2;
    // The queued connection runs the handler from the event loop instead of inside the emitting
    // call. It keeps the first header of each channel for the checks below and joins the video
    // bytes of channel 2 into one raw stream.
    QObject::connect(vod.client.get(), &QClientSocket::sig_VodReceiveNotifyVideo, vod.client.get(), [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        if (const char* d = vod.client->ReadVodVideoFrame(0, &h)) {
            if (!first.contains(h.btChannel))
                first.insert(h.btChannel, h);
            ++frames[h.btChannel];
            if (h.btChannel == 2)
                channel2.append(d + h.wDataOffset, int(h.dwDataSize));
        }
    }, Qt::QueuedConnection);
    vod.client->RequestVodPlayControl(6);
    ASSERT_TRUE(TestLoop::waitFor([&] { return play.state() == 6; }));
    ASSERT_TRUE(TestLoop::waitFor([&] { return frames.value(2) >= 15; }, 60000)) << frames.value(2);
    // Each channel starts at the chosen minute with a key frame: nothing before it is lost.
    const qint64 minute = QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute)).toSecsSinceEpoch();
    for (int c : {0, 2}) {
        ASSERT_TRUE(first.contains(c)) << c;
        // Index 0 marks the key frame that a decoder needs to begin with.
        EXPECT_EQ(first[c].wFrameIndex, 0) << "channel " << c << " starts without its key frame";
        EXPECT_GE(qint64(first[c].dwSeconds), minute) << c;
        // The upper bound catches a start in a later minute, which the lower bound alone would let
        // through.
        EXPECT_LT(qint64(first[c].dwSeconds), minute + 60) << c;
    }
    vod.client->RequestVodPlayControl(1);
    QTemporaryDir dir;
    QFile file(dir.filePath("ch2.h264"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(channel2);
    file.close();
    QProcess ffprobe;
    // ffprobe decodes the stream independently of the client. It prints the codec and the number
    // of frames it could read, such as h264,15, and the part after the comma is the number
    // compared below.
    ffprobe.start("ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-show_entries",
                              "stream=codec_name,nb_read_frames", "-of", "csv=p=0", file.fileName()});
    ASSERT_TRUE(ffprobe.waitForFinished(30000));
    const QString probed = QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(probed.startsWith("h264")) << probed.toStdString();
    // Less is asked for than the 15 frames awaited above, which leaves the decoder some margin.
    EXPECT_GE(probed.section(',', 1).toInt(), 10) << probed.toStdString();
    EXPECT_EQ(play.state(), 1);

    // Closed while the recorder is still sending, as a backup's end closes it: the bytes still coming lie
    // mid-stream and are dropped, never read as an unknown packet (which a backup page takes for a failure).
    vod.client->RequestVodPlayControl(6);
    // Counting from here makes sure that the ten frames awaited are new ones and that the stream
    // is running when it is closed.
    const int shown = frames.value(2);
    ASSERT_TRUE(TestLoop::waitFor([&] { return frames.value(2) >= shown + 10; }, 60000)) << frames.value(2);
    // Shows that there was no error before the close, so one found at the end must come from the
    // closing itself.
    ASSERT_TRUE(vod.errors.isEmpty()) << vod.errors.join('|').toStdString();
    bool disconnected = false;
    // Connected before the request to disconnect, so the signal cannot slip past.
    QObject::connect(vod.client.get(), &QClientSocket::sig_VodDisconnectedEvent, vod.client.get(),
                     [&](unsigned short) { disconnected = true; });
    vod.client->DisconnectToServerVod();
    ASSERT_TRUE(TestLoop::waitFor([&] { return disconnected; }));
    EXPECT_TRUE(vod.errors.isEmpty()) << vod.errors.join('|').toStdString();
}

// Files of one minute and a start at second 56 put the boundary four seconds into the play, so the
// test reaches it quickly.
TEST_F(FocusSim, PlaybackCrossesAFileBoundary)
{
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "2", "--recorded-hours", "3", "--file-minutes", "1",
                           "--fps", "10", "--size", "176x144"}, "s3cret"));
    Vod vod(sim.port());
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.order.contains("login"); }));
    const QDateTime from = QDateTime::currentDateTime().addSecs(-3600);
    // Takes the day from the moment an hour ago, which stays right when the test runs shortly
    // after midnight.
    TIMESTRUCT t = day(from.date());
    vod.client->RequestVodRecHours(t);
    ASSERT_TRUE(TestLoop::waitFor([&] { return vod.hours == 1; }));
    t.btHour = quint8(from.time().hour());
    t.btMinute = quint8(from.time().minute());
    t.btSecond = 56;
    // The start of the chosen minute plus 60 seconds: a play from 10:20:56 has its boundary at
    // 10:21:00.
    const qint64 boundary = QDateTime(from.date(), QTime(t.btHour, t.btMinute)).addSecs(60).toSecsSinceEpoch();
    qint64 newest = 0;
    int frames = 0;
    QObject::connect(vod.client.get(), &QClientSocket::sig_VodReceiveNotifyVideo, vod.client.get(), [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        if (vod.client->ReadVodVideoFrame(0, &h)) {
            ++frames;
            // Keeps the maximum because the two channels alternate and a frame of one may be older
            // than the last frame of the other.
            newest = std::max<qint64>(newest, h.dwSeconds);
        }
    }, Qt::QueuedConnection);
    vod.client->RequestVodChannel(false, 0x3);
    vod.client->RequestVodPlayTime(t);
    vod.client->RequestVodPlayControl(6);
    const FocusPlayControl& play = vod.client->VodForTest().play();
    // Fast forward is pressed after normal play has delivered a frame, so the change happens on a
    // running stream.
    ASSERT_TRUE(TestLoop::waitFor([&] { return play.state() == 6 && frames > 0; }));
    // Fast forward at x4 (the first press only doubles the pace, the second asks for the fast stream).
    vod.client->RequestVodPlayControl(7);
    vod.client->RequestVodPlayControl(7);
    ASSERT_TRUE(TestLoop::waitFor([&] { return play.state() == 7; }));
    // Two seconds past the boundary, not just the boundary itself, shows that play goes on within
    // the next file.
    ASSERT_TRUE(TestLoop::waitFor([&] { return newest >= boundary + 2; }, 60000))
        << frames << " frames, newest " << newest - boundary << " s after the boundary";
}
