#include "BackupTestSupport.h"
#include "tests/tools/BytesRead.h"
#include "FakeDiskSpace.h"
#include "FileSizeLimit.h"
#include "client/media/record/BackupFileWriter.h"
#include "tests/tools/WatchedFifo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace backuptest;
using record::BackupBlockReader;

namespace {

class BackupWriter : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    FakeDiskSpace disk;
    FrameMaker frames;
    QString dir() const { return tmp.path() + QStringLiteral("/Backup/"); }
    QStringList files() const { return QDir(dir()).entryList(QDir::Files, QDir::Name); }
    void rollOverAndChain(const QString &name);
};

} // namespace

// A short backup in single-file mode, read back record by record through the reader.
TEST_F(BackupWriter, SingleFileBlockReadsBackWhole)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    ASSERT_EQ(w.Start(t, true), 1);

    const QList<BACKUP_FRAME_INFO> in = {
        frames.audio(1, 1000, 0),            // audio before any key frame: reference 0
        frames.video(0, 0, 1000, 40),        // key frame -> entry 0
        frames.video(0, 1, 1000, 80, 99),    // odd payload, not padded
        frames.video(40, 0, 1000, 120),      // channel 40 -> entry 1, second mask word
        frames.audio(1, 1000, 130),          // newest entry 1
        frames.video(0, 2, 1000, 160),
        frames.video(63, 5, 1001, 0),        // no key frame yet on 63
    };
    for (const BACKUP_FRAME_INFO &f : in)
        ASSERT_EQ(w.WriteFrame(f), 1);
    BACKUP_FRAME_INFO event = frames.base(2, 1001, 500, 0);
    event.kind = BACKUP_FRAME_INFO::Event;
    ASSERT_EQ(w.WriteFrame(event), 1);
    EXPECT_EQ(w.Close(), 1);

    EXPECT_EQ(files(), QStringList{QStringLiteral("X.vqb")}) << "the index copy replaces the .idx file";
    OpenBlock b(dir() + QStringLiteral("X.vqb"));
    ASSERT_TRUE(b.ok);
    const BACKUP_FILE_TRAILER &tr = b.reader.trailer();
    EXPECT_EQ(b.reader.header().sourceId, t.sourceId);
    EXPECT_EQ(tr.flags, 3u);
    EXPECT_EQ(tr.endOffset, b.file.size());
    EXPECT_EQ(tr.firstSeconds, 1000u);
    EXPECT_EQ(tr.lastSeconds, 1001u);
    EXPECT_EQ(tr.lastMilliseconds, 500);
    EXPECT_EQ(tr.channelMask, (quint64(1) << 0) | (1 << 1) | (1 << 2) | (quint64(1) << 40) | (quint64(1) << 63));
    EXPECT_EQ(tr.channelCount, 16u);
    EXPECT_EQ(tr.indexName, QStringLiteral("X.idx"));
    EXPECT_EQ(tr.ownPath, dir() + QStringLiteral("X.vqb"));
    EXPECT_EQ(tr.previousPath, tr.ownPath);
    EXPECT_EQ(tr.nextPath, tr.ownPath);
    EXPECT_EQ(tr.audio[1], (BACKUP_AUDIO_INFO{1, 1, 16, 8000, 640}));
    EXPECT_EQ(tr.audio[0], BACKUP_AUDIO_INFO{});

    // The index copy closes 2788 bytes before the end and its size field counts header and trailer.
    ASSERT_TRUE(b.reader.hasIndex());
    const auto &entries = b.reader.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(tr.indexCopyOffset + 72 + 16 * 3 + 32, b.file.size() - 2788);
    EXPECT_EQ(b.reader.indexTrailer().fileSize, 104u + 16 * 3);
    EXPECT_EQ(b.reader.indexTrailer().count, 3u);
    EXPECT_EQ(entries[2].marker, 0xABAB);
    EXPECT_EQ(entries[2].offset, 0u);
    EXPECT_EQ(entries[2].kind, 2);
    for (int i = 0; i < 2; ++i) {
        const auto rec = b.reader.recordAt(entries[i].offset);
        ASSERT_TRUE(rec);
        EXPECT_TRUE(rec->header.isVideo());
        EXPECT_EQ(rec->header.gopPosition, 0);
        EXPECT_EQ(rec->header.indexRef, quint32(i));
        EXPECT_EQ(entries[i].eventBits, 8);
    }

    // Records in order, chained by their previous-record offsets; payloads byte for byte.
    b.reader.rewind();
    qint64 previous = 72;
    const quint32 wantRef[] = {0, 0, 0, 1, 1, 0, 0x3FFFFF};
    for (int i = 0; i < in.size(); ++i) {
        const auto rec = b.reader.next();
        ASSERT_TRUE(rec) << i;
        EXPECT_EQ(rec->header.previousOffset, previous);
        previous = rec->offset;
        EXPECT_EQ(rec->payload, frames.payloads[i]);
        EXPECT_EQ(rec->header.channel, in[i].channel);
        EXPECT_EQ(rec->header.indexRef, wantRef[i]) << i;
        if (rec->header.isVideo()) {
            EXPECT_EQ(rec->header.flags, 0x52);
            EXPECT_EQ(rec->header.gopPosition, in[i].gopPosition);
            EXPECT_EQ(rec->header.width, 704);
        } else {
            EXPECT_EQ(rec->header.flags, 0x03);
            EXPECT_EQ(rec->header.width, 0);
        }
    }
    EXPECT_FALSE(b.reader.next()) << "the records end where the index copy starts";
    EXPECT_EQ(b.reader.recordsEnd(), tr.indexCopyOffset);
}

