#include "player/BackupFileReader.h"

#include "PlayerFixtures.h"
#include "tests/tools/WatchedFifo.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>

using namespace playertest;

namespace {

class Reader : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = WriteRecording(dir.path(), Recording{});
        ASSERT_FALSE(path.isEmpty()) << "could not write the recording";
        ASSERT_TRUE(ParseBlock(path, block));
        ASSERT_EQ(block.entries.size(), 6);
    }
    QString variant(const QString &name, const QByteArray &bytes)
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(WriteFile(p, bytes));
        return p;
    }

    QTemporaryDir dir;
    QString path;
    Block block;
};

struct Walked
{
    quint16 marker;
    QByteArray payload;
};

std::vector<Walked> walkForward(BackupFileReader &r, QFile *f)
{
    std::vector<Walked> out;
    while (r.ReadNextRecord(f)) {
        const BACKUP_FRAME_HEADER h = r.GetFrameHeader(f);
        QByteArray payload;
        if (h.isVideo())
            payload = QByteArray(r.GetFrameBuffer(f) + BackupFileReader::kPayloadOffset, h.length);
        else if (h.isAudio())
            payload = QByteArray(r.GetAudioBuffer(f), h.length);
        out.push_back({h.marker, payload});
    }
    return out;
}

} // namespace

TEST_F(Reader, VariantsOpenWithTheirTimesIndexAndKeyFrames)
{
    const qint64 startMs = qint64(kBaseSeconds) * 1000;
    const qint64 endMs = qint64(kBaseSeconds + 2) * 1000 + 901;
    QByteArray cut = block.bytes;
    cut.chop(1000);
    QByteArray badMagic = block.bytes;
    badMagic[0] = 'X';
    QByteArray badTrailerMagic = block.bytes;
    badTrailerMagic[badTrailerMagic.size() - BACKUP_FILE_TRAILER::Size] = 'X';
    QByteArray badFirstRecord = block.bytes;
    badFirstRecord[block.records.front().offset] = badFirstRecord[block.records.front().offset + 1] = '\0';
    // Never finished: the records and no trailer behind them.
    const QByteArray unfinished = block.bytes.left(block.records.back().offset + 24 + block.records.back().payload.size());
    using R = BackupFileReader::Refusal;

    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool opens;
        qint64 start, end;
        int entries;
        bool keys; // first and last key frame found (else both 0)
        R refusal = R::None;
    };
    Rewrite none;
    none.index = false;
    Rewrite garbage;
    garbage.garbageBefore[5] = QByteArray(37, char(0xBA));
    garbage.garbageBefore[40] = QByteArray("\xAB\xBA\x00\x07", 4);
    Rewrite other;
    other.otherBefore[3] = 41;
    Rewrite v257, v258, v259;
    v257.version = 257;
    v258.version = 258;
    v259.version = 259;
    const Case cases[] = {
        {"as written", block.bytes, true, startMs, endMs, 6, true},
        {"rewritten as 256", RewriteBlock(block, Rewrite{}), true, startMs, endMs, 6, true},
        {"version 257", RewriteBlock(block, v257), true, startMs, endMs, 6, true},
        {"version 258, short entries", RewriteBlock(block, v258), true, startMs, endMs, 6, true},
        {"no index", RewriteBlock(block, none), true, startMs, endMs, 0, false},
        {"garbage between records", RewriteBlock(block, garbage), true, startMs, endMs, 6, true},
        {"0xABBC record", RewriteBlock(block, other), true, startMs, endMs, 6, true},
        // Damaged files are refused with their reason rather than played in part: without the trailer
        // the end of the records cannot be told from a cut through one; a whole file whose trailer has only
        // its magic word wrong is damaged, not incomplete; one whose first record is broken has nothing to
        // start from.
        {"cut short", cut, false, 0, 0, 0, false, R::Unfinished},
        {"never finished", unfinished, false, 0, 0, 0, false, R::Unfinished},
        {"trailer magic damaged", badTrailerMagic, false, 0, 0, 0, false, R::BadTrailer},
        {"first record damaged", badFirstRecord, false, 0, 0, 0, false, R::BadFirstRecord},
        {"not a block", badMagic, false, 0, 0, 0, false, R::NotABackup},
        {"version 259", RewriteBlock(block, v259), false, 0, 0, 0, false, R::BadTrailer},
        {"no such file", QByteArray(), false, 0, 0, 0, false, R::Unreadable},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString p = c.bytes.isNull() ? dir.filePath("missing.vqb") : variant(QString("v%1.vqb").arg(n++), c.bytes);
        BackupFileReader r;
        QFile *f = r.Open(p);
        ASSERT_EQ(f != nullptr, c.opens) << c.what;
        EXPECT_EQ(r.LastRefusal(), c.refusal) << c.what;
        if (!f)
            continue;
        EXPECT_EQ(r.GetStartTimeMs(f), c.start) << c.what;
        EXPECT_EQ(r.GetEndTimeMs(f), c.end) << c.what;
        EXPECT_EQ(r.GetIndexCount(f), c.entries) << c.what;
        if (c.keys) {
            // First key frame: the first record; last: the index's last entry (channel 1, frame 20).
            EXPECT_GE(r.GetFirstKeyOffset(f), 72) << c.what;
            EXPECT_GT(r.GetLastKeyOffset(f), r.GetFirstKeyOffset(f)) << c.what;
            ASSERT_TRUE(r.LoadDataStart(f)) << c.what;
            EXPECT_EQ(r.GetFrameOffset(f), r.GetFirstKeyOffset(f)) << c.what;
            ASSERT_TRUE(r.LoadDataLast(f)) << c.what;
            const BACKUP_FRAME_HEADER last = r.GetFrameHeader(f);
            EXPECT_EQ(last.channel, 1) << c.what;
            EXPECT_EQ(last.gopPosition, 0) << c.what;
            EXPECT_EQ(last.seconds, kBaseSeconds + 2) << c.what;
        } else {
            EXPECT_EQ(r.GetFirstKeyOffset(f), 0) << c.what;
            EXPECT_EQ(r.GetLastKeyOffset(f), 0) << c.what;
            // Without an index the start is found by scanning from the top of the file.
            ASSERT_TRUE(r.LoadDataStart(f)) << c.what;
            EXPECT_EQ(r.GetFrameOffset(f), 72) << c.what;
        }
    }
}

