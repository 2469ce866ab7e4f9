// A Pellam backup with sound written into block files by BackupRecorder, from the simulated recorder sending the
// range as a recorder does: pictures and sound each at the speed of its own connection, both connections closed
// after the range. Whichever connection ends first, every sound record the recorder sent is in the backup, and the
// sound lasts as long as the pictures and carries the recorder's tone.
#include "client/media/audio/CTG723.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/search/BackupPaths.h"
#include "client/search/BackupRecorder.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr unsigned short kDevice = 7;
constexpr quint32 kCameras = 0xF;

TIMESTRUCT at(const QDateTime &t)
{
    TIMESTRUCT s;
    const QDateTime u = t.toUTC();
    s.wYear = quint16(u.date().year());
    s.btMonth = quint8(u.date().month());
    s.btDay = quint8(u.date().day());
    s.btHour = quint8(u.time().hour());
    s.btMinute = quint8(u.time().minute());
    s.btSecond = quint8(u.time().second());
    return s;
}

// The backup connection as the backup page drives it: log in, ask for the range with sound, write every frame,
// and close the writers once the client reports the end.
class PellamBackupRun : public QObject
{
    Q_OBJECT
public:
    PellamBackupRun(quint16 port, TIMESTRUCT from, TIMESTRUCT to) : m_from(from), m_to(to)
    {
        device.wDeviceID = kDevice;
        device.btModel = 4;
        TextField::Set(device.szDeviceName, sizeof device.szDeviceName, QStringLiteral("Yard"));
        TextField::Set(device.szAddress, sizeof device.szAddress, QStringLiteral("127.0.0.1"));
        device.wLivePort = port;
        TextField::Set(device.szUser, sizeof device.szUser, QStringLiteral("ADMIN"));
        TextField::Set(device.szPassword, sizeof device.szPassword, QStringLiteral("secret1"));
    }
    ~PellamBackupRun() override
    {
        if (client)
            manager.DeleteDeviceHandle(kDevice, client, this);
    }

    void start()
    {
        client = manager.CreateDeviceHandle(4, kDevice, this, QClientMgr::CONNECT_BACKUP);
        manager.ConnectToServerVod(kDevice, client, &device, m_from, m_to);
    }

    DEVICEINFO device;
    QClientMgr manager;
    QClientSocket *client = nullptr;
    BackupRecorder recorder;
    QString error;
    bool ended = false;
    BackupRecorder::Result result;

public slots:
    void OnVodConnectedEvent(unsigned short) {}
    void OnVodLogInInfoEvent(unsigned short id, const SYSTEMINFO_HEADER *)
    {
        manager.RequestVodBackup(id, client, m_from, m_to, int(kCameras), true);
    }
    void OnVodDisconnectedEvent(unsigned short) { end(); }
    void OnVodSocketErrorEvent(unsigned short, QString s, QString c)
    {
        error = c.isEmpty() ? s : c;
        end();
    }
    void OnVodReceiveDataNotifyVideo(unsigned short id)
    {
        STREAM_FRAME_HEADER h;
        if (const char *data = manager.ReadVodVideoFrame(id, client, 0, &h))
            recorder.WriteVideo(h, data);
    }
    void OnVodReceiveDataNotifyAudio(unsigned short id)
    {
        STREAM_FRAME_HEADER h;
        if (const char *data = manager.ReadVodAudioFrame(id, client, 0, &h))
            recorder.WriteAudio(h, data);
    }
    void OnVodReceiveDataNotifyRecDates(unsigned short) {}
    void OnVodReceiveDataNotifyRecHours(unsigned short, int, int, int) {}
    void OnVodReceiveBackupSize(unsigned short, unsigned long long *) {}
    void OnVodCompleteBackup(unsigned short) {}
    void OnReceiveBytesPerSecondEventVod(unsigned short, int, int) {}

private:
    void end()
    {
        if (ended)
            return;
        ended = true;
        // As the page does it: the connection goes first, then the writers are closed.
        if (client) {
            manager.DisconnectToServerVod(kDevice, client);
            manager.DeleteDeviceHandle(kDevice, client, this);
            client = nullptr;
        }
        result = recorder.Finish();
    }

    TIMESTRUCT m_from, m_to;
};

// What the block files hold of one camera.
struct Camera {
    qint64 firstPictureMs = -1;
    qint64 lastPictureMs = -1;
    QByteArray sound; // the G.726 records, in the order written
};

std::array<Camera, 4> readBlocks(const QStringList &files)
{
    std::array<Camera, 4> cameras;
    for (const QString &path : files) {
        QFile block(path);
        EXPECT_TRUE(block.open(QIODevice::ReadOnly)) << path.toStdString();
        record::BackupBlockReader reader;
        EXPECT_TRUE(reader.open(&block)) << path.toStdString();
        while (auto rec = reader.next()) {
            if (rec->header.channel >= cameras.size()) {
                ADD_FAILURE() << "a record of channel " << int(rec->header.channel);
                continue;
            }
            Camera &c = cameras[rec->header.channel];
            const qint64 ms = qint64(rec->header.seconds) * 1000 + rec->header.milliseconds;
            if (rec->header.isVideo()) {
                c.firstPictureMs = c.firstPictureMs < 0 ? ms : std::min(c.firstPictureMs, ms);
                c.lastPictureMs = std::max(c.lastPictureMs, ms);
            }
            else if (rec->header.isAudio())
                c.sound += rec->payload;
        }
    }
    return cameras;
}

