// Remote backups written by BackupRecorder from the simulated Velmar recorder on 127.0.0.1: AVI files checked
// with ffprobe, block files read back, the endings, and the target paths.
#include "client/media/record/BackupBlockNames.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"
#include "client/net/velmar/VelmarPlayback.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/search/BackupPaths.h"
#include "client/search/BackupRecorder.h"
#include "platform/DiskSpace.h"
#include "tests/client/media/record/AviTestMedia.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/FileSizeLimit.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace {

// A free-space seam: as full as a test wants.
class FixedSpace : public platform::DiskSpace
{
public:
    explicit FixedSpace(qint64 free) : m_free(free) {}
    qint64 freeBytes(const QString &) const override { return m_free.load(); }
    qint64 totalBytes(const QString &) const override { return qint64(1) << 40; }
    void set(qint64 free) { m_free = free; }

private:
    std::atomic<qint64> m_free;
};

// The backup connection as the backup tab drives it: log in, ask for the range, write every frame.
class BackupRun : public QObject
{
    Q_OBJECT
public:
    BackupRun(quint16 port, TIMESTRUCT from, TIMESTRUCT to, quint32 mask) : m_from(from), m_to(to), m_mask(mask)
    {
        device.wDeviceID = 5;
        device.btModel = 8;
        TextField::Set(device.szDeviceName, sizeof device.szDeviceName, QStringLiteral("Front"));
        TextField::Set(device.szAddress, sizeof device.szAddress, QStringLiteral("127.0.0.1"));
        device.wLivePort = port;
        TextField::Set(device.szUser, sizeof device.szUser, QStringLiteral("admin"));
        TextField::Set(device.szPassword, sizeof device.szPassword, QStringLiteral("secret1"));
    }
    ~BackupRun() override
    {
        if (client)
            manager.DeleteDeviceHandle(5, client, this);
    }

    void start()
    {
        client = manager.CreateDeviceHandle(8, 5, this, QClientMgr::CONNECT_BACKUP);
        manager.ConnectToServerVod(5, client, &device, m_from, m_to);
    }
    void cancel() { manager.DisconnectToServerVod(5, client); }

    DEVICEINFO device;
    QClientMgr manager;
    QClientSocket *client = nullptr;
    BackupRecorder recorder;
    std::array<std::atomic<int>, 16> video {};
    std::array<std::atomic<int>, 16> audio {};
    QString socketError;
    bool ended = false;
    BackupRecorder::Result result;

public slots:
    void OnVodConnectedEvent(unsigned short) {}
    void OnVodLogInInfoEvent(unsigned short id, const SYSTEMINFO_HEADER *)
    {
        manager.RequestVodBackup(id, client, m_from, m_to, int(m_mask), true);
    }
    void OnVodDisconnectedEvent(unsigned short) { end(); }
    void OnVodSocketErrorEvent(unsigned short, QString s, QString c)
    {
        socketError = c.isEmpty() ? s : c;
        end();
    }
    void OnVodReceiveDataNotifyVideo(unsigned short id)
    {
        STREAM_FRAME_HEADER h;
        if (const char *data = manager.ReadVodVideoFrame(id, client, 0, &h)) {
            if (h.btChannel < 16) {
                ++video[h.btChannel];
            }
            recorder.WriteVideo(h, data);
        }
    }
    void OnVodReceiveDataNotifyAudio(unsigned short id)
    {
        STREAM_FRAME_HEADER h;
        if (const char *data = manager.ReadVodAudioFrame(id, client, 0, &h)) {
            if (h.btChannel < 16)
                ++audio[h.btChannel];
            recorder.WriteAudio(h, data);
        }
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
        // The ending stops delivery before the writers are closed.
        if (client) {
            manager.DeleteDeviceHandle(5, client, this);
            client = nullptr;
        }
        result = recorder.Finish();
    }

    TIMESTRUCT m_from, m_to;
    quint32 m_mask;
};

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

class RemoteBackup : public testing::Test
{
protected:
    void SetUp() override
    {
        TestLoop::ensureApp();
        RegisterVelmarClient();
        // A range of two whole minutes an hour ago, as the tab asks for it (second 0 to second 59).
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QDateTime minute(start.date(), QTime(start.time().hour(), start.time().minute()), QTimeZone::utc());
        from = at(minute);
        to = at(minute.addSecs(119));
    }