TEST_F(BackupWriter, CloseWithoutFramesWritesNothing)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 1, 0)), 11) << "not started";
    w.Start(t, true);
    EXPECT_EQ(w.Close(), 11);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(BackupWriter, RollsOverAtTheBlockLimitAndChainsTheBlocks)
{
    // A '%' in the backup's name is text: the continuation blocks carry the name unchanged.
    for (const QString name : {QStringLiteral("X"), QStringLiteral("b%1"), QStringLiteral("%2%3")})
        rollOverAndChain(name);
}

void BackupWriter::rollOverAndChain(const QString &name)
{
    SCOPED_TRACE(name.toStdString());
    QDir(dir()).removeRecursively();
    BackupFileWriter w(&disk, {4096, 1 << 20});
    BACKUP_TARGET t = target(tmp.path(), name);
    w.Start(t, true);
    QList<int> results;
    for (int i = 0; i < 20; ++i)
        results << w.WriteFrame(frames.video(0, i % 4, 2000 + i / 10, (i % 10) * 100, 500));
    EXPECT_EQ(w.Close(), 1);
    EXPECT_EQ(results.count(2), 2);
    EXPECT_EQ(results.count(1), 18);

    const QStringList want = {name + QStringLiteral("-0001.vqb"), name + QStringLiteral("-0002.vqb"),
                              name + QStringLiteral(".vqb")};
    ASSERT_EQ(files(), want);
    const QString paths[] = {dir() + want[2], dir() + want[0], dir() + want[1]};
    int records = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        OpenBlock b(paths[i]);
        ASSERT_TRUE(b.ok && b.reader.hasIndex());
        EXPECT_LE(b.reader.recordsEnd(), 4096);
        EXPECT_EQ(b.reader.trailer().previousPath, paths[qMax(0, i - 1)]);
        EXPECT_EQ(b.reader.trailer().nextPath, paths[qMin(2, i + 1)]);
        EXPECT_EQ(b.reader.indexTrailer().location >> 5 & 0x3FFF, quint32(i));
        // A block opened on a P-frame has no key-frame entry of its own yet.
        const auto first = b.reader.next();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->header.indexRef, first->header.gopPosition == 0 ? 0u : 0x3FFFFFu);
        for (auto r = first; r; r = b.reader.next())
            ++records;
    }
    EXPECT_EQ(records, 20);
}

// The block's size is tested after a picture, so the sound of cameras whose pictures stopped while their
// microphones go on grows the block until the next picture. It rolls the block over before it would pass its
// ceiling: each block opens whole, the next ones starting with sound, and the chain gives back every record in the
// order written.
TEST_F(BackupWriter, SoundBetweenPicturesNeverTakesABlockPastItsCeiling)
{
    constexpr qint64 kCeiling = 64 << 10;
    QDir(dir()).removeRecursively();
    BackupFileWriter w(&disk, {4096, 1 << 20, kCeiling});
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("S"));
    w.Start(t, true);
    // Each record by its moment and channel, in the order written.
    const auto name = [](quint32 sec, quint16 ms, quint16 channel) { return QStringLiteral("%1.%2/%3").arg(sec).arg(ms).arg(channel); };
    QStringList written;
    ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 2000, 0, 500)), BackupFileWriter::Written);
    written << name(2000, 0, 0);
    int rolledOver = 0;
    constexpr int kSounds = 300; // 300 kB: past the ceiling four times
    for (int i = 0; i < kSounds; ++i) {
        const quint32 sec = 2000 + quint32(i / 10);
        const quint16 ms = quint16(i % 10 * 100 + 40);
        const int r = w.WriteFrame(frames.audio(quint16(i % 4), sec, ms, 1000));
        ASSERT_TRUE(r == BackupFileWriter::Written || r == BackupFileWriter::BlockFull) << i << ": " << r;
        rolledOver += r == BackupFileWriter::BlockFull;
        written << name(sec, ms, quint16(i % 4));
    }
    EXPECT_EQ(rolledOver, 4);
    ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 2030, 0, 500)), BackupFileWriter::BlockFull);
    written << name(2030, 0, 0);
    EXPECT_EQ(w.Close(), BackupFileWriter::Written);

    QStringList read;
    QString path = dir() + QStringLiteral("S.vqb");
    for (int blocks = 0;; ++blocks) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_LT(blocks, int(files().size()));
        EXPECT_LE(QFileInfo(path).size(), kCeiling);
        OpenBlock b(path);
        ASSERT_TRUE(b.ok && b.reader.hasTrailer()) << int(b.reader.error());
        for (auto r = b.reader.next(); r; r = b.reader.next()) {
            EXPECT_EQ(r->payload, frames.payloads[read.size()]) << read.size();
            read << name(r->header.seconds, r->header.milliseconds, r->header.channel);
        }
        if (b.reader.trailer().nextPath == path) {
            EXPECT_EQ(blocks + 1, files().size()) << "every block is in the chain";
            break;
        }
        path = b.reader.trailer().nextPath;
    }
    EXPECT_EQ(read, written);
}

