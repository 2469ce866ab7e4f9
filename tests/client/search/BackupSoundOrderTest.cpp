// Sound that a recorder sends apart from its pictures, seconds or minutes ahead of them (as a Pellam recorder does) or
// behind them, goes into a backup by its time: each AVI file's sound plays with its pictures from the first picture
// on, and a block backup of a few minutes is one block whose records a player meets in time order, with every sound
// frame sent in it, also the sound that came ahead of pictures that never followed.
#include "client/media/record/BackupBlockReader.h"
#include "client/net/StreamFrameHeader.h"
#include "client/search/BackupPaths.h"
#include "client/search/BackupRecorder.h"
#include "platform/DiskSpace.h"
#include "tests/client/media/record/AviTestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Rate = 8000;
constexpr int SoundMs = 40;
constexpr int Channels = 2;
constexpr qint64 StartMs = 1700000050000; // ten seconds before a minute begins

class RoomyDisk : public platform::DiskSpace
{
public:
    qint64 freeBytes(const QString &) const override { return qint64(1) << 40; }
    qint64 totalBytes(const QString &) const override { return qint64(1) << 41; }
};

// Picture k of a camera at 30 a second from StartMs.
qint64 pictureTime(int k)
{
    return StartMs + k * 100 / 3;
}

// A frame as the backup client hands it out: the 48-byte header's room, then the payload.
struct Frame
{
    STREAM_FRAME_HEADER header;
    QByteArray bytes;
};

Frame picture(int channel, int k, const QByteArray &payload)
{
    Frame f;
    const qint64 t = pictureTime(k);
    f.header.dwFrameKind = FRAME_KIND_BACKUP_VIDEO;
    f.header.btChannel = quint8(channel);
    f.header.dwSeconds = quint32(t / 1000);
    f.header.wMilliseconds = quint16(t % 1000);
    f.header.wDataOffset = STREAM_FRAME_HEADER::kWireSize;
    f.header.dwDataSize = quint32(payload.size());
    f.header.dwEntrySize = quint32(2 * STREAM_FRAME_HEADER::kWireSize + payload.size());
    f.header.btVideoCodec = 2;
    f.header.wWidth = 320;
    f.header.wHeight = 240;
    f.header.wFrameIndex = quint16(k % 10);
    f.bytes = QByteArray(STREAM_FRAME_HEADER::kWireSize, '\0') + payload;
    return f;
}

Frame sound(int channel, qint64 t)
{
    Frame f;
    const QByteArray pcm = markedSound(t, SoundMs, Rate);
    f.header.dwFrameKind = FRAME_KIND_BACKUP_AUDIO;
    f.header.btChannel = quint8(channel);
    f.header.dwSeconds = quint32(t / 1000);
    f.header.wMilliseconds = quint16(t % 1000);
    f.header.wDataOffset = STREAM_FRAME_HEADER::kWireSize;
    f.header.dwEntrySize = quint32(2 * STREAM_FRAME_HEADER::kWireSize + pcm.size());
    f.header.wBlockCount = 1;
    f.header.wBlockSize = quint16(pcm.size()); // linear PCM, written as it is
    f.header.btAudioChannels = 1;
    f.header.wSamplesPerSec = Rate;
    f.header.btBitsPerSample = 16;
    f.bytes = QByteArray(STREAM_FRAME_HEADER::kWireSize, '\0') + pcm;
    return f;
}

// Cuts every file of this process in `folder` to nothing, also files without a name there (opened unnamed, or
// deleted since); how many.
int cutFilesIn(const QString &folder)
{
    int cut = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget().startsWith(folder + u'/') && ::ftruncate(fd.fileName().toInt(), 0) == 0)
            ++cut;
    }
    return cut;
}

// Writes 0xFF over every file of this process in `folder`, keeping its length (as a bad disk or another program
// might): each length the file holds reads as 4 GB; how many.
int garbleFilesIn(const QString &folder)
{
    int garbled = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (!fd.symLinkTarget().startsWith(folder + u'/'))
            continue;
        const int handle = fd.fileName().toInt();
        const QByteArray ones(int(::lseek(handle, 0, SEEK_END)), '\xFF');
        if (!ones.isEmpty() && ::pwrite(handle, ones.constData(), std::size_t(ones.size()), 0) == ones.size())
            ++garbled;
    }
    return garbled;
}

} // namespace