    bool run(BackupRun &r, int timeoutMs = 60000)
    {
        r.start();
        return TestLoop::waitFor([&] { return r.ended; }, timeoutMs);
    }

    BackupRecorder::Setup localSetup(const QString &root)
    {
        const QString path = BackupPaths::TargetPath(root, QStringLiteral("Front"), from, false);
        const BackupPaths::Split split = BackupPaths::SplitTarget(root, path);
        EXPECT_TRUE(split.ok) << split.error.toStdString();
        QDir().mkpath(split.absoluteFolder);
        BackupRecorder::Setup s;
        s.type = BackupRecorder::Type::Local;
        s.channelMask = 0b11;
        s.rangeSeconds = 119;
        s.target = BackupPaths::MakeTarget(root, split, 4, "{test}");
        return s;
    }

    RecSimProcess sim;
    QTemporaryDir dir;
    TIMESTRUCT from, to;
};

int ffprobeFrames(const QString &file, const QString &stream)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", stream, "-show_entries",
                                        "stream=codec_name,nb_read_frames", "-of", "csv=p=0", file});
    p.waitForFinished(30000);
    const QStringList parts = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u',');
    return parts.value(0) == QLatin1String("h264") ? parts.value(1).toInt() : -1;
}

} // namespace

TEST_F(RemoteBackup, AviFilesOfTwoChannelsWithAudioDecode)
{
    ASSERT_TRUE(sim.start({"--channels", "4", "--fps", "10", "--size", "352x240"}, "secret1"));
    BackupRun r(sim.port(), from, to, 0b0101);
    BackupRecorder::Setup s;
    s.type = BackupRecorder::Type::Avi;
    s.channelMask = 0b0101;
    s.rangeSeconds = 119;
    s.aviFolder = QDir(dir.path()).filePath("Front");
    s.aviBaseName = QStringLiteral("b%1_") + BackupPaths::Stamp(from); // a '%' in the name stays text
    QDir().mkpath(s.aviFolder);
    FixedSpace roomy(qint64(1) << 40);
    s.space = &roomy;
    ASSERT_TRUE(r.recorder.Start(s).isEmpty());
    ASSERT_TRUE(run(r));
    EXPECT_TRUE(r.socketError.isEmpty()) << r.socketError.toStdString();
    EXPECT_EQ(r.result.ending, BackupRecorder::Ending::Completed) << r.result.error.toStdString();
    EXPECT_EQ(r.recorder.Percent(), 100); // the range's last second is written whole
    const QStringList files = QDir(s.aviFolder).entryList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_TRUE(files[0].startsWith(s.aviBaseName + "_1"));
    EXPECT_TRUE(files[1].startsWith(s.aviBaseName + "_3"));
    for (int i = 0; i < 2; ++i) {
        const int channel = i * 2;
        const QString file = QDir(s.aviFolder).filePath(files[i]);
        // Every picture sent, from the range's first (a key picture) on.
        EXPECT_EQ(ffprobeFrames(file, "v:0"), r.video[channel].load()) << files[i].toStdString();
        EXPECT_GE(r.video[channel].load(), 1190);
        QProcess check;
        check.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-f", "null", "-"});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_TRUE(check.readAllStandardError().trimmed().isEmpty());
        QProcess streams;
        streams.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", file});
        streams.waitForFinished(10000);
        EXPECT_TRUE(streams.readAllStandardOutput().contains("audio"));
    }
}

