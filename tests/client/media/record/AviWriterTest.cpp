#include "FakeDiskSpace.h"
#include "FileSizeLimit.h"
#include "AviTestMedia.h"
#include "client/media/record/AviFileWriter.h"
#include "tests/client/media/MediaFixtures.h"
#include "tests/tools/WatchedFifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace {

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QByteArray pcmTone(int samples)
{
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(i * 0.05)), pcm.data() + 2 * i);
    return pcm;
}

class AviWriter : public ::testing::Test
{
protected:
    static inline QTemporaryDir *fixtures = nullptr;
    static inline QList<QByteArray> h264;
    static inline QList<QByteArray> mpeg4;

    static void SetUpTestSuite()
    {
        fixtures = new QTemporaryDir;
        QDir(fixtures->path()).mkdir(QStringLiteral("h264"));
        QDir(fixtures->path()).mkdir(QStringLiteral("mpeg4"));
        h264 = makeFrames(fixtures->path() + QStringLiteral("/h264"), QStringLiteral("libx264"), QStringLiteral("264"), 40);
        mpeg4 = makeFrames(fixtures->path() + QStringLiteral("/mpeg4"), QStringLiteral("mpeg4"), QStringLiteral("m4v"), 40);
    }
    static void TearDownTestSuite()
    {
        delete fixtures;
        fixtures = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(h264.size(), 40) << "ffmpeg could not make the H.264 fixture";
        ASSERT_EQ(mpeg4.size(), 40) << "ffmpeg could not make the MPEG-4 fixture";
    }

    QTemporaryDir out;
    FakeDiskSpace disk;

    // One frame in the second before the recording, then frames i of the fixture at 10 per second from
    // second 100 on, frame i with place i % 10 in its group.
    static void feed(AviFileWriter &w, const QList<QByteArray> &frames, int codecFlag, const QByteArray &pcm)
    {
        w.WriteVideo(0, frames[0].constData(), int(frames[0].size()), 320, 240, 30, 0, 99, 900, codecFlag);
        for (int i = 0; i < frames.size(); ++i) {
            const uint sec = 100 + i / 10;
            const int ms = (i % 10) * 100;
            EXPECT_TRUE(w.WriteVideo(0, frames[i].constData(), int(frames[i].size()), 320, 240, 30, i % 10, sec, ms,
                                     codecFlag));
            if (!pcm.isEmpty()) {
                EXPECT_TRUE(w.WriteAudio(0, pcm.constData(), int(pcm.size()), sec, ms, 1, 16000, 16));
            }
        }
    }
};

} // namespace

// Chunks per second: 30 for each full second; the last second ends with its frame at 900 ms, chunk 27 of 30.
constexpr int LastSecondChunks = 900 * 30 / 1000 + 1;
constexpr int ChunksFor4s = 30 + 30 + 30 + LastSecondChunks;

