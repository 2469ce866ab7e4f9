// A Brenik backup against the recorder simulator on 127.0.0.1: a 10-second range of two cameras with sound,
// fetched second by second, its frames counted against what the simulator recorded and decoded with ffprobe;
// the same range from a model 13 recorder (fifty sound records a second), when the simulator drops the connection
// halfway through a frame, and when the account loses its backup right before the resumed login; and the size query.
#include "client/net/brenik/QClientSocketBrenik.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Tone.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int kFps = 10;
constexpr int kSeconds = 10;

struct Channel {
    QByteArray video;
    int videoFrames = 0;
    int soundBlocks = 0;
    int wrongSound = 0;     // blocks not of the model's size
    QByteArray sound;       // the blocks' 16-bit samples, one after another
    int disorder = 0;       // frames not later than the one before (the key frame in front excepted)
    int cutKeyFrames = 0;   // frames marked as the first one
    qint64 lastMs = -1;
};

class BrenikBackup : public ::testing::Test
{
protected:
    void run(const QStringList& extra, bool audio = true, bool errorExpected = false)
    {
        ASSERT_TRUE(sim.start(QStringList {"--profile", "brenik", "--channels", "2", "--fps", QString::number(kFps),
                                           "--size", "176x144", "--recorded-hours", "1"} + extra, "4321"))
            << sim.errors().toStdString();
        QClientSocketBrenik* c = client.get();
        QObject::connect(c, &QClientSocket::sig_VodLogInInfoEvent, c, [this, audio](unsigned short, const SYSTEMINFO_HEADER*) {
            ++logins;
            client->RequestVodBackup(from, to, 0x3, audio);
        });
        QObject::connect(c, &QClientSocket::sig_VodSocketErrorEvent, c,
                         [this](unsigned short, QString s, QString e) { errors.append(s + "|" + e); });
        QObject::connect(c, &QClientSocket::sig_VodDisconnectedEvent, c, [this](unsigned short) { ++ended; });
        // The backup tab reads where the notification comes from: the client's own thread.
        QObject::connect(c, &QClientSocket::sig_VodReceiveNotifyVideo, c, [this](unsigned short) { read(); },
                         Qt::DirectConnection);
        client->StartWorker();
        const DEVICEINFO d = TestDevice(4, 2, sim.port(), QStringLiteral("ADMIN"), QStringLiteral("4321"));
        client->ConnectToServerVod(&d, from, to, true);
        ASSERT_TRUE(TestLoop::waitFor([this] { return ended > 0 || !errors.isEmpty(); }, 90000));
        TestLoop::waitFor([] { return false; }, errorExpected ? 1500 : 0); // a wrong end would come now
        if (!errorExpected) {
            ASSERT_TRUE(errors.isEmpty()) << errors.join(", ").toStdString();
        }
        client.reset(); // stops the reading thread
    }

    // One read per notification, as the backup tab reads.
    void read()
    {
        STREAM_FRAME_HEADER h;
        // The spare reader takes one frame and keeps it: the writer, a lap later, finds its entry still in use.
        if (holdFrame && !held)
            held = client->ReadVodVideoFrame(1, &h) != nullptr;
        if (const char* d = client->ReadVodVideoFrame(0, &h)) {
            const QMutexLocker lock(&mutex);
            if (h.btChannel >= channels.size())
                return;
            Channel& ch = channels[h.btChannel];
            if (h.dwFrameKind == FRAME_KIND_BACKUP_AUDIO) {
                ++ch.soundBlocks;
                ch.wrongSound += h.wBlockSize != soundBlockBytes;
                ch.sound.append(d + h.wDataOffset, h.wBlockSize);
                return;
            }
            const qint64 ms = qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
            ch.disorder += ms <= ch.lastMs && !(ch.videoFrames == 1 && ms == ch.lastMs);
            ch.lastMs = ms;
            ch.cutKeyFrames += h.btFirstFrame;
            ++ch.videoFrames;
            ch.video.append(d + h.wDataOffset, int(h.dwDataSize));
        }
    }