// The sound as the client's G.726 decoder plays it.
std::vector<qint16> decode(const QByteArray &g726)
{
    std::vector<qint16> pcm(std::size_t(g726.size()) * 8 / 3 + 8);
    CTG723 decoder;
    const int bytes = decoder.Decode(pcm.data(), reinterpret_cast<const uint8_t *>(g726.constData()),
                                     int(g726.size()), int(pcm.size()));
    pcm.resize(std::size_t(bytes / 2));
    return pcm;
}

// The tone's frequency from its rising zero crossings, after the decoder has settled.
double frequency(const std::vector<qint16> &pcm)
{
    const std::size_t from = std::min<std::size_t>(pcm.size(), 800);
    int rising = 0;
    for (std::size_t i = from + 1; i < pcm.size(); ++i)
        if (pcm[i - 1] < 0 && pcm[i] >= 0)
            ++rising;
    const double seconds = double(pcm.size() - from) / 8000;
    return seconds > 0 ? rising / seconds : 0;
}

} // namespace

// Two minutes of four cameras. At 10 pictures a second the picture connection carries fewer records than the sound
// connection (25 a second a camera) and ends first; at 30 a second it carries more, and the sound tends to end
// first. Either way the backup ends only with the end of both.
TEST(PellamBackupSound, EverySoundRecordSentReachesTheBlockFiles)
{
    TestLoop::ensureApp();
    RegisterPellamClient();
    for (const int fps : {10, 30}) {
        SCOPED_TRACE(testing::Message() << fps << " pictures a second");
        QTemporaryDir simDir, backupDir;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "pellam", "--channels", "4", "--fps", QString::number(fps), "--size",
                               "352x240", "--recorded-hours", "2", "--range-at-once", "--dump-dir", simDir.path()},
                              "secret1"));
        const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QDateTime start(hourAgo.date(), QTime(hourAgo.time().hour(), hourAgo.time().minute()), QTimeZone::utc());
        const TIMESTRUCT from = at(start);
        PellamBackupRun run(sim.port(), from, at(start.addSecs(119)));

        const QString target = BackupPaths::TargetPath(backupDir.path(), QStringLiteral("Yard"), from, false);
        const BackupPaths::Split split = BackupPaths::SplitTarget(backupDir.path(), target);
        ASSERT_TRUE(split.ok) << split.error.toStdString();
        QDir().mkpath(split.absoluteFolder);
        BackupRecorder::Setup setup;
        setup.type = BackupRecorder::Type::Local;
        setup.channelMask = kCameras;
        setup.rangeSeconds = 119;
        setup.target = BackupPaths::MakeTarget(backupDir.path(), split, 4, "{pellam}");
        ASSERT_TRUE(run.recorder.Start(setup).isEmpty());
        run.start();
        ASSERT_TRUE(TestLoop::waitFor([&] { return run.ended; }, 120000));
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
        EXPECT_EQ(run.result.ending, BackupRecorder::Ending::Completed) << run.result.error.toStdString();
        ASSERT_FALSE(run.result.files.isEmpty());

        const std::array<Camera, 4> cameras = readBlocks(run.result.files);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "camera " << c + 1);
            const Camera &camera = cameras[std::size_t(c)];
            const QStringList sentFiles =
                QDir(simDir.path()).entryList({QStringLiteral("*-ch%1.g726").arg(c + 1, 2, 10, QChar('0'))});
            ASSERT_EQ(sentFiles.size(), 1) << sentFiles.join(' ').toStdString();
            QFile sentFile(QDir(simDir.path()).filePath(sentFiles[0]));
            ASSERT_TRUE(sentFile.open(QIODevice::ReadOnly));
            const QByteArray sent = sentFile.readAll();
            // The recorder sent the range's two minutes of sound; all of it is in the backup, in order.
            EXPECT_EQ(sent.size(), 120 * 3000);
            EXPECT_EQ(camera.sound.size(), sent.size());
            EXPECT_TRUE(camera.sound == sent) << "the backup's sound is not the sound sent";
            // What the operator hears: as many seconds of the recorder's tone as there are seconds of pictures.
            const std::vector<qint16> pcm = decode(camera.sound);
            const double soundSeconds = double(pcm.size()) / 8000;
            // The pictures last from the first one's time to the end of the last one's.
            const double pictureSeconds = double(camera.lastPictureMs - camera.firstPictureMs) / 1000 + 1.0 / fps;
            ASSERT_GE(camera.firstPictureMs, 0);
            EXPECT_GE(pictureSeconds, 119.9);
            EXPECT_NEAR(soundSeconds, pictureSeconds, 0.1);
            EXPECT_NEAR(frequency(pcm), 1000, 10);
        }
    }
}

#include "PellamBackupSoundTest.moc"