TEST(BackupSoundOrder, SoundGoesInByItsTime)
{
    QTemporaryDir fixtures;
    const QList<QByteArray> h264 = makeFrames(fixtures.path(), QStringLiteral("libx264"), QStringLiteral("264"), 40);
    ASSERT_EQ(h264.size(), 40) << "ffmpeg could not make the H.264 fixture";
    struct Row
    {
        const char *what;
        BackupRecorder::Type type;
        qint64 leadMs;     // the sound comes this much before its pictures (below 0: after them)
        int pictureSeconds;
        int soundSeconds;  // longer than the pictures: the recorder was lost after sending the sound ahead
        // Halfway through, the held frames' file is cut short or overwritten (another program, a bad disk).
        enum class Hold { Kept, Cut, Garbled } hold = Hold::Kept;
        int pictureBytes = 0;  // pictures this big: a few seconds of them are more than the recorder holds in memory
    };
    // The whole range's sound before its pictures is more than the recorder holds in memory.
    const Row rows[] = {
        {"AVI, sound 12 s ahead of its pictures", BackupRecorder::Type::Avi, 12000, 150, 150},
        {"AVI, sound 2 s behind its pictures", BackupRecorder::Type::Avi, -2000, 150, 150},
        {"AVI, the range's sound before its pictures", BackupRecorder::Type::Avi, 200000, 150, 150},
        {"blocks, sound 12 s ahead of its pictures", BackupRecorder::Type::Local, 12000, 150, 150},
        {"blocks, the range's sound before its pictures", BackupRecorder::Type::Local, 200000, 150, 150},
        {"blocks, sound with its pictures", BackupRecorder::Type::Local, 0, 150, 150},
        {"blocks, sound 3 s behind its pictures", BackupRecorder::Type::Local, -3000, 150, 150},
        {"blocks, recorder lost after sending sound 12 s ahead", BackupRecorder::Type::Local, 12000, 100, 112},
        {"blocks, the range's sound before its pictures, its held part lost", BackupRecorder::Type::Local, 200000, 150,
         150, Row::Hold::Cut},
        {"blocks, the range's sound before its pictures, its held part overwritten", BackupRecorder::Type::Local,
         200000, 150, 150, Row::Hold::Garbled},
        {"blocks, large pictures held back for the sound behind them, their held part lost",
         BackupRecorder::Type::Local, 0, 8, 8, Row::Hold::Cut, 200 << 10},
    };
    RoomyDisk roomy;
    const auto check = [&](const Row &row) {
        QTemporaryDir dir;
        BackupRecorder recorder;
        BackupRecorder::Setup s;
        s.type = row.type;
        s.channelMask = (1u << Channels) - 1;
        s.space = &roomy;
        s.aviFolder = dir.path();
        s.aviBaseName = QStringLiteral("order");
        const BackupPaths::Split split = BackupPaths::SplitTarget(dir.path(), dir.path() + "/F/order.vqb");
        ASSERT_TRUE(split.ok);
        QDir().mkpath(split.absoluteFolder);
        s.target = BackupPaths::MakeTarget(dir.path(), split, Channels, "{order}");
        ASSERT_TRUE(recorder.Start(s).isEmpty());

        // What comes, in the order it comes: pictures at their time, sound `leadMs` before its own.
        struct Arrival
        {
            qint64 at;
            Frame frame;
        };
        std::vector<Arrival> arrivals;
        for (int k = 0; k < row.pictureSeconds * 30; ++k)
            for (int c = 0; c < Channels; ++c)
                arrivals.push_back({pictureTime(k), picture(c, k, h264[k % 40].leftJustified(row.pictureBytes, '\0'))});
        for (qint64 t = StartMs; t < StartMs + row.soundSeconds * 1000; t += SoundMs)
            for (int c = 0; c < Channels; ++c)
                arrivals.push_back({t - row.leadMs, sound(c, t)});
        std::stable_sort(arrivals.begin(), arrivals.end(),
                         [](const Arrival &a, const Arrival &b) { return a.at < b.at; });
        QTemporaryDir temp;
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            const Arrival &a = arrivals[i];
            if (row.hold != Row::Hold::Kept && i == arrivals.size() / 2) {
                EXPECT_GT(row.hold == Row::Hold::Cut ? cutFilesIn(temp.path()) : garbleFilesIn(temp.path()), 0)
                    << "nothing held in " << temp.path().toStdString();
            }
            if (IsAudioFrameKind(a.frame.header.dwFrameKind))
                recorder.WriteAudio(a.frame.header, a.frame.bytes.constData());
            else
                recorder.WriteVideo(a.frame.header, a.frame.bytes.constData());
        }
        const BackupRecorder::Result result = recorder.Finish();
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        if (row.hold != Row::Hold::Kept) {
            // The frames cannot come out in their order: the backup fails and says what was held where.
            const QString held = row.pictureBytes > 0 ? QStringLiteral("pictures") : QStringLiteral("sound");
            EXPECT_EQ(result.ending, BackupRecorder::Ending::Failed);
            EXPECT_TRUE(result.error.startsWith("The backup's " + held + " held in the temporary folder " + temp.path()
                                                + " cannot be read back: "
                                                + (row.hold == Row::Hold::Cut
                                                       ? "its file is shorter than what was written into it"
                                                       : "its file holds a frame longer than what was written into it")))
                << result.error.toStdString();
            return;
        }
        EXPECT_EQ(result.ending, BackupRecorder::Ending::Completed) << result.error.toStdString();

        if (row.type == BackupRecorder::Type::Avi) {
            ASSERT_EQ(result.files.size(), Channels);
            for (const QString &file : result.files) {
                SCOPED_TRACE(file.toStdString());
                // Every picture from the first one (a key picture) on, and every second's sound beside its pictures.
                const std::vector<double> pictures = picturesIn(file);
                ASSERT_EQ(pictures.size(), std::size_t(row.pictureSeconds * 30));
                const std::vector<qint16> samples = soundIn(file, Rate);
                const std::vector<double> marks = marksIn(samples, Rate);
                ASSERT_EQ(marks.size(), std::size_t(row.pictureSeconds)) << "a second's sound is missing";
                for (std::size_t second = 0; second < marks.size(); ++second)
                    EXPECT_NEAR(marks[second], pictures[second * 30], 0.1) << "second " << second;
                EXPECT_NEAR(soundedSeconds(samples, Rate), row.pictureSeconds, 0.1);
            }
            return;
        }
        const QStringList blocks = QDir(split.absoluteFolder).entryList({QStringLiteral("*.vqb")}, QDir::Files);
        ASSERT_EQ(blocks.size(), 1) << blocks.join(' ').toStdString();
        QFile block(QDir(split.absoluteFolder).filePath(blocks[0]));
        ASSERT_TRUE(block.open(QIODevice::ReadOnly));
        record::BackupBlockReader reader;
        ASSERT_TRUE(reader.open(&block) && reader.hasTrailer());
        std::array<int, Channels> pictures {}, sounds {};
        qint64 latest = 0;
        int behind = 0;
        while (const auto r = reader.next()) {
            const qint64 ms = qint64(r->header.seconds) * 1000 + r->header.milliseconds;
            // A record a second or more behind one before it: a player meets the moments out of their order.
            if (ms < latest - 1000)
                ++behind;
            latest = std::max(latest, ms);
            ASSERT_LT(r->header.channel, Channels);
            ++(r->header.isVideo() ? pictures : sounds)[r->header.channel];
        }
        EXPECT_EQ(behind, 0);
        for (int c = 0; c < Channels; ++c) {
            EXPECT_EQ(pictures[std::size_t(c)], row.pictureSeconds * 30) << c;
            EXPECT_EQ(sounds[std::size_t(c)], row.soundSeconds * 1000 / SoundMs) << c;
        }
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        check(row);
    }
}