// What stands beside backups under a backup's name need not be a file: a FIFO, or a link to one, is refused at once
// as no backup (opening it to read would wait for a writer). A link to a backup plays like the backup.
TEST_F(Reader, FifoIsRefusedAtOnceAndALinkToABackupOpens)
{
    using namespace std::chrono_literals;
    WatchedFifo fifo(dir.filePath("pipe.vqb"), 10s);
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.vqb"), dir.filePath("to-pipe.vqb")));
    ASSERT_TRUE(QFile::link(path, dir.filePath("to-backup.vqb")));
    struct Case
    {
        const char *name;
        bool opens;
    };
    for (const Case &c : {Case {"pipe.vqb", false}, Case {"to-pipe.vqb", false}, Case {"to-backup.vqb", true}}) {
        SCOPED_TRACE(c.name);
        BackupFileReader r;
        QFile *f = r.Open(dir.filePath(c.name));
        EXPECT_FALSE(fifo.waitedOn()) << "the reader waited for a writer of the FIFO";
        ASSERT_EQ(f != nullptr, c.opens);
        if (!f) {
            EXPECT_EQ(r.LastRefusal(), BackupFileReader::Refusal::NotABackup);
            continue;
        }
        EXPECT_EQ(r.GetFileName(f), dir.filePath(c.name));
        EXPECT_EQ(r.GetIndexCount(f), 6);
        ASSERT_TRUE(r.LoadDataStart(f));
        EXPECT_EQ(r.GetFrameOffset(f), r.GetFirstKeyOffset(f));
    }
    EXPECT_TRUE(fifo.inPlace());
}