TEST_F(AviWriter, H264WithAudioIsPacedAt30AndDecodesClean)
{
    AviFileWriter w(&disk);
    ASSERT_TRUE(w.OpenAviFile(0, out.path() + QLatin1Char('/'), QStringLiteral("cam"), -1));
    EXPECT_TRUE(w.WriteAudio(0, "xx", 2, 99, 0, 1, 16000, 16)) << "audio before the first video is left out";
    feed(w, h264, 1, pcmTone(1600));
    // Audio that another channel skips (its video has not started) leaves the streams' format alone.
    ASSERT_TRUE(w.OpenAviFile(1, out.path(), QStringLiteral("other"), -1));
    EXPECT_TRUE(w.WriteAudio(1, "abcd", 4, 100, 0, 2, 44100, 8));
    const QString path = w.fileName(0);
    EXPECT_EQ(path, out.path() + QStringLiteral("/cam_0000.avi"));
    w.StopAviFile(0);
    EXPECT_FALSE(w.IsOpenAviFile(0));

    const QJsonArray streams = probeStreams(path);
    ASSERT_EQ(streams.size(), 2) << run(QStringLiteral("ffprobe"), {path}).constData();
    const QJsonObject v = streams[0].toObject();
    EXPECT_EQ(v[QStringLiteral("codec_name")].toString(), QStringLiteral("h264"));
    // The stream runs at 30 chunks a second (the pictures themselves come at their own 10 a second).
    EXPECT_EQ(v[QStringLiteral("time_base")].toString(), QStringLiteral("1/30"));
    EXPECT_EQ(v[QStringLiteral("nb_frames")].toString().toInt(), ChunksFor4s);
    EXPECT_EQ(v[QStringLiteral("duration_ts")].toInt(), ChunksFor4s);
    // The demuxer drops empty chunks, so only the real frames are read.
    EXPECT_EQ(v[QStringLiteral("nb_read_packets")].toString().toInt(), 40);
    EXPECT_EQ(v[QStringLiteral("nb_read_frames")].toString().toInt(), 40);
    EXPECT_EQ(v[QStringLiteral("width")].toInt(), 320);
    const QJsonObject a = streams[1].toObject();
    EXPECT_EQ(a[QStringLiteral("codec_name")].toString(), QStringLiteral("pcm_s16le"));
    EXPECT_EQ(a[QStringLiteral("sample_rate")].toString(), QStringLiteral("16000"));
    EXPECT_EQ(a[QStringLiteral("channels")].toInt(), 1);
    EXPECT_EQ(a[QStringLiteral("nb_frames")].toString().toInt(), 40 * 1600) << "audio from the first video time on";

    EXPECT_EQ(run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                             QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}),
              QByteArray());

    const QByteArray b = ReadFileBytes(path);
    ASSERT_GT(b.size(), 2100);
    EXPECT_EQ(u32(b, 4), quint32(b.size() - 8));
    EXPECT_EQ(b.mid(12, 4), "LIST");
    EXPECT_EQ(u32(b, 16), 4u + 64 + 124 + 102);
    EXPECT_EQ(u32(b, 24 + 8), 33333u) << "microseconds per frame at 30";
    EXPECT_EQ(u32(b, 24 + 8 + 12), 0x810u) << "avih flags";
    // The video stream's bitmap header: "LIST" at 88, "strh" at 100, "strf" at 164, its 40 bytes from 172.
    EXPECT_EQ(b.mid(164, 4), "strf");
    EXPECT_EQ(u32(b, 172), 40u);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 172 + 14), 24) << "bit count";
    EXPECT_EQ(b.mid(172 + 16, 4), "x264");
    EXPECT_EQ(u32(b, 172 + 20), 320u * 240 * 3) << "image size";
    EXPECT_EQ(u32(b, 24 + 8 + 16), quint32(ChunksFor4s));
    EXPECT_EQ(b.mid(88 + 124 + 102, 4), "JUNK");
    EXPECT_EQ(b.mid(2036, 4), "LIST");
    EXPECT_EQ(b.mid(2044, 4), "movi");
    EXPECT_EQ(b.mid(2048, 4), "00db");
    const qsizetype idx1 = 2044 + u32(b, 2040);
    ASSERT_EQ(b.mid(idx1, 4), "idx1");
    const quint32 entries = u32(b, idx1 + 4) / 16;
    EXPECT_EQ(entries, quint32(ChunksFor4s + 40));
    EXPECT_EQ(idx1 + 8 + entries * 16, b.size());
    EXPECT_EQ(u32(b, idx1 + 8 + 4), 0x10u) << "first chunk is a key frame";
    EXPECT_EQ(u32(b, idx1 + 8 + 8), 4u) << "offsets count from the movi fourcc";
    for (quint32 e = 0; e < entries; ++e) {
        const qsizetype at = idx1 + 8 + e * 16;
        const qsizetype chunk = 2044 + u32(b, at + 8);
        ASSERT_EQ(b.mid(chunk, 4), b.mid(at, 4)) << e;
        ASSERT_EQ(u32(b, chunk + 4), u32(b, at + 12)) << e;
    }
}