TEST_F(BackupWriter, SecondBackupOfTheSameNameNeverTouchesExistingBlocks)
{
    {
        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        w.WriteFrame(frames.video(0, 0, 10, 0));
        ASSERT_EQ(w.Close(), 1);
    }
    QFile other(dir() + QStringLiteral("X10.vqb")); // another backup whose name starts with ours
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    w.Start(t, true);
    // A file that appears between the scan and the first frame is skipped, not emptied.
    QFile squatter(dir() + QStringLiteral("X-0001.vqb"));
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    squatter.write("keep");
    squatter.close();
    ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 20, 0)), 1);
    EXPECT_EQ(w.currentBlockPath(), dir() + QStringLiteral("X-0002.vqb"));
    EXPECT_EQ(w.Close(), 1);
    EXPECT_EQ(QFileInfo(dir() + QStringLiteral("X-0001.vqb")).size(), 4);
}

// A run killed while it writes a block leaves that block without its end. The next backup of the name renames it
// as unfinished and says so, and numbers its own blocks from the first: nothing in the folder makes it look like
// the dead run's continuation. Finished blocks of earlier runs keep their names and their place in the numbering.
TEST_F(BackupWriter, BlockOfAKilledRunIsSetAsideAsUnfinished)
{
    for (const bool earlierFinished : {false, true}) {
        SCOPED_TRACE(earlierFinished ? "after a finished block" : "alone");
        QDir(dir()).removeRecursively();
        const QString name = earlierFinished ? QStringLiteral("X-0001.vqb") : QStringLiteral("X.vqb");
        if (earlierFinished) {
            BackupFileWriter w(&disk);
            BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
            w.Start(t, true);
            w.WriteFrame(frames.video(0, 0, 10, 0));
            ASSERT_EQ(w.Close(), 1);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BackupFileWriter w(&disk);
            BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
            w.Start(t, true);
            for (int i = 0; i < 50; ++i)
                w.WriteFrame(frames.video(0, 0, quint32(100 + i / 10), quint16(i % 10 * 100)));
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        {
            OpenBlock dead(dir() + name);
            ASSERT_TRUE(dead.ok) << "the killed run wrote its block";
            ASSERT_FALSE(dead.reader.hasTrailer());
        }

        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        ASSERT_EQ(w.setAsideBlocks().size(), 1);
        const QString setAside = QFileInfo(w.setAsideBlocks()[0]).fileName();
        EXPECT_TRUE(setAside.startsWith(name.chopped(4) + QStringLiteral("(Unfinished_"))) << setAside.toStdString();
        EXPECT_TRUE(setAside.endsWith(QStringLiteral(").vqb"))) << setAside.toStdString();
        ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 200, 0)), 1);
        EXPECT_EQ(w.currentBlockPath(), dir() + name) << "numbered as if the dead block were not there";
        EXPECT_EQ(w.Close(), 1);
        OpenBlock fresh(dir() + name);
        EXPECT_TRUE(fresh.ok && fresh.reader.hasTrailer());
        EXPECT_TRUE(QFileInfo::exists(dir() + setAside));
        if (earlierFinished) {
            OpenBlock first(dir() + QStringLiteral("X.vqb"));
            EXPECT_TRUE(first.ok && first.reader.hasTrailer());
        }
        // Set aside once: the next backup finds nothing more to rename.
        BackupFileWriter again(&disk);
        BACKUP_TARGET t2 = target(tmp.path(), QStringLiteral("X"));
        again.Start(t2, true);
        EXPECT_TRUE(again.setAsideBlocks().isEmpty());
        again.Stop();
    }
}

namespace {
} // namespace