TEST_F(RemoteBackup, BlockFileReadsBackWithCountsNumberingAndFlags)
{
    ASSERT_TRUE(sim.start({"--channels", "4", "--fps", "10", "--size", "352x240"}, "secret1"));
    BackupRun r(sim.port(), from, to, 0b11);
    BackupRecorder::Setup s = localSetup(dir.path());
    FixedSpace roomy(qint64(1) << 40);
    s.space = &roomy;
    std::vector<int> percents;
    r.recorder.onPercent = [&](int p) { percents.push_back(p); };
    ASSERT_TRUE(r.recorder.Start(s).isEmpty());
    ASSERT_TRUE(run(r));
    EXPECT_EQ(r.result.ending, BackupRecorder::Ending::Completed) << r.result.error.toStdString();
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.back(), 99);

    QFile block(QDir(dir.path()).filePath("Front/" + record::BackupBlockNames::blockFile(BackupPaths::Stamp(from), 0)));
    ASSERT_TRUE(block.open(QIODevice::ReadOnly)) << block.fileName().toStdString();
    record::BackupBlockReader reader;
    ASSERT_TRUE(reader.open(&block));
    std::array<int, 4> video {}, audio {}, keys {};
    while (auto rec = reader.next()) {
        ASSERT_LT(rec->header.channel, 2); // neither video nor audio of unticked channels
        if (rec->header.isVideo()) {
            ++video[rec->header.channel];
            EXPECT_EQ(rec->header.coding(), 2);
            if (rec->header.gopPosition == 0)
                ++keys[rec->header.channel];
        } else if (rec->header.isAudio()) {
            ++audio[rec->header.channel];
        }
    }
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(video[std::size_t(c)], r.video[std::size_t(c)].load()) << c;
        EXPECT_EQ(audio[std::size_t(c)], r.audio[std::size_t(c)].load()) << c;
        EXPECT_GT(keys[std::size_t(c)], 0);
    }
}

TEST_F(RemoteBackup, EndingsTellWhatHappened)
{
    // Cancel: the connection is closed by the operator before the range ends.
    {
        ASSERT_TRUE(sim.start({"--channels", "2", "--fps", "10", "--size", "352x240", "--split", "4096"}, "secret1"));
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-7200);
        BackupRun r(sim.port(), at(start), at(start.addSecs(3599)), 0b1);
        BackupRecorder::Setup s = localSetup(dir.path());
        s.rangeSeconds = 3599;
        ASSERT_TRUE(r.recorder.Start(s).isEmpty());
        r.start();
        ASSERT_TRUE(TestLoop::waitFor([&] { return r.video[0].load() > 20; }, 60000));
        r.cancel();
        ASSERT_TRUE(TestLoop::waitFor([&] { return r.ended; }));
        EXPECT_LT(r.recorder.Percent(), 100);
    }
    // Disk full for AVI: the file cannot be opened, the failure says so, once, and the backup ends failed.
    {
        BackupRecorder recorder;
        BackupRecorder::Setup s;
        s.type = BackupRecorder::Type::Avi;
        s.channelMask = 1;
        s.aviFolder = dir.path();
        s.aviBaseName = "x";
        FixedSpace full(1024);
        s.space = &full;
        QStringList messages;
        recorder.onAviError = [&](int, const QString &m) { messages.append(m); };
        recorder.onFailure = [&](const QString &m) { messages.append(m); };
        ASSERT_TRUE(recorder.Start(s).isEmpty());
        STREAM_FRAME_HEADER h;
        QByteArray frame(100, '\0');
        h.dwEntrySize = 48 + 104;
        h.dwDataSize = 100;
        h.btVideoCodec = 2;
        h.wWidth = 352;
        h.wHeight = 240;
        h.dwSeconds = 1000;
        recorder.WriteVideo(h, frame.constData());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], QStringLiteral("AVI file was closed.(Disk full)"));
        const BackupRecorder::Result result = recorder.Finish();
        EXPECT_EQ(result.ending, BackupRecorder::Ending::Failed);
        EXPECT_EQ(result.error, messages[0]);
    }
    // Nothing written: a range without recordings.
    {
        RecSimProcess empty;
        ASSERT_TRUE(empty.start({"--channels", "2", "--fps", "10", "--size", "352x240", "--recorded-hours", "1"}, "secret1"));
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-3);
        BackupRun r(empty.port(), at(start), at(start.addSecs(119)), 0b1);
        QTemporaryDir other;
        BackupRecorder::Setup s = localSetup(other.path());
        ASSERT_TRUE(r.recorder.Start(s).isEmpty());
        r.start();
        // The recorder goes on with its first recording, which lies past the range: the backup ends by itself.
        ASSERT_TRUE(TestLoop::waitFor([&] { return r.ended; }, 30000));
        EXPECT_EQ(r.result.ending, BackupRecorder::Ending::NoData);
    }
}