    bool appReady = (TestLoop::ensureApp(), true);
    RecSimProcess sim;
    std::unique_ptr<QClientSocketBrenik> client = std::make_unique<QClientSocketBrenik>();
    // An odd second: the range starts inside a group of pictures, so the client puts its key frame in front.
    const QDateTime start = [] {
        const QDateTime t = QDateTime::currentDateTime().addSecs(-1800);
        return t.addSecs((t.toSecsSinceEpoch() & 1) ? 0 : 1);
    }();
    const TIMESTRUCT from = ToTimeStruct(start);
    const TIMESTRUCT to = ToTimeStruct(start.addSecs(kSeconds - 1));
    QMutex mutex;
    std::array<Channel, 2> channels;
    int soundBlockBytes = 1024; // of the model code the simulator plays (8 unless a test says otherwise)
    bool holdFrame = false;
    bool held = false;
    int logins = 0;
    int ended = 0;
    QStringList errors;
};

int decodedFrames(const QByteArray& stream, QString* errorText)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("channel.h264"));
    if (!file.open(QIODevice::WriteOnly) || file.write(stream) != stream.size())
        return -1;
    file.close();
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", file.fileName()});
    if (!probe.waitForFinished(30000))
        return -1;
    *errorText = QString::fromUtf8(probe.readAllStandardError());
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toInt();
}

void expectWhole(const std::array<Channel, 2>& channels, double blockSeconds = 0.064)
{
    for (int c = 0; c < 2; ++c) {
        const Channel& ch = channels[std::size_t(c)];
        EXPECT_EQ(ch.videoFrames, kSeconds * kFps + 1) << "channel " << c;
        EXPECT_EQ(ch.cutKeyFrames, 1) << "channel " << c;
        EXPECT_EQ(ch.disorder, 0) << "channel " << c;
        // The recorder's sound of the range, 8000 samples a second in blocks of the model's length, with the tone
        // of the camera's own audio channel: a block taken from another channel's place in the record shows.
        EXPECT_EQ(ch.wrongSound, 0) << "channel " << c;
        EXPECT_NEAR(Tone::seconds(ch.sound), kSeconds, blockSeconds) << "channel " << c;
        EXPECT_EQ(Tone::breaks(ch.sound, 600 + 200 * c), 0) << "channel " << c;
        EXPECT_NEAR(Tone::frequency(ch.sound), 600 + 200 * c, 10) << "channel " << c;
        QString errorText;
        EXPECT_EQ(decodedFrames(ch.video, &errorText), ch.videoFrames) << "channel " << c << errorText.toStdString();
    }
}

}

TEST_F(BrenikBackup, RangeOfTwoCamerasWithSound)
{
    run({});
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(ended, 1);
    expectWhole(channels);
}

// Model code 13 records its sound in blocks of 20 ms: fifty sound records in every second, more than a second's
// pictures, and every one of them is fetched.
TEST_F(BrenikBackup, RangeWithTheFiftySoundRecordsASecondOfModel13)
{
    soundBlockBytes = 320;
    run({"--model-code", "13"});
    EXPECT_EQ(ended, 1);
    expectWhole(channels, 0.02);
}

TEST_F(BrenikBackup, DroppedConnectionGoesOnWithoutLosingOrRepeatingFrames)
{
    // Halfway through the 35th frame: inside the second second of the range.
    run({"--backup-drop", "35"});
    EXPECT_EQ(logins, 1) << "the resumed login is not reported again";
    EXPECT_EQ(ended, 1);
    expectWhole(channels);
}

// A recorder may confirm a play command or announce its camera set in the middle of a backup (its operator at the
// menu): the frames fetched so far stay for the tab to read, and no transmit count is sent.
TEST_F(BrenikBackup, ConfirmationsAndCameraSetNoticesDuringTheBackupLoseNothing)
{
    run({"--backup-interject", "7", "--verbose"});
    EXPECT_EQ(ended, 1);
    expectWhole(channels);
    const QString log = sim.errors();
    EXPECT_TRUE(log.contains("play confirmation and camera-set notice sent")) << "nothing was interjected";
    EXPECT_FALSE(log.contains("transmit count")) << log.toStdString();
}

TEST_F(BrenikBackup, BackupRightRefusedAfterALossIsAnErrorNotAnEnd)
{
    run({"--backup-drop", "35", "--backup-right-once"}, true, true);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "|You do not have the authority of the device user.");
    EXPECT_EQ(ended, 0) << "the backup is not reported as finished";
    EXPECT_LT(channels[0].videoFrames, kSeconds * kFps);
}