// The blocks already in the folder are judged by their trailers alone, however large a block and its index claim
// to be: a sparse block of about 1 GiB whose index copy claims 64 Mi entries over a hole is told from an unfinished
// one by a few kilobytes read. Finished blocks stay; blocks without their trailer are set aside.
TEST_F(BackupWriter, UnfinishedCheckReadsTheTrailersAlone)
{
    {
        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        for (int i = 0; i < 4; ++i)
            w.WriteFrame(frames.video(0, i % 2, 50, quint16(i * 100)));
        ASSERT_EQ(w.Close(), 1);
    }
    QFile f(dir() + QStringLiteral("X.vqb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const qsizetype trailerAt = good.size() - 2788;
    const quint32 copyAt = qFromLittleEndian<quint32>(good.constData() + trailerAt + 1724);
    ASSERT_GT(copyAt, 72u);

    using Parts = QList<std::pair<qint64, QByteArray>>;
    const auto write = [&](const QString &name, qint64 size, const Parts &parts) {
        QFile out(dir() + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(size)); // a hole where nothing is written
        for (const auto &[at, bytes] : parts)
            ASSERT_TRUE(out.seek(at) && out.write(bytes) == bytes.size());
    };
    // A crafted block: the finished block's records and index header, an index copy of `entries` entries in a hole
    // (or, filled, the block's own entries over again), its index trailer and the block's trailer at the end, both
    // made to agree with the size.
    const auto crafted = [&](const QString &name, qint64 entries, bool withTrailer, bool filled = false) {
        const qint64 size = copyAt + 72 + entries * 16 + 32 + 2788;
        QByteArray indexTrailer = good.mid(trailerAt - 32, 32);
        qToLittleEndian<quint32>(quint32(size - 2788 - copyAt), indexTrailer.data() + 8);
        qToLittleEndian<quint32>(quint32(entries), indexTrailer.data() + 12);
        QByteArray trailer = good.right(2788);
        qToLittleEndian<quint32>(quint32(size), trailer.data() + 8);
        if (!withTrailer)
            qToLittleEndian<quint32>(0, trailer.data()); // its magic
        QByteArray head = good.left(copyAt + 72);
        const qint64 own = qFromLittleEndian<quint32>(good.constData() + trailerAt - 32 + 12);
        for (qint64 i = 0; filled && i < entries; ++i)
            head += good.mid(copyAt + 72 + (i % own) * 16, 16);
        write(name, size, {{0, head}, {size - 2788 - 32, indexTrailer}, {size - 2788, trailer}});
        return size;
    };
    {
        // Made small, the crafted block is whole to a reader that reads its index.
        crafted(QStringLiteral("small.vqb"), 2, true, true);
        OpenBlock small(dir() + QStringLiteral("small.vqb"));
        ASSERT_TRUE(small.ok && small.reader.hasTrailer() && small.reader.hasIndex());
        EXPECT_EQ(small.reader.entries().size(), 2);
        small.file.remove();
    }
    write(QStringLiteral("X-0001.vqb"), trailerAt, {{0, good.left(trailerAt)}});
    const qint64 craftedSize = crafted(QStringLiteral("X-0002.vqb"), qint64(64) << 20, true);
    crafted(QStringLiteral("X-0003.vqb"), qint64(64) << 20, false);

    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    w.Start(t, true);
    const qint64 read = BytesReadSoFar() - before;
    EXPECT_LT(read, 256 * 1024) << "the check read " << read << " bytes";
    QStringList setAside;
    for (const QString &path : w.setAsideBlocks())
        setAside.append(QFileInfo(path).fileName().section(u'(', 0, 0));
    setAside.sort();
    EXPECT_EQ(setAside, (QStringList {QStringLiteral("X-0001"), QStringLiteral("X-0003")}));
    EXPECT_EQ(QFileInfo(dir() + QStringLiteral("X.vqb")).size(), good.size());
    EXPECT_EQ(QFileInfo(dir() + QStringLiteral("X-0002.vqb")).size(), craftedSize);
    w.Stop();
}

// Names of the folder that are no regular file (a FIFO, links to a FIFO, to an unfinished block elsewhere, to
// nothing) are no blocks of ours: Start neither opens, renames nor removes them, and returns at once (a FIFO opened
// for reading would hold it until a writer came), and the backup writes its blocks under free names beside them,
// never through them.
TEST_F(BackupWriter, NamesThatAreNoRegularFileAreLeftAsTheyAre)
{
    using namespace std::chrono_literals;
    const QString elsewhere = tmp.path() + QStringLiteral("/elsewhere/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // An unfinished block outside the folder: its records without the trailer.
    QByteArray unfinished;
    {
        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("Y"));
        w.Start(t, true);
        for (int i = 0; i < 4; ++i)
            w.WriteFrame(frames.video(0, i % 2, 30, quint16(i * 100)));
        ASSERT_EQ(w.Close(), 1);
        QFile f(dir() + QStringLiteral("Y.vqb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        unfinished = f.readAll().chopped(BACKUP_FILE_TRAILER::Size);
        f.remove();
        QFile out(elsewhere + QStringLiteral("dead.vqb"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(unfinished) == unfinished.size());
    }
    struct Case
    {
        const char *what;
        const char *name;   // in the backup folder
        const char *fifo;   // a FIFO made here (relative to the folder), or null
        const char *linkTo; // the name is a link to this (relative to the folder), or null
    };
    const Case cases[] = {
        {"a FIFO", "X.vqb", "X.vqb", nullptr},
        {"a link to a FIFO", "X.vqb", "../elsewhere/fifo", "../elsewhere/fifo"},
        {"a link to a FIFO under a later block's name", "X-0001.vqb", "../elsewhere/fifo", "../elsewhere/fifo"},
        {"a link to an unfinished block", "X.vqb", nullptr, "../elsewhere/dead.vqb"},
        {"a link to nothing", "X.vqb", nullptr, "../elsewhere/gone.vqb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir()));
        const QString name = dir() + QLatin1String(c.name);
        std::optional<WatchedFifo> fifo;
        if (c.fifo) {
            fifo.emplace(QDir(dir()).absoluteFilePath(QLatin1String(c.fifo)), 10s);
            ASSERT_TRUE(fifo->made());
        }
        if (c.linkTo)
            ASSERT_TRUE(QFile::link(QLatin1String(c.linkTo), name));

        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        if (fifo)
            EXPECT_FALSE(fifo->waitedOn()) << "Start waited on the FIFO";
        EXPECT_TRUE(w.setAsideBlocks().isEmpty()) << w.setAsideBlocks().join(u' ').toStdString();
        ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 200, 0)), 1);
        ASSERT_EQ(w.WriteFrame(frames.video(0, 1, 200, 100)), 1);
        const QString written = w.currentBlockPath();
        EXPECT_NE(written, name);
        EXPECT_EQ(w.Close(), 1);
        OpenBlock block(written);
        EXPECT_TRUE(block.ok && block.reader.hasTrailer()) << written.toStdString();

        const QFileInfo now(name);
        if (c.linkTo) {
            EXPECT_EQ(now.symLinkTarget(), QDir::cleanPath(dir() + QLatin1String(c.linkTo))) << "the link stays";
        } else {
            EXPECT_TRUE(fifo->inPlace()) << "the FIFO stays";
        }
        if (fifo) {
            EXPECT_TRUE(fifo->inPlace());
            EXPECT_FALSE(fifo->waitedOn()) << "the backup waited on the FIFO";
        }
        QFile dead(elsewhere + QStringLiteral("dead.vqb"));
        ASSERT_TRUE(dead.open(QIODevice::ReadOnly));
        EXPECT_EQ(dead.readAll(), unfinished) << "the linked block is left as it is";
        EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("gone.vqb"))) << "nothing is created through a link";
    }
}

// Mode 1 writes over its oldest block by name. When that name has become a link meanwhile, the file it names is
// never emptied nor written: the block goes under the next name instead.
TEST_F(BackupWriter, ReuseModeNeverWritesThroughALink)
{
    const QString precious = tmp.path() + QStringLiteral("/precious.txt");
    {
        QFile f(precious);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("keep me") == 7);
    }
    BackupFileWriter w(&disk, {4096, 1 << 20});
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"), BACKUP_TARGET::ReuseOldestBlocks);
    t.driveQuota[0] = 3 * 4096;
    ASSERT_EQ(w.Start(t, true), 1);
    quint32 second = 4000;
    // Until the first block is finalized and the second one is being written.
    while (w.currentBlockPath() != dir() + QStringLiteral("X-0001.vqb") && second < 4100)
        w.WriteFrame(frames.video(0, 0, second++, 0, 1500));
    ASSERT_EQ(w.currentBlockPath(), dir() + QStringLiteral("X-0001.vqb"));
    ASSERT_TRUE(QFile::remove(dir() + QStringLiteral("X.vqb")));
    ASSERT_TRUE(QFile::link(precious, dir() + QStringLiteral("X.vqb")));
    for (int i = 0; i < 8; ++i)
        w.WriteFrame(frames.video(0, 0, second++, 0, 1500));
    w.Close();
    QFile f(precious);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QFileInfo(dir() + QStringLiteral("X.vqb")).symLinkTarget(), precious);
    OpenBlock last(dir() + QStringLiteral("X-0001.vqb"));
    ASSERT_TRUE(last.ok && last.reader.hasTrailer());
    EXPECT_EQ(last.reader.trailer().lastSeconds, second - 1) << "the newest frames went under the next name";
}