TEST_F(RemoteBackup, LocalDiskFullStopsTheBackupAndSaysSo)
{
    ASSERT_TRUE(sim.start({"--channels", "2", "--fps", "10", "--size", "352x240"}, "secret1"));
    BackupRun r(sim.port(), from, to, 0b1);
    BackupRecorder::Setup s = localSetup(dir.path());
    FixedSpace space(qint64(1) << 40);
    s.space = &space;
    s.blockBytes = 256 * 1024; // small blocks: the next one needs room again
    ASSERT_TRUE(r.recorder.Start(s).isEmpty());
    r.start();
    ASSERT_TRUE(TestLoop::waitFor([&] { return r.video[0].load() > 5; }, 60000));
    space.set(1024);
    ASSERT_TRUE(TestLoop::waitFor([&] { return r.ended; }, 60000));
    EXPECT_EQ(r.result.ending, BackupRecorder::Ending::Failed);
    EXPECT_EQ(r.result.error, QStringLiteral("There is no room left for the backup on the target disk."));
}

// Whether a backup reached the end of its range, on the clock the client says its frames carry (the local-time
// flag: wall-clock fields read as UTC, or as this computer's local time; Brenik and Focus count theirs on the
// recorder's clock, as UTC, and say so, which the UTC rows stand for), in zones east and west of UTC, with the first
// frame at the range's start, a few seconds before it (a key frame put in front) or hours after it (the recording
// starts late in a range longer than the zone's offset). Only a backup whose frames reach the end of the range's last
// second completes; one cut two minutes short, or without its last second, is interrupted, whichever clock and zone.
TEST(BackupCompletion, RangeEndOnTheRecordersClockInEveryZone)
{
    const qint64 start = QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    struct Row { qint64 length; qint64 firstFrame; qint64 stepMs; };
    // The range 00:00:00 to 00:04:59 at 10 pictures a second as the page asks for it, and ten hours at one picture
    // every ten seconds whose recording starts 1 h or 8 h in.
    const Row rows[] = {{5 * 60, 0, 100}, {10 * 3600, 3600, 10000}, {10 * 3600, 8 * 3600, 10000}};
    const int zones[] = {-8 * 3600, -3 * 3600 - 1800, -3600, 0, 3 * 3600, 9 * 3600};
    enum class Cut { None, LastSecond, TwoMinutes };
    FixedSpace roomy(qint64(1) << 40);
    for (const Row &row : rows)
        for (const int offset : zones)
            for (const bool local : {false, true})
                for (const int early : {0, 3})
                    for (const Cut cut : {Cut::None, Cut::LastSecond, Cut::TwoMinutes}) {
                        // Sparse frames cannot tell a missing last second: it lies within one frame interval.
                        const bool short_ = cut == Cut::TwoMinutes || (cut == Cut::LastSecond && row.stepMs < 1000);
                        SCOPED_TRACE(testing::Message() << "range " << row.length << " s, first frame "
                                                        << row.firstFrame << " s in, UTC" << (offset >= 0 ? "+" : "")
                                                        << offset / 3600.0 << ", stamps "
                                                        << (local ? "local" : "UTC")
                                                        << ", " << early << " s early, cut " << int(cut));
                        const qint64 end = start + row.length - 1;
                        QTemporaryDir dir;
                        BackupRecorder recorder;
                        BackupRecorder::Setup s;
                        s.type = BackupRecorder::Type::Local;
                        s.channelMask = 1;
                        s.rangeSeconds = quint32(end - start);
                        // Wall-clock fields read as UTC, and as local time of a zone `offset` east of UTC.
                        s.rangeStartSeconds = {start, start - offset};
                        s.rangeEndSeconds = {end, end - offset};
                        s.space = &roomy;
                        const BackupPaths::Split split = BackupPaths::SplitTarget(dir.path(), dir.path() + "/F/x.vqb");
                        ASSERT_TRUE(split.ok);
                        QDir().mkpath(split.absoluteFolder);
                        s.target = BackupPaths::MakeTarget(dir.path(), split, 1, "{zone}");
                        ASSERT_TRUE(recorder.Start(s).isEmpty());
                        const qint64 shift = local ? -offset : 0;
                        const qint64 baseMs = (start + shift + row.firstFrame - early) * 1000;
                        const qint64 lastMs = (end + shift + 1) * 1000 - 1
                            - (cut == Cut::TwoMinutes ? 120000 : cut == Cut::LastSecond ? 1000 : 0);
                        QByteArray frame(100, '\0');
                        STREAM_FRAME_HEADER h;
                        h.dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
                        h.dwEntrySize = 48 + 104;
                        h.dwDataSize = 100;
                        h.btVideoCodec = 2;
                        h.btMarker = local ? 1 : 0;
                        h.wWidth = 352;
                        h.wHeight = 240;
                        for (qint64 t = baseMs, n = 0; t <= lastMs; t += row.stepMs, ++n) {
                            h.dwSeconds = quint32(t / 1000);
                            h.wMilliseconds = quint16(t % 1000);
                            h.wFrameIndex = quint16(n % 10);
                            recorder.WriteVideo(h, frame.constData());
                        }
                        const BackupRecorder::Result result = recorder.Finish();
                        EXPECT_EQ(result.ending, short_ ? BackupRecorder::Ending::Interrupted
                                                        : BackupRecorder::Ending::Completed);
                        EXPECT_EQ(result.localStamps, local);
                    }
}