TEST_F(Reader, ForwardWalkReturnsEveryRecordAcrossGarbageAndEventRecords)
{
    Rewrite w;
    w.garbageBefore[5] = QByteArray(37, char(0xBA));
    w.garbageBefore[20] = QByteArray("\xAB\xBA\x01", 3);
    w.otherBefore[30] = 17;
    const QString p = variant("walk.vqb", RewriteBlock(block, w));
    BackupFileReader r;
    QFile *f = r.Open(p);
    ASSERT_TRUE(f);
    const std::vector<Walked> walked = walkForward(r, f);
    ASSERT_EQ(walked.size(), block.records.size() + 1);
    size_t k = 0;
    for (const Walked &x : walked) {
        if (x.marker == 0xABBC)
            continue;
        ASSERT_LT(k, block.records.size());
        EXPECT_EQ(x.marker, block.records[k].header.marker) << k;
        EXPECT_EQ(x.payload, block.records[k].payload) << k;
        ++k;
    }
    EXPECT_EQ(k, block.records.size());
    EXPECT_FALSE(r.ReadNextRecord(f)) << "stays at the end of the records";
}

TEST_F(Reader, StepBackByEachMethod)
{
    struct Step
    {
        int result;
        int channel;
        int gop;
    };
    Recording codec5;
    codec5.codec = 5;
    codec5.baseName = "C5";
    const QString c5 = WriteRecording(dir.path(), codec5);
    ASSERT_FALSE(c5.isEmpty());
    Rewrite keysOnly;
    keysOnly.extraFlags = 0x10;

    struct Case
    {
        const char *what;
        QString path;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // By the index: one entry back each step, whatever its channel.
        {"index", path, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, -1, -1}}},
        // Key frames only, along the previous-record offsets.
        {"key frames only", variant("keys.vqb", RewriteBlock(block, keysOnly)),
         {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, -1, -1}}},
        // Frame by frame: entering a group loads its key frame first (2), then the frame itself (0).
        {"frame by frame", c5, {{2, 0, 0}, {0, 0, 0}, {2, 1, 0}, {0, 1, 9}, {2, 0, 0}, {0, 0, 9}, {0, 1, 8}, {0, 0, 8}}},
    };
    for (const Case &c : cases) {
        BackupFileReader r;
        QFile *f = r.Open(c.path);
        ASSERT_TRUE(f) << c.what;
        ASSERT_TRUE(r.LoadDataLast(f)) << c.what;
        int i = 0;
        for (const Step &s : c.steps) {
            const int result = r.LoadDataPrev(f);
            ASSERT_EQ(result, s.result) << c.what << " step " << i;
            if (result == 0) {
                const BACKUP_FRAME_HEADER h = r.GetFrameHeader(f);
                EXPECT_EQ(h.channel, s.channel) << c.what << " step " << i;
                EXPECT_EQ(h.gopPosition, s.gop) << c.what << " step " << i;
            } else if (result == 2) {
                const BACKUP_FRAME_HEADER k = r.GetVideoHeader(f);
                EXPECT_EQ(k.channel, s.channel) << c.what << " step " << i;
                EXPECT_EQ(k.gopPosition, 0) << c.what << " step " << i;
            }
            ++i;
        }
    }
}

// A recorder's block may open its index with an event entry (offset 0) before the first key frame's entry, and
// its channel may start in the middle of a group of pictures: the file opens, starts at its first key frame and
// reads on to its last record.
TEST_F(Reader, EventEntryBeforeTheFirstKeyFrame)
{
    const EventFirstBlock b = WriteEventFirstBlock(dir.path());
    ASSERT_FALSE(b.path.isEmpty()) << "could not write the block";
    ASSERT_EQ(b.keys.size(), 2u);
    BackupFileReader r;
    QFile *f = r.Open(b.path);
    ASSERT_TRUE(f) << int(r.LastRefusal());
    EXPECT_EQ(r.GetIndexCount(f), 3);
    EXPECT_EQ(r.GetFirstKeyOffset(f), b.keys.front());
    EXPECT_EQ(r.GetLastKeyOffset(f), b.keys.back());

    ASSERT_TRUE(r.LoadDataStart(f));
    EXPECT_EQ(r.GetFrameOffset(f), b.keys.front());
    EXPECT_EQ(r.GetFrameHeader(f).gopPosition, 0);
    EXPECT_EQ(r.GetFrameHeader(f).seconds, kBaseSeconds + 1);
    // Forward from the first key frame: every later record, in order.
    std::vector<qint64> read;
    while (r.ReadNextRecord(f))
        read.push_back(r.GetFrameOffset(f));
    const auto key = std::find(b.offsets.begin(), b.offsets.end(), b.keys.front());
    EXPECT_EQ(read, std::vector<qint64>(key + 1, b.offsets.end()));

    // The event entry chosen by position has no key frame before it: the walk starts at the one after it.
    ASSERT_TRUE(r.LoadDataPosition(f, 0, 0x1));
    EXPECT_EQ(r.GetFrameOffset(f), b.keys.front());
    ASSERT_TRUE(r.LoadDataLast(f));
    EXPECT_EQ(r.GetFrameOffset(f), b.keys.back());
}