TEST_F(BackupWriter, EarlierMinuteFinalizesTheBlock)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    w.Start(t, true);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 600, 500)), 1);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 1, 600, 100)), 1) << "earlier, same minute";
    EXPECT_EQ(w.WriteFrame(frames.audio(1, 660, 0)), 1);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 2, 659, 900)), 3) << "earlier than the audio, previous minute";
    EXPECT_EQ(w.sequence(), 1u);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 659, 950)), 1);
    EXPECT_EQ(w.Close(), 1);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("X-0001.vqb"), QStringLiteral("X.vqb")}));
    OpenBlock first(dir() + QStringLiteral("X.vqb"));
    OpenBlock second(dir() + QStringLiteral("X-0001.vqb"));
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.reader.trailer().lastSeconds, 659u) << "the frame that went back is the block's last";
    EXPECT_EQ(second.reader.trailer().sequence, 1u);
    EXPECT_EQ(second.reader.indexTrailer().location >> 19, 1u);
}

TEST_F(BackupWriter, RefusalsAndLackOfRoom)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    w.Start(t, true);
    BACKUP_FRAME_INFO big = frames.video(0, 0, 5, 0);
    big.length = 1u << 24; // refused before the payload is touched
    EXPECT_EQ(w.WriteFrame(big), 18);
    EXPECT_EQ(w.WriteFrame(frames.video(64, 0, 5, 0)), 18);
    disk.free = (qint64(1) << 31) - 1;
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 5, 0)), 24);
    EXPECT_EQ(w.WriteFrame(frames.audio(0, 5, 0)), 24);
    EXPECT_EQ(w.Close(), 11);
    EXPECT_TRUE(files().isEmpty());

    BACKUP_TARGET longName = target(tmp.path(), QString(30, QLatin1Char('n')));
    disk.free = qint64(1) << 40;
    w.Start(longName, true);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 5, 0)), 16) << "index name longer than its trailer field";

    BACKUP_TARGET deep = target(tmp.path() + QLatin1Char('/') + QString(250, QLatin1Char('d')), QStringLiteral("X"));
    QDir().mkpath(deep.driveRoots[0]);
    w.Start(deep, true);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 5, 0)), 16) << "path longer than its trailer field";
    EXPECT_EQ(w.Close(), 11);

    BACKUP_TARGET disabled = target(tmp.path(), QStringLiteral("Y"));
    w.Start(disabled, false);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 5, 0)), 1);
    EXPECT_EQ(w.Close(), 11);
    EXPECT_TRUE(files().isEmpty());
}