// Two cameras over a two-minute range, the first whole. The second lacks 20 s inside the range, or ends 20 s before
// the others: the backup is not complete, and the time it names is where the second camera's pictures stop. A
// backup with a camera whose pictures lacked tens of seconds was told "Completed", and one whose cameras ended apart
// named the latest end.
TEST(BackupCompletion, EachCamerasPicturesAreJudgedForAHole)
{
    const qint64 start = QDateTime(QDate(2026, 3, 10), QTime(21, 7, 0), QTimeZone::utc()).toSecsSinceEpoch();
    const qint64 end = start + 119;
    struct Row { const char *what; qint64 holeFromS; qint64 holeToS; bool interrupted; };
    const Row rows[] = {
        {"whole", 0, 0, false},
        {"20 s missing inside the range", 40, 60, true},
        {"ends 20 s early", 100, 120, true},
        {"4 s missing: a pause of the recording", 40, 44, false},
    };
    FixedSpace roomy(qint64(1) << 40);
    for (const Row &row : rows) {
        {
            SCOPED_TRACE(row.what);
            QTemporaryDir dir;
            BackupRecorder recorder;
            BackupRecorder::Setup s;
            s.type = BackupRecorder::Type::Local;
            s.channelMask = 3;
            s.rangeSeconds = quint32(end - start);
            s.rangeStartSeconds = {start, start};
            s.rangeEndSeconds = {end, end};
            s.space = &roomy;
            const BackupPaths::Split split = BackupPaths::SplitTarget(dir.path(), dir.path() + "/F/x.vqb");
            ASSERT_TRUE(split.ok);
            QDir().mkpath(split.absoluteFolder);
            s.target = BackupPaths::MakeTarget(dir.path(), split, 1, "{hole}");
            ASSERT_TRUE(recorder.Start(s).isEmpty());
            QByteArray frame(100, '\0');
            STREAM_FRAME_HEADER h;
            h.dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
            h.dwEntrySize = 48 + 104;
            h.dwDataSize = 100;
            h.btVideoCodec = 2;
            h.wWidth = 352;
            h.wHeight = 240;
            for (qint64 t = start * 1000, n = 0; t < (end + 1) * 1000; t += 100, ++n) {
                for (quint8 c : {0, 1}) {
                    const qint64 second = t / 1000 - start;
                    if (c == 1 && second >= row.holeFromS && second < row.holeToS)
                        continue;
                    h.btChannel = c;
                    h.dwSeconds = quint32(t / 1000);
                    h.wMilliseconds = quint16(t % 1000);
                    h.wFrameIndex = quint16(n % 10);
                    recorder.WriteVideo(h, frame.constData());
                }
            }
            const BackupRecorder::Result result = recorder.Finish();
            EXPECT_EQ(result.ending, row.interrupted ? BackupRecorder::Ending::Interrupted
                                                     : BackupRecorder::Ending::Completed);
            EXPECT_EQ(result.videoShort, row.interrupted);
            if (row.interrupted)
                EXPECT_EQ(result.lastVideoMs, (start + row.holeFromS) * 1000 - 100);
        }
    }
}