// A frame the ring refuses is a frame missing from the range: the backup ends with the client's error, not as a
// backup that reached its end. Two cameras at 10 Mbit/s bring more than the playback ring holds, so the writer
// comes round to the frame the spare reader keeps.
TEST_F(BrenikBackup, FrameTheRingRefusesEndsTheBackupAsNotComplete)
{
    holdFrame = true;
    run({"--size", "704x480", "--bitrate", "10000", "--noise", "--loop"}, false, true);
    EXPECT_TRUE(held);
    ASSERT_EQ(errors.size(), 1) << errors.join(", ").toStdString();
    EXPECT_EQ(errors[0], "|A frame of the backup could not be kept, so the backup is not complete.");
    EXPECT_LT(channels[0].videoFrames, kSeconds * kFps) << "the backup went on over the missing frame";
}

namespace {

// The size of a range asked over a fresh connection: the three totals the client reports (two cameras, then sound).
std::array<unsigned long long, 3> sizeOf(const TIMESTRUCT& from, const TIMESTRUCT& to, double recordedHours,
                                         int* sized)
{
    std::array<unsigned long long, 3> sizes {};
    RecSimProcess sim;
    if (!sim.start({"--profile", "brenik", "--channels", "2", "--bitrate", "1500", "--recorded-hours",
                    QString::number(recordedHours)},
                   "4321")) {
        ADD_FAILURE() << sim.errors().toStdString();
        return sizes;
    }
    auto client = std::make_unique<QClientSocketBrenik>();
    QClientSocketBrenik* c = client.get();
    QObject::connect(c, &QClientSocket::sig_VodLogInInfoEvent, c, [&](unsigned short, const SYSTEMINFO_HEADER*) {
        client->RequestVodBackupIndex(from, to, 0, true);
    });
    QObject::connect(c, &QClientSocket::sig_VodReceiveBackupSize, c, [&](unsigned short, unsigned long long* row) {
        std::copy(row, row + 3, sizes.begin());
        ++*sized;
    });
    client->StartWorker();
    const DEVICEINFO d = TestDevice(4, 2, sim.port(), QStringLiteral("ADMIN"), QStringLiteral("4321"));
    client->ConnectToServerVod(&d, from, to, true);
    EXPECT_TRUE(TestLoop::waitFor([&] { return *sized > 0; }));
    client.reset();
    return sizes;
}

}

// The size of a range: per channel the difference of the recorder's running counts at the range's end (its last
// minute's second 59, on the end's own day) and its start (second 0); the simulator counts 1500 kbit/s a camera, on
// one of its two units. A range over midnight is held at any hour: the most recent midnight at least three minutes
// past, with the recordings starting shortly before it so that the counts stay small.
TEST_F(BrenikBackup, SizeOfARange)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.addSecs(-180).date(), QTime(0, 0));
    const struct {
        const char* name;
        QDateTime first;
        double recordedHours;
    } cases[] = {
        {"half an hour ago", start, 1},
        {"over midnight", midnight.addSecs(-60), double(midnight.secsTo(now) + 360) / 3600},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const TIMESTRUCT from = ToTimeStruct(k.first);
        const TIMESTRUCT end = ToTimeStruct(k.first.addSecs(120));
        int sized = 0;
        const std::array<unsigned long long, 3> sizes = sizeOf(from, end, k.recordedHours, &sized);
        const QDateTime first(k.first.date(), QTime(k.first.time().hour(), k.first.time().minute(), 0));
        const QDateTime last(k.first.addSecs(120).date(), QTime(end.btHour, end.btMinute, 59));
        const unsigned long long seconds = (last.toSecsSinceEpoch() - first.toSecsSinceEpoch());
        EXPECT_EQ(sizes[0], seconds * 1500 * 125);
        EXPECT_EQ(sizes[1], seconds * 1500 * 125);
        EXPECT_EQ(sizes[2], seconds * 16416 * 8000 / 512) << "the sound channel, a record for every 64 ms, of the first unit only";
        EXPECT_EQ(sized, 1);
    }
}