// A write that the file system refuses (here: the process file-size limit) fails the backup instead of
// being reported as completed, and the block is not left looking whole.
TEST_F(BackupWriter, FailedWriteIsReportedAndLeavesNoFinalizedBlock)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    w.Start(t, true);
    ASSERT_EQ(w.WriteFrame(frames.video(0, 0, 100, 0, 2000)), 1);

    QList<int> results;
    int closed = 0;
    {
        FileSizeLimit limit(8192);
        for (int i = 1; i < 10; ++i)
            results << w.WriteFrame(frames.video(0, i, 100, i * 10, 2000));
        closed = w.Close();
    }

    EXPECT_TRUE(results.contains(23));
    EXPECT_EQ(results.last(), 23) << "a failed backup stays failed";
    EXPECT_EQ(closed, 23);
    OpenBlock b(dir() + QStringLiteral("X.vqb"));
    ASSERT_TRUE(b.ok);
    EXPECT_FALSE(b.reader.hasTrailer());
    EXPECT_LE(b.file.size(), 8192);
    int whole = 0;
    while (b.reader.next())
        ++whole;
    EXPECT_EQ(b.reader.recordsEnd(), 72 + whole * (24 + 2000)) << "cut back to the last whole record";
}

namespace {

// Little-endian fields placed by offset, written here from the format tables and nothing of the writer.
struct Bytes
{
    QByteArray b;
    void u16(int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
    void u32(int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
    void ascii(int at, const QByteArray &text) { std::memcpy(b.data() + at, text.constData(), size_t(text.size())); }
    void wide(int at, const QString &text)
    {
        for (int i = 0; i < text.size(); ++i)
            u16(at + 2 * i, text.at(i).unicode());
    }
    void tag(int at) // "RXQK", version 256, 0x6362
    {
        ascii(at, "RXQK");
        u16(at + 4, 256);
        u16(at + 6, 0x6362);
    }
};

} // namespace

// One key frame in single-file mode, compared with a block put together by hand from the format tables.
TEST_F(BackupWriter, OneRecordBlockMatchesTheFormatByteForByte)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("G"));
    ASSERT_EQ(w.Start(t, true), 1);
    BACKUP_FRAME_INFO f = frames.video(2, 0, 1700000000, 250, 5); // odd length: no padding
    ASSERT_EQ(w.WriteFrame(f), 1);
    ASSERT_EQ(w.Close(), 1);

    const QString own = QDir::cleanPath(tmp.path() + QStringLiteral("/Backup")) + QStringLiteral("/G.vqb");
    const int record = 72, copy = record + 24 + 5, trailer = copy + 72 + 16 + 32, size = trailer + 2788;
    Bytes e{QByteArray(size, '\0')};
    e.tag(0);
    e.ascii(8, t.sourceId);
    e.u16(record + 0, 0xABBA);
    e.b[record + 2] = 2;                        // channel
    e.b[record + 3] = char(2 | 0x10 | 0x40);    // coding 2, flag bits 0 and 1 of the source at bits 4 and 6
    e.u32(record + 4, 5);                       // length; position 0 in the top byte
    e.u16(record + 8, 704);
    e.u16(record + 10, 480);
    e.u32(record + 12, 1700000000);
    e.u32(record + 16, 250 | 0u << 10);         // index reference: entry 0, this key frame's own
    e.u32(record + 20, 72);                     // the first record names itself
    e.ascii(record + 24, QByteArray(f.payload, 5));
    e.tag(copy);
    e.ascii(copy + 8, t.sourceId);
    e.u16(copy + 72, 0xABAA);
    e.b[copy + 74] = 2;
    e.b[copy + 75] = 0;                         // video entry
    e.u32(copy + 76, record);
    e.u32(copy + 80, 1700000000);
    e.u16(copy + 84, 250);
    e.u16(copy + 86, 8);                        // event bits
    const int it = copy + 88;
    e.tag(it);
    e.u32(it + 8, 120);
    e.u32(it + 12, 1);
    e.u16(it + 16, 250);
    e.u16(it + 18, 250);
    e.u32(it + 20, 1700000000);
    e.u32(it + 24, 1700000000);
    e.u32(it + 28, 0);                          // drive A, block 0, sequence 0
    e.tag(trailer);
    e.u32(trailer + 8, quint32(size));
    e.u32(trailer + 12, 0x3);                   // finalized, index copied
    e.u16(trailer + 16, 250);
    e.u16(trailer + 18, 250);
    e.u32(trailer + 20, 1700000000);
    e.u32(trailer + 24, 1700000000);
    e.wide(trailer + 28, QStringLiteral("G.idx"));
    e.wide(trailer + 156, own);                 // no previous block: its own path
    e.wide(trailer + 676, own);
    e.wide(trailer + 1196, own);                // no next block yet
    e.u32(trailer + 1716, 0);
    e.u32(trailer + 1720, 72);
    e.u32(trailer + 1724, quint32(copy));
    e.u32(trailer + 1732, 16);
    e.u32(trailer + 1736, 1u << 2);

