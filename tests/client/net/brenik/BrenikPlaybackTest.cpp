// The Brenik client's playback connection against the recorder simulator on 127.0.0.1: record dates and the
// record table of a day, playing from a time, pause, fast and reverse play, pulled frames that ffprobe decodes,
// and a dropped connection that resumes without a second login signal.
#include "client/net/brenik/QClientSocketBrenik.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Tone.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

TIMESTRUCT toTime(const QDateTime& at)
{
    return ToTimeStruct(at);
}

class BrenikPlayback : public ::testing::Test
{
protected:
    void start(const QStringList& extra)
    {
        ASSERT_TRUE(sim.start(QStringList {"--profile", "brenik", "--channels", "2", "--fps", "10", "--size", "176x144",
                                           "--recorded-hours", "3"} + extra, "4321"))
            << sim.errors().toStdString();
        QClientSocketBrenik* c = client.get();
        QObject::connect(c, &QClientSocket::sig_VodConnectedEvent, c, [this](unsigned short) { ++connects; });
        QObject::connect(c, &QClientSocket::sig_VodLogInInfoEvent, c,
                         [this](unsigned short, const SYSTEMINFO_HEADER* h) { info = *h; ++logins; });
        QObject::connect(c, &QClientSocket::sig_VodSocketErrorEvent, c,
                         [this](unsigned short, QString s, QString e) { errors.append(s + "|" + e); });
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyRecDates, c, [this](unsigned short) { ++dates; });
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyRecHours, c,
                         [this](unsigned short, int, int, int) { ++hours; });
        // The search window reads on its own thread, to which the notifications are queued: one frame each.
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyVideo, c, [this](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (const char* d = client->ReadVodVideoFrame(0, &h)) {
                ++frames;
                lastFrame = h;
                lateness.append(QDateTime::currentMSecsSinceEpoch() - (qint64(h.dwSeconds) * 1000 + h.wMilliseconds));
                if (h.btChannel == 0)
                    channel0.append(d + h.wDataOffset, int(h.dwDataSize));
            }
        }, Qt::QueuedConnection);
        client->StartWorker();
        const DEVICEINFO d = TestDevice(4, 2, sim.port(), QStringLiteral("ADMIN"), QStringLiteral("4321"));
        client->ConnectToServerVod(&d, {}, {}, false);
        ASSERT_TRUE(TestLoop::waitFor([this] { return logins == 1 || !errors.isEmpty(); }));
        ASSERT_EQ(logins, 1) << errors.join(", ").toStdString();
    }

    bool appReady = (TestLoop::ensureApp(), true);
    RecSimProcess sim;
    std::unique_ptr<QClientSocketBrenik> client = std::make_unique<QClientSocketBrenik>();
    SYSTEMINFO_HEADER info;
    int connects = 0, logins = 0, dates = 0, hours = 0, frames = 0;
    QStringList errors;
    STREAM_FRAME_HEADER lastFrame;
    QList<qint64> lateness; // wall clock minus recorded time of each frame shown
    QByteArray channel0;
};

}

TEST_F(BrenikPlayback, DatesTablePlayAndTransport)
{
    start({});
    EXPECT_EQ(info.btCameraCount, 2);
    EXPECT_NE(info.dwUserRights & USER_PERMISSION_REMOTE_SEARCH, 0u);

    client->RequestVodRecDates();
    ASSERT_TRUE(TestLoop::waitFor([this] { return dates == 1; }));
    const TIMESTRUCT_LIST* list = client->GetVodRecDates();
    const QDateTime now = QDateTime::currentDateTime();
    const TIMESTRUCT today = toTime(QDateTime(now.date(), QTime(0, 0)));
    EXPECT_EQ(list->count(today), 1) << "listed by both storage units, kept once";

    const QDateTime from = now.addSecs(-3600);
    client->RequestVodRecHours(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return hours == 1; }));
    const RECORD_TABLE* table = client->GetVodRecHours({});
    const int minute = from.time().minute();
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(1, from.time().hour(), minute)], minute < 10 ? 2 : 1);
    EXPECT_EQ(table->abtRecord[RECORD_TABLE::Index(2, from.time().hour(), minute)], 0) << "only two cameras";

    client->RequestVodPlayTime(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return frames >= 40; }, 60000)) << frames;
    EXPECT_EQ(client->VodForTest().confirmedCommand(), 6);
    EXPECT_EQ(lastFrame.dwFrameKind, 11u);
    EXPECT_LE(qAbs(qint64(lastFrame.dwSeconds) - from.toSecsSinceEpoch()), 30);

    for (int command : {1, 7, 5, 6}) {
        client->RequestVodPlayControl(command);
        ASSERT_TRUE(TestLoop::waitFor([&] { return client->VodForTest().confirmedCommand() == command; })) << command;
    }
    const int before = frames;
    ASSERT_TRUE(TestLoop::waitFor([&] { return frames >= before + 10; }));

    QTemporaryDir dir;
    QFile file(dir.filePath("ch0.h264"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(channel0);
    file.close();
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-show_entries",
                              "stream=codec_name,nb_read_frames", "-of", "csv=p=0", file.fileName()});
    ASSERT_TRUE(ffprobe.waitForFinished(30000));
    const QString out = QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(out.startsWith("h264")) << out.toStdString();
    EXPECT_GE(out.section(',', 1).toInt(), 20) << out.toStdString();

    client->DisconnectToServerVod();
    bool disconnected = false;
    QObject::connect(client.get(), &QClientSocket::sig_VodDisconnectedEvent, client.get(),
                     [&](unsigned short) { disconnected = true; });
    ASSERT_TRUE(TestLoop::waitFor([&] { return disconnected; }));
}