// Event entries among and after the key frames of a file longer than the last-key walk (over 1,024 records): Last
// reaches the last key frame, an event entry chosen by position leads to the key frame at or before it, and a
// step back by the index passes an event entry to the group before it; in both index entry sizes.
TEST_F(Reader, EventEntriesAmongTheKeyFrames)
{
    struct Case
    {
        const char *what;
        int channels;
        quint16 version;
    };
    const Case cases[] = {{"one channel", 1, 256}, {"four channels", 4, 256}, {"four channels, short entries", 4, 258}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BlockLayout l;
        l.channels = c.channels;
        l.lastFrame = 299; // 30 s with sound: 300 records a channel and 750 of sound
        l.width = 176;
        l.height = 120;
        l.audio = true;
        l.eventsMs = {14050, 29960};
        l.version = c.version;
        l.name = QString("EVENTS%1_%2.vqb").arg(c.channels).arg(c.version);
        const LaidOutBlock b = WriteLaidOutBlock(dir.path(), l);
        ASSERT_FALSE(b.path.isEmpty());
        ASSERT_GT(b.offsets.size(), 1024u);
        BackupFileReader r;
        QFile *f = r.Open(b.path);
        ASSERT_TRUE(f) << int(r.LastRefusal());
        const int count = r.GetIndexCount(f);
        ASSERT_EQ(count, 30 * c.channels + 2);

        ASSERT_TRUE(r.LoadDataLast(f));
        EXPECT_EQ(r.GetFrameOffset(f), b.keys.back());
        EXPECT_EQ(r.GetFrameHeader(f).seconds, kBaseSeconds + 29);

        // Entry 15 x channels is the event at 14.05 s, the last entry the one at 29.96 s; the entry before each
        // is the last channel's key frame of that second.
        const quint64 all = ~quint64(0);
        const int middle = 15 * c.channels;
        for (const auto &[entry, second] : {std::pair{middle, 14}, std::pair{count - 1, 29}}) {
            ASSERT_TRUE(r.LoadDataPosition(f, quint32(entry), all)) << entry;
            const BACKUP_FRAME_HEADER h = r.GetFrameHeader(f);
            EXPECT_EQ(h.seconds, kBaseSeconds + quint32(second)) << entry;
            EXPECT_EQ(h.channel, c.channels - 1) << entry;
            EXPECT_EQ(h.gopPosition, 0) << entry;
        }

        // By the index from channel 0's key frame at 15 s: the frame before is the last channel's at 14 s.
        ASSERT_TRUE(r.LoadDataPosition(f, quint32(middle + 1), all));
        ASSERT_EQ(r.GetFrameHeader(f).seconds, kBaseSeconds + 15);
        ASSERT_EQ(r.LoadDataPrev(f), BackupFileReader::PrevRecord);
        EXPECT_EQ(r.GetFrameHeader(f).seconds, kBaseSeconds + 14);
        EXPECT_EQ(r.GetFrameHeader(f).channel, c.channels - 1);
    }
}

TEST_F(Reader, EightFilesAtOnce)
{
    BackupFileReader r;
    QFile *files[8];
    for (auto &f : files) {
        f = r.Open(path);
        ASSERT_TRUE(f);
    }
    EXPECT_EQ(r.Open(path), nullptr) << "a ninth file";
    r.Close(files[3]);
    EXPECT_EQ(r.GetFileName(files[3]), QString());
    EXPECT_NE(r.Open(path), nullptr) << "a freed slot is used again";
    EXPECT_EQ(r.Open(dir.filePath("missing.vqb")), nullptr);
}