// A disk that fills up in the middle of a block: the write fails, the block's end cannot be written either, and
// the result names that block as unfinished (the player refuses it) besides the files written.
TEST(BackupCompletion, BlockCutByAFullDiskIsNamedUnfinished)
{
    QTemporaryDir dir;
    BackupRecorder recorder;
    BackupRecorder::Setup s;
    s.type = BackupRecorder::Type::Local;
    s.channelMask = 1;
    const BackupPaths::Split split = BackupPaths::SplitTarget(dir.path(), dir.path() + "/F/x.vqb");
    ASSERT_TRUE(split.ok);
    QDir().mkpath(split.absoluteFolder);
    s.target = BackupPaths::MakeTarget(dir.path(), split, 1, "{full}");
    FixedSpace roomy(qint64(1) << 40); // the space the system reports; the file size limit below is the full disk
    s.space = &roomy;
    ASSERT_TRUE(recorder.Start(s).isEmpty());
    // Small frames: when one no longer fits, too little room is left for the block's index and end.
    QByteArray frame(700, 'x');
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
    h.dwEntrySize = 48 + 704;
    h.dwDataSize = 700;
    h.btVideoCodec = 2;
    h.wWidth = 352;
    h.wHeight = 240;
    {
        FileSizeLimit full(100 * 1024);
        for (int i = 0; i < 400; ++i) {
            h.dwSeconds = quint32(1700000000 + i / 10);
            h.wMilliseconds = quint16(i % 10 * 100);
            h.wFrameIndex = quint16(i % 10);
            recorder.WriteVideo(h, frame.constData());
        }
    }
    BackupRecorder::Result result;
    {
        FileSizeLimit full(100 * 1024); // still full while the writers close
        result = recorder.Finish();
    }
    EXPECT_EQ(result.ending, BackupRecorder::Ending::Failed);
    ASSERT_EQ(result.files.size(), 1);
    EXPECT_EQ(result.unfinished, result.files);
    QFile block(result.files[0]);
    ASSERT_TRUE(block.open(QIODevice::ReadOnly));
    record::BackupBlockReader reader;
    EXPECT_FALSE(reader.open(&block) && reader.hasTrailer());
}

// Sound that comes only a few seconds after the pictures of its camera begin: the AVI file keeps it, after silence
// from the file's start, and the backup completes (the file was kept without sound, and before that the backup
// failed with "AVI file was closed." and all files were stopped).
TEST(BackupCompletion, AviSoundStartingAfterThePicturesIsKeptAfterSilence)
{
    QTemporaryDir dir;
    BackupRecorder recorder;
    BackupRecorder::Setup s;
    s.type = BackupRecorder::Type::Avi;
    s.channelMask = 1;
    s.aviFolder = dir.path();
    s.aviBaseName = QStringLiteral("late");
    FixedSpace roomy(qint64(1) << 40);
    s.space = &roomy;
    QStringList messages;
    recorder.onAviError = [&](int, const QString &m) { messages.append(m); };
    ASSERT_TRUE(recorder.Start(s).isEmpty());
    const QByteArray frame(100, 'x');
    STREAM_FRAME_HEADER v;
    v.dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
    v.dwEntrySize = 48 + 104;
    v.dwDataSize = 100;
    v.btVideoCodec = 2;
    v.wWidth = 352;
    v.wHeight = 240;
    STREAM_FRAME_HEADER a;
    a.dwFrameKind = FRAME_KIND_PLAY_AUDIO;
    a.wDataOffset = 48;
    a.wBlockCount = 1;
    a.btAudioChannels = 1;
    a.wSamplesPerSec = 8000;
    a.btBitsPerSample = 16;
    // Ten pictures a second, a key picture on each whole second; 100 ms of sound with each from the fourth second on.
    for (int i = 0; i < 60; ++i) {
        v.dwSeconds = a.dwSeconds = quint32(1700000000 + i / 10);
        v.wMilliseconds = a.wMilliseconds = quint16(i % 10 * 100);
        v.wFrameIndex = quint16(i % 10);
        recorder.WriteVideo(v, frame.constData());
        if (i >= 30) {
            const QByteArray pcm = QByteArray(48, '\0') + markedSound(a.wMilliseconds, 100, 8000);
            a.wBlockSize = quint16(pcm.size() - 48);
            a.dwEntrySize = quint32(pcm.size() + 48);
            recorder.WriteAudio(a, pcm.constData());
        }
    }
    const BackupRecorder::Result result = recorder.Finish();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(result.ending, BackupRecorder::Ending::Completed) << result.error.toStdString();
    ASSERT_EQ(result.files, QStringList {dir.filePath("late_1_0000.avi")});
    // The file's main header: the pictures from the first key picture on, five whole seconds and the last up to
    // 900 ms at 30 chunks a second, and the sound beside them.
    QFile avi(result.files[0]);
    ASSERT_TRUE(avi.open(QIODevice::ReadOnly));
    const QByteArray head = avi.read(64);
    ASSERT_EQ(head.mid(24, 4), QByteArray("avih"));
    EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 48), quint32(5 * 30 + 900 * 30 / 1000 + 1));
    EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 56), 2u);
    // Three seconds of silence (the file starts with the first second), then the three seconds of sound sent.
    const std::vector<qint16> samples = soundIn(result.files[0], 8000);
    EXPECT_NEAR(soundedSeconds(samples, 8000), 3.0, 0.1);
    const std::vector<double> marks = marksIn(samples, 8000);
    ASSERT_EQ(marks.size(), 3u);
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_NEAR(marks[i], 3.0 + double(i), 0.01) << "the mark of second " << i + 4;
}