    QFile written(own);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray got = written.readAll();
    ASSERT_EQ(got.size(), e.b.size());
    for (int i = 0; i < size; ++i)
        ASSERT_EQ(quint8(got[i]), quint8(e.b[i])) << "first difference at offset " << i;
    EXPECT_EQ(files(), QStringList{QStringLiteral("G.vqb")}) << "the index file goes once it is copied";
}

// A key frame whose record fails after its index entry was written: the entry is taken back, so the
// block finalized at close names only records that are there.
TEST_F(BackupWriter, FailedKeyFrameLeavesNoIndexEntryBehind)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("K"));
    w.Start(t, true);
    ASSERT_EQ(w.WriteFrame(frames.video(1, 0, 200, 0, 100)), 1);
    {
        FileSizeLimit limit(1000); // the index entry fits below it, the 2000-byte record does not
        EXPECT_EQ(w.WriteFrame(frames.video(1, 0, 201, 0, 2000)), 23);
    }
    EXPECT_EQ(w.Close(), 23) << "the backup is still reported incomplete";
    OpenBlock b(dir() + QStringLiteral("K.vqb"));
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(b.reader.hasTrailer());
    ASSERT_TRUE(b.reader.hasIndex());
    ASSERT_EQ(b.reader.entries().size(), 1);
    for (const auto &entry : b.reader.entries()) {
        const auto r = b.reader.recordAt(entry.offset);
        ASSERT_TRUE(r.has_value()) << "entry points at offset " << entry.offset;
        EXPECT_EQ(r->header.seconds, 200u);
    }
    EXPECT_EQ(b.reader.indexTrailer().lastSeconds, 200u);
    EXPECT_EQ(b.reader.trailer().lastSeconds, 200u);
}

// A block whose only record failed holds no data: it is removed, not left for a reader to reject.
TEST_F(BackupWriter, BlockWithoutAnyRecordIsRemoved)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("E"));
    w.Start(t, true);
    {
        FileSizeLimit limit(3000);
        EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 300, 0, 3000)), 23);
    }
    EXPECT_EQ(w.Close(), 23);
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
}

// Mode 0 spreads blocks over the roots; a root is full when its quota is used.
TEST_F(BackupWriter, SpreadModeMovesToTheNextRootAndKeepsIndexFiles)
{
    QTemporaryDir second;
    BackupFileWriter w(&disk, {4096, 1 << 20});
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"), BACKUP_TARGET::SpreadOverDrives);
    t.driveRoots[2] = second.path();
    t.driveMask = 0b101;
    t.driveCount = 2;
    t.driveQuota[2] = 8192; // writing starts on the last root of the mask
    ASSERT_EQ(w.Start(t, true), 1);
    for (int i = 0; i < 8; ++i)
        w.WriteFrame(frames.video(0, 0, 3000 + i, 0, 1000));
    EXPECT_EQ(w.Close(), 1);
    const QStringList full = {QStringLiteral("X-0001.idx"), QStringLiteral("X-0001.vqb"), QStringLiteral("X.idx"),
                              QStringLiteral("X.vqb")};
    EXPECT_EQ(QDir(second.path() + QStringLiteral("/Backup")).entryList(QDir::Files, QDir::Name), full);
    EXPECT_TRUE(files().contains(QStringLiteral("X.vqb")));
    OpenBlock b(dir() + QStringLiteral("X.vqb"));
    ASSERT_TRUE(b.ok && b.reader.hasTrailer());
    EXPECT_EQ(b.reader.trailer().flags, 1u) << "no index copy in a multi-root block";

    QFile idx(dir() + QStringLiteral("X.idx"));
    ASSERT_TRUE(idx.open(QIODevice::ReadOnly));
    BACKUP_FILE_HEADER h;
    QList<BACKUP_INDEX_ENTRY> entries;
    std::optional<BACKUP_INDEX_TRAILER> it;
    ASSERT_TRUE(BackupBlockReader::readIndexFile(&idx, h, entries, it));
    ASSERT_TRUE(it);
    EXPECT_EQ(it->fileSize, idx.size());
    EXPECT_EQ(qint64(it->fileSize), 104 + 16 * entries.size());
    for (const auto &e : entries)
        EXPECT_TRUE(b.reader.recordAt(e.offset)) << e.offset;

    // A root without a medium is removed from the caller's record.
    t.driveRoots[5] = QStringLiteral("/nonexistent");
    t.driveMask |= 1 << 5;
    t.driveCount = 3;
    disk.total = 0;
    EXPECT_EQ(w.Start(t, true), 22);
    EXPECT_EQ(t.driveMask, 0u);
    EXPECT_EQ(t.driveCount, 0u);
    EXPECT_EQ(w.WriteFrame(frames.video(0, 0, 1, 0)), 13);
}