// A lost frame turns the rest of its group into empty chunks; MPEG-4 is labelled XVID.
TEST_F(AviWriter, LostFrameEmptiesTheRestOfTheGroup)
{
    AviFileWriter w(&disk);
    ASSERT_TRUE(w.OpenAviFile(3, out.path(), QStringLiteral("m4"), -1));
    w.WriteVideo(3, mpeg4[0].constData(), int(mpeg4[0].size()), 320, 240, 30, 0, 99, 0, 3);
    for (int i = 0; i < 20; ++i) {
        if (i == 13)
            continue; // frames 14-19 cannot be decoded without it
        ASSERT_TRUE(w.WriteVideo(3, mpeg4[i].constData(), int(mpeg4[i].size()), 320, 240, 30, i % 10, 100 + i / 10,
                                 (i % 10) * 100, 3));
    }
    const QString path = w.fileName(3);
    w.StopAll();
    const QJsonArray streams = probeStreams(path);
    ASSERT_EQ(streams.size(), 1);
    const QJsonObject v = streams[0].toObject();
    EXPECT_EQ(v[QStringLiteral("codec_name")].toString(), QStringLiteral("mpeg4"));
    EXPECT_EQ(v[QStringLiteral("nb_frames")].toString().toInt(), 30 + LastSecondChunks);
    EXPECT_EQ(v[QStringLiteral("nb_read_frames")].toString().toInt(), 13);
    EXPECT_EQ(run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                             QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}),
              QByteArray());
    EXPECT_EQ(ReadFileBytes(path).mid(88 + 84 + 16, 4), "XVID");
}

// Parts roll over before they reach the size limit, each at a key picture, so every part plays on its own and
// together they hold every picture: a live clip from its first whole second on, a backup from its first picture.
TEST_F(AviWriter, PartsRollAtTheSizeLimitKeepingEveryPicture)
{
    const struct
    {
        const char *what;
        record::AviStart start;
        int pictures;
    } cases[] = {
        {"live clip", record::AviStart::NextWholeSecond, 4 * 40 - 10},
        {"backup", record::AviStart::FirstKeyPicture, 4 * 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        record::AviLimits limits;
        limits.partBytes = 20 * 1024;
        AviFileWriter w(&disk, limits);
        // A '%' in the name is kept as text in every part's name.
        const QString name = QStringLiteral("Dev%1");
        ASSERT_TRUE(w.OpenAviFile(0, folder.path(), name, -1, c.start));
        for (int round = 0; round < 4; ++round)
            for (int i = 0; i < h264.size(); ++i)
                ASSERT_TRUE(w.WriteVideo(0, h264[i].constData(), int(h264[i].size()), 320, 240, 30, i % 10,
                                         100 + round * 4 + i / 10, (i % 10) * 100, 1))
                    << round << " " << i;
        EXPECT_EQ(w.GetLastError(0), 0);
        w.StopAll();
        const QStringList parts = QDir(folder.path()).entryList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
        ASSERT_GE(parts.size(), 3);
        int pictures = 0;
        for (int n = 0; n < parts.size(); ++n) {
            SCOPED_TRACE(parts[n].toStdString());
            const QString part = folder.filePath(parts[n]);
            EXPECT_EQ(parts[n], name + QStringLiteral("_%1.avi").arg(n, 4, 10, QLatin1Char('0')));
            EXPECT_LT(QFileInfo(part).size(), limits.partBytes);
            const QJsonArray streams = probeStreams(part);
            ASSERT_EQ(streams.size(), 1);
            EXPECT_EQ(streams[0].toObject()[QStringLiteral("codec_name")].toString(), QStringLiteral("h264"));
            pictures += streams[0].toObject()[QStringLiteral("nb_read_frames")].toString().toInt();
            // Every part starts on a key picture: it decodes on its own without an error.
            EXPECT_EQ(run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                                                     part, QStringLiteral("-f"), QStringLiteral("null"),
                                                     QStringLiteral("-")}),
                      QByteArray());
        }
        EXPECT_EQ(pictures, c.pictures);
    }
}