TEST(BackupPathsTable, NamesAndTargets)
{
    struct Row { QString device, folder; };
    const Row rows[] = {{"Front", "Front"},
                        {"Front/Door: 1 ", "FrontDoor 1"},
                        {"../../etc", "etc"},
                        {"a\\b|c?d*e<f>g\"h", "abcdefgh"},
                        {QString("x\x01\x1fy"), "xy"},
                        {"..", ""}};
    for (const Row &r : rows)
        EXPECT_EQ(BackupPaths::DeviceFolder(r.device), r.folder) << r.device.toStdString();

    TIMESTRUCT start;
    start.wYear = 2013;
    start.btMonth = 5;
    start.btDay = 9;
    start.btHour = 8;
    EXPECT_EQ(BackupPaths::TargetPath("/srv/Backup", "Front", start, false), "/srv/Backup/Front/20130509_0800.vqb");
    EXPECT_EQ(BackupPaths::TargetPath("/srv/Backup\\", "Front", start, true), "/srv/Backup/Front/20130509_0800.avi");
    EXPECT_EQ(BackupPaths::TargetPath("/srv/Backup/", "..", start, true), "/srv/Backup/20130509_0800.avi");
    TIMESTRUCT unset;
    unset.wYear = 0xFFFF;
    EXPECT_EQ(BackupPaths::Stamp(unset), "655350000_0000");

    const BackupPaths::Choice inOwn = BackupPaths::FromChosenPath("/srv/Backup/Front/myclip.avi", "Front");
    EXPECT_EQ(inOwn.backupFolder, "/srv/Backup/");
    EXPECT_EQ(inOwn.baseName, "myclip");
    const BackupPaths::Choice other = BackupPaths::FromChosenPath("/data/Other/my clip.vqb", "Front");
    EXPECT_EQ(other.backupFolder, "/data/Other/");
    EXPECT_EQ(other.baseName, "my clip");

    const BackupPaths::Split split = BackupPaths::SplitTarget("/srv/Backup/", "/srv/Backup/Front/my clip.vqb");
    ASSERT_TRUE(split.ok);
    EXPECT_EQ(split.folder, "Front");
    EXPECT_EQ(split.baseName, "myclip");
    const BACKUP_TARGET t = BackupPaths::MakeTarget("/srv/Backup/", split, 4, "{id}");
    EXPECT_EQ(t.mode, BACKUP_TARGET::SingleBackup);
    EXPECT_EQ(t.driveMask, 4u);
    EXPECT_EQ(t.driveCount, 1u);
    EXPECT_EQ(t.driveRoots[2], "/srv/Backup");
    EXPECT_EQ(t.channelCount, 4u);
    EXPECT_EQ(t.folder, "Front");
    EXPECT_EQ(t.baseName, "myclip");

    EXPECT_FALSE(BackupPaths::SplitTarget("/srv/Backup/", "/srv/Other/x.vqb").ok);
    EXPECT_FALSE(BackupPaths::SplitTarget("/srv/Backup/", "/srv/Backup/../x.vqb").ok);
    EXPECT_FALSE(BackupPaths::SplitTarget("/srv/Backup/", "/srv/Backup/Front/" + QString(200, u'n') + ".vqb").ok);
    EXPECT_FALSE(BackupPaths::SplitTarget("/srv/" + QString(260, u'f'), "/srv/" + QString(260, u'f') + "/a/b.vqb").ok);
}

#include "BackupRecorderTest.moc"