// Eight cameras at 30 frames a second keep up with the wall clock: the earliest a frame is shown, measured
// against its recorded time, drifts by less than a frame interval over seconds of play.
TEST_F(BrenikPlayback, EightCamerasAtThirtyFramesPlayAtNormalSpeed)
{
    start({"--channels", "8", "--fps", "30"});
    const QDateTime from = QDateTime::currentDateTime().addSecs(-1800);
    client->RequestVodRecHours(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return hours == 1; }));
    client->RequestVodPlayTime(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return frames >= 240; }, 60000)) << frames;
    const int settled = frames;
    TestLoop::waitFor([] { return false; }, 1000);
    const int firstEnd = frames;
    TestLoop::waitFor([] { return false; }, 3000);
    const int lastStart = frames;
    TestLoop::waitFor([] { return false; }, 1000);
    const QList<qint64> first = lateness.mid(settled, firstEnd - settled);
    const QList<qint64> last = lateness.mid(lastStart);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(last.isEmpty());
    const qint64 drift = *std::min_element(last.begin(), last.end()) - *std::min_element(first.begin(), first.end());
    EXPECT_LE(drift, 1000 / 30) << "shown " << frames - settled << " frames in 5 s";
    EXPECT_GE(last.size(), 8 * 30 * 9 / 10) << "frames shown in the last second";
}

// Normal play at a recorder's rate, as the search window reads it: 30 pictures in each second of their time stamps,
// and the sound of the camera listened to (its own tone, 800 Hz on audio channel 1) without a gap beside them. The
// client hands the played sound out frame by frame, a gathered block of four taking the place of the fourth.
TEST_F(BrenikPlayback, NormalPlayKeepsTheRecordersPicturesAndSound)
{
    start({"--fps", "30", "--audio-channels", "2"});
    // Runs after the fixture's reader of the same notification: counts the picture it took, if any.
    QMap<qint64, int> perSecond;
    int counted = 0;
    QObject::connect(client.get(), &QClientSocket::sig_VodReceiveNotifyVideo, client.get(), [&](unsigned short) {
        if (frames != counted && lastFrame.btChannel == 0)
            ++perSecond[lastFrame.dwSeconds];
        counted = frames;
    }, Qt::QueuedConnection);
    QByteArray sound;
    qint64 firstSoundMs = -1, lastSoundMs = -1;
    QObject::connect(client.get(), &QClientSocket::sig_VodReceiveNotifyAudio, client.get(), [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        while (const char* d = client->ReadVodAudioFrame(0, &h)) {
            if (h.btChannel != 1)
                continue;
            const qint64 t = qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
            firstSoundMs = firstSoundMs < 0 ? t : firstSoundMs;
            lastSoundMs = t;
            sound.append(d + h.wDataOffset + (h.wBlockSize > 1024 ? h.wBlockSize - 1024 : 0), 1024);
        }
    }, Qt::QueuedConnection);
    const QDateTime from = QDateTime::currentDateTime().addSecs(-1800);
    client->RequestVodRecHours(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return hours == 1; }));
    client->RequestVodAudio(0x2);
    client->RequestVodPlayTime(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([&] { return perSecond.size() >= 5; }, 30000)) << frames;
    client->DisconnectToServerVod();

    const QList<int> counts = perSecond.values();
    EXPECT_EQ(counts.mid(1, counts.size() - 2), QList<int>(counts.size() - 2, 30)) << "pictures in each whole second";
    ASSERT_GT(lastSoundMs, firstSoundMs);
    // The frames' times count hundredths of a second.
    EXPECT_NEAR(Tone::seconds(sound), (lastSoundMs + 64 - firstSoundMs) / 1000.0, 0.02) << "the sound without a gap";
    EXPECT_GE(Tone::seconds(sound), 2.5);
    EXPECT_NEAR(Tone::frequency(sound), 800, 10);
}

TEST_F(BrenikPlayback, DroppedConnectionResumesQuietly)
{
    start({"--fault", "drop@2"});
    const QDateTime from = QDateTime::currentDateTime().addSecs(-1800);
    client->RequestVodRecHours(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return hours == 1; }));
    client->RequestVodPlayTime(toTime(from));
    ASSERT_TRUE(TestLoop::waitFor([this] { return frames >= 10; }));
    const int before = frames;
    // The drop comes two seconds after the login; playback then goes on from where it was.
    ASSERT_TRUE(TestLoop::waitFor([&] { return frames >= before + 60; }, 60000)) << frames;
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(client->VodForTest().confirmedCommand(), 6);
}

TEST_F(BrenikPlayback, WithoutStorageUnitsDatesAndTablesAnswerAtOnce)
{
    start({"--storage-units", "0"});
    client->RequestVodRecDates();
    client->RequestVodRecHours(toTime(QDateTime::currentDateTime()));
    ASSERT_TRUE(TestLoop::waitFor([this] { return dates == 1 && hours == 1; }));
    EXPECT_TRUE(client->GetVodRecDates()->isEmpty());
    EXPECT_EQ(client->GetVodRecHours({})->abtRecord[0], 0);
}