TEST_F(AviWriter, FailuresSetTheirStateCodes)
{
    AviFileWriter w(&disk);
    const char *key = h264[0].constData();
    const int keyLen = int(h264[0].size());

    // Time limit: one key frame per second; the file stops at the first frame more than 60 s after the first.
    ASSERT_TRUE(w.OpenAviFile(1, out.path(), QStringLiteral("timed"), 1));
    EXPECT_EQ(w.fileName(1), out.path() + QStringLiteral("/timed.avi"));
    uint sec = 1000;
    for (; sec < 1100; ++sec)
        if (!w.WriteVideo(1, key, keyLen, 320, 240, 30, 0, sec, 0, 1))
            break;
    EXPECT_EQ(w.GetLastError(1), 2);
    EXPECT_EQ(sec, 1000u + 1 + 61);
    w.StopAviFile(1);
    EXPECT_EQ(w.GetLastError(1), 0);

    // Picture size change: the file is completed and closed.
    ASSERT_TRUE(w.OpenAviFile(2, out.path(), QStringLiteral("size"), -1));
    w.WriteVideo(2, key, keyLen, 320, 240, 30, 0, 10, 0, 1);
    EXPECT_TRUE(w.WriteVideo(2, key, keyLen, 320, 240, 30, 0, 11, 0, 1));
    EXPECT_FALSE(w.WriteVideo(2, key, keyLen, 640, 480, 30, 0, 11, 500, 1));
    EXPECT_EQ(w.GetLastError(2), 6);
    EXPECT_FALSE(w.IsOpenAviFile(2));
    EXPECT_EQ(probeStreams(out.path() + QStringLiteral("/size_0000.avi")).size(), 1);

    // Disk floors: at opening without a time limit, and while recording.
    disk.free = (qint64(1) << 31) - 1;
    EXPECT_FALSE(w.OpenAviFile(5, out.path(), QStringLiteral("full"), -1));
    EXPECT_EQ(w.GetLastError(5), 4);
    EXPECT_TRUE(w.OpenAviFile(5, out.path(), QStringLiteral("full"), 5)) << "no floor at opening with a time limit";
    disk.free = 51200 * 1024 - 1;
    w.WriteVideo(5, key, keyLen, 320, 240, 30, 0, 10, 0, 1);
    EXPECT_TRUE(w.WriteVideo(5, key, keyLen, 320, 240, 30, 0, 11, 0, 1));
    EXPECT_FALSE(w.WriteVideo(5, key, keyLen, 320, 240, 30, 0, 12, 0, 1));
    EXPECT_EQ(w.GetLastError(5), 4);

    // Unopenable folder.
    EXPECT_FALSE(w.OpenAviFile(6, QStringLiteral("/proc/nonexistent"), QStringLiteral("x"), 5));
    EXPECT_EQ(w.GetLastError(6), 1);
    EXPECT_FALSE(w.WriteVideo(16, key, keyLen, 320, 240, 30, 0, 12, 0, 1));
}