// Damaged finalized blocks: the reader refuses what it cannot trust instead of following it.
TEST_F(BackupWriter, ReaderRefusesDamagedTrailersAndIndexes)
{
    BackupFileWriter w(&disk);
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
    w.Start(t, true);
    for (int i = 0; i < 4; ++i)
        w.WriteFrame(frames.video(0, i % 2, 50, i * 100));
    ASSERT_EQ(w.Close(), 1);
    QFile f(dir() + QStringLiteral("X.vqb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const qsizetype trailerAt = good.size() - 2788;

    struct Case { const char *what; qsizetype at; quint32 value; BackupBlockReader::Error want; };
    const Case cases[] = {
        {"header magic", 0, 0, BackupBlockReader::Error::NotABlock},
        {"trailer version", trailerAt + 4, 0x0103, BackupBlockReader::Error::BadTrailer},
        {"trailer end offset", trailerAt + 8, 0x7FFFFFFF, BackupBlockReader::Error::BadTrailer},
        {"index copy offset", trailerAt + 1724, 0x7FFFFFF0, BackupBlockReader::Error::BadIndex},
        {"index entry count", good.size() - 2820 + 12, 0x0FFFFFFF, BackupBlockReader::Error::BadIndex},
        {"index magic", good.size() - 2820, 0, BackupBlockReader::Error::BadIndex},
    };
    for (const Case &c : cases) {
        QByteArray bad = good;
        qToLittleEndian<quint32>(c.value, bad.data() + c.at);
        QBuffer buffer(&bad);
        buffer.open(QIODevice::ReadOnly);
        BackupBlockReader r;
        EXPECT_FALSE(r.open(&buffer)) << c.what;
        EXPECT_EQ(r.error(), c.want) << c.what;
    }

    // A record whose length runs past the records is not returned.
    QByteArray bad = good;
    qToLittleEndian<quint32>(0x00FFFFFF, bad.data() + 72 + 4);
    QBuffer buffer(&bad);
    buffer.open(QIODevice::ReadOnly);
    BackupBlockReader r;
    ASSERT_TRUE(r.open(&buffer));
    EXPECT_FALSE(r.next());

    // Header and initial trailer alone (end offset at the data start): an unfinished, empty block.
    QByteArray created = good.left(72) + good.right(2788);
    qToLittleEndian<quint32>(72, created.data() + 72 + 8);
    qToLittleEndian<quint32>(0, created.data() + 72 + 12);
    QBuffer createdBuffer(&created);
    createdBuffer.open(QIODevice::ReadOnly);
    BackupBlockReader empty;
    ASSERT_TRUE(empty.open(&createdBuffer));
    EXPECT_FALSE(empty.hasTrailer());
    EXPECT_FALSE(empty.next());
}

// Mode 1 on one root whose quota holds two blocks (one kept in reserve): the oldest block is written over.
TEST_F(BackupWriter, ReuseModeWritesOverTheOldestBlocks)
{
    BackupFileWriter w(&disk, {4096, 1 << 20});
    BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"), BACKUP_TARGET::ReuseOldestBlocks);
    t.driveQuota[0] = 3 * 4096;
    ASSERT_EQ(w.Start(t, true), 1);
    QList<int> results;
    for (int i = 0; i < 16; ++i)
        results << w.WriteFrame(frames.video(0, 0, 4000 + i, 0, 1500));
    EXPECT_EQ(w.Close(), 1);
    EXPECT_GE(results.count(2), 6);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("X-0001.idx"), QStringLiteral("X-0001.vqb"),
                                    QStringLiteral("X.idx"), QStringLiteral("X.vqb")}));
    quint32 newest = 0;
    for (const QString &name : {QStringLiteral("X.vqb"), QStringLiteral("X-0001.vqb")}) {
        OpenBlock b(dir() + name);
        ASSERT_TRUE(b.ok && b.reader.hasTrailer()) << name.toStdString();
        EXPECT_GE(b.reader.trailer().firstSeconds, 4010u) << "only the newest frames remain";
        newest = qMax(newest, b.reader.trailer().lastSeconds);
    }
    EXPECT_EQ(newest, 4015u);
}