// The files of an AVI backup go under names of the chosen folder that may be taken by anything: a FIFO, or a link to
// one or to a file elsewhere, is neither waited on nor written through (the file it names keeps its bytes); the
// channel cannot open its file and says so. A regular file under the name is written over, as always.
TEST_F(AviWriter, NameTakenByAFifoOrALinkIsNotWrittenThrough)
{
    using namespace std::chrono_literals;
    const QString elsewhere = out.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("keep me") == 7);
        QFile old(out.filePath(QStringLiteral("old_0000.avi")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("an older recording") > 0);
    }
    WatchedFifo fifo(out.filePath(QStringLiteral("pipe_0000.avi")), 10s);
    ASSERT_TRUE(fifo.made());
    WatchedFifo other(out.filePath(QStringLiteral("fifo")), 10s);
    ASSERT_TRUE(other.made());
    ASSERT_TRUE(QFile::link(out.filePath(QStringLiteral("fifo")), out.filePath(QStringLiteral("toPipe_0000.avi"))));
    ASSERT_TRUE(QFile::link(elsewhere, out.filePath(QStringLiteral("toFile_0000.avi"))));

    AviFileWriter w(&disk);
    const char *key = h264[0].constData();
    const int keyLen = int(h264[0].size());
    struct Case
    {
        const char *base;
        bool opens;
    };
    int channel = 0;
    for (const Case &c : {Case {"pipe", false}, Case {"toPipe", false}, Case {"toFile", false}, Case {"old", true}}) {
        SCOPED_TRACE(c.base);
        const bool opened = w.OpenAviFile(channel, out.path(), QLatin1String(c.base), -1);
        EXPECT_EQ(opened, c.opens);
        if (opened) {
            EXPECT_TRUE(w.WriteVideo(channel, key, keyLen, 320, 240, 30, 0, 10, 0, 1));
            EXPECT_TRUE(w.WriteVideo(channel, key, keyLen, 320, 240, 30, 0, 11, 0, 1));
            w.StopAviFile(channel);
            EXPECT_EQ(probeStreams(out.filePath(QStringLiteral("old_0000.avi"))).size(), 1);
        } else {
            EXPECT_EQ(w.GetLastError(channel), 1);
            EXPECT_FALSE(w.WriteVideo(channel, key, keyLen, 320, 240, 30, 0, 10, 0, 1));
        }
        ++channel;
    }
    EXPECT_FALSE(fifo.waitedOn());
    EXPECT_FALSE(other.waitedOn());
    EXPECT_TRUE(fifo.inPlace());
    EXPECT_TRUE(other.inPlace());
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QFileInfo(out.filePath(QStringLiteral("toFile_0000.avi"))).symLinkTarget(), elsewhere);
}

// The index cannot be written at close (disk full): the chunks are kept playable, with headers and no index.
TEST_F(AviWriter, LostIndexStillLeavesAPlayableFile)
{
    AviFileWriter w(&disk);
    ASSERT_TRUE(w.OpenAviFile(0, out.path(), QStringLiteral("noindex"), -1));
    feed(w, h264, 1, {});
    const QString path = w.fileName(0);
    const qint64 moviEnd = QFileInfo(path).size();
    ASSERT_GT(moviEnd, 2048);
    {
        FileSizeLimit limit(rlim_t(moviEnd + 8 + 16)); // room for the idx1 header and one entry only
        w.StopAviFile(0);
    }
    const QByteArray b = ReadFileBytes(path);
    ASSERT_EQ(b.size(), moviEnd) << "cut back to the end of movi";
    EXPECT_EQ(u32(b, 4), quint32(b.size() - 8));
    EXPECT_EQ(u32(b, 24 + 8 + 12), 0u) << "no index flag";
    EXPECT_EQ(u32(b, 2040), quint32(moviEnd - 2044));
    const QJsonArray streams = probeStreams(path);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].toObject()[QStringLiteral("nb_read_frames")].toString().toInt(), 40);
}

TEST_F(AviWriter, FileWithoutVideoKeepsABareHeader)
{
    AviFileWriter w(&disk);
    ASSERT_TRUE(w.OpenAviFile(0, out.path(), QStringLiteral("empty"), -1));
    w.WriteVideo(0, h264[1].constData(), int(h264[1].size()), 320, 240, 30, 1, 5, 0, 1);
    w.WriteVideo(0, h264[1].constData(), int(h264[1].size()), 320, 240, 30, 1, 6, 0, 1); // no key frame yet
    w.StopAll();
    const QByteArray b = ReadFileBytes(out.path() + QStringLiteral("/empty_0000.avi"));
    ASSERT_EQ(b.size(), 2048);
    EXPECT_EQ(u32(b, 4), 2040u);
    EXPECT_EQ(u32(b, 16), 68u);
    EXPECT_EQ(u32(b, 24 + 8 + 24), 0u) << "no streams";
    EXPECT_EQ(b.mid(88, 4), "JUNK");
    EXPECT_EQ(u32(b, 92), 1940u);
    EXPECT_EQ(b.mid(2036, 4), "LIST");
    EXPECT_EQ(u32(b, 2040), 4u);
}
