#include "BackupTestSupport.h"
#include "FakeDiskSpace.h"
#include "client/media/record/BackupFileWriter.h"
#include "tests/tools/AddressSanitizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace backuptest;
using record::BackupBlockReader;

namespace {

// This process's address space in bytes (0 when /proc cannot be read).
qint64 addressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Opens path with the block reader in a child process whose address space may grow by `room` bytes only: a
// reader that allocates what an index claims dies there (its allocation fails) instead of taking the machine's
// memory. The child's answer: 0 refused with a damaged index, 1 opened, 2 refused otherwise, 3 not set up, 4 out of
// memory.
int openWithLittleMemory(const QString &path, qint64 room, int *entries)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::close(pipeFds[0]);
#if !TESSAR_TEST_ASAN
        // AddressSanitizer reserves its shadow memory as address space: there only the verdict is checked.
        rlimit limit {rlim_t(addressSpace() + room), rlim_t(addressSpace() + room)};
        if (addressSpace() == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
#endif
        try {
            QFile file(path);
            BackupBlockReader reader;
            const bool opened = file.open(QIODevice::ReadOnly) && reader.open(&file);
            const int count = int(reader.entries().size());
            if (::write(pipeFds[1], &count, sizeof count) != sizeof count)
                ::_exit(3);
            ::_exit(opened ? 1 : reader.error() == BackupBlockReader::Error::BadIndex ? 0 : 2);
        } catch (...) {
            ::_exit(4); // an allocation failed
        }
    }
    ::close(pipeFds[1]);
    *entries = -1;
    if (::read(pipeFds[0], entries, sizeof *entries) != sizeof *entries)
        *entries = -1;
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// An index copy is read only as far as the file really holds entries: one that claims more (sparse files lend
// any size of hole; a forged trailer any count) is refused as damaged without the reader allocating what it
// claims, and an intact index beside it still reads whole. A block whose records and index together pass the size
// its writer closes blocks at (a hole lends the records that room too), or whose key-frame entries name one record
// twice, is refused as well.
TEST(BackupBlockReader, ForgedIndexIsRefusedBeforeItsClaimIsAllocated)
{
    QTemporaryDir tmp;
    FakeDiskSpace disk;
    FrameMaker frames;
    {
        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        for (int i = 0; i < 6; ++i)
            w.WriteFrame(frames.video(0, i % 3, 50, quint16(i * 100)));
        ASSERT_EQ(w.Close(), 1);
    }
    QFile f(tmp.path() + QStringLiteral("/Backup/X.vqb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const qsizetype trailerAt = good.size() - BACKUP_FILE_TRAILER::Size;
    const quint32 copyAt = qFromLittleEndian<quint32>(good.constData() + trailerAt + 1724);
    ASSERT_GT(copyAt, 72u);
    const QByteArray realEntry = good.mid(copyAt + 72, 16);
    ASSERT_EQ(qFromLittleEndian<quint16>(realEntry.constData()), record::backup::KeyFrameEntryMarker);
    // The block's two key frames, each named once.
    const QByteArray realEntries = good.mid(copyAt + 72, 32);
    ASSERT_EQ(qFromLittleEndian<quint32>(good.constData() + trailerAt - 32 + 12), 2u);
    const QByteArray realShortEntries = realEntries.left(8) + realEntries.mid(16, 8);
    constexpr qint64 kHole = qint64(2) << 30;
    // Just less than the largest index copy a block has room for.
    constexpr qint64 kIndexBytes = (qint64(1) << 30) - 4096;

    struct Case
    {
        const char *what;
        quint16 version;    // 258: 8-byte entries
        qint64 entries;     // claimed by the index trailer, and given room for in the file
        QByteArray filling; // repeated over the entries; empty: a hole
        bool opens;
        qint64 hole = 0; // after the records, before the index copy
    };
    const QByteArray garbage(16, char(0x5A));
    const Case cases[] = {
        {"two real entries", 256, 2, realEntries, true},
        {"real short entries", 258, 2, realShortEntries, true},
        {"the first key entry twice", 256, 2, realEntry, false},
        {"records lent by a hole, then an index copy of a block's size in a hole", 256, kIndexBytes / 16, {}, false,
         kHole},
        {"records lent by a hole, then short entries of a block's size in a hole", 258, kIndexBytes / 8, {}, false,
         kHole},
        {"records lent by a hole, then copies of the first key entry", 258, qint64(1) << 18, realEntry.left(8), false,
         kHole},
        {"real entries, more than six records back", 256, qint64(1) << 20, realEntry, false},
        {"an index larger than a block, in a hole", 256, qint64(64) << 20, {}, false},
        {"short entries larger than a block, in a hole", 258, qint64(128) << 20, {}, false},
        {"an index within a block's size, in a hole", 256, qint64(48) << 20, {}, false},
        {"short entries within a block's size, in a hole", 258, qint64(96) << 20, {}, false},
        {"entries of garbage", 256, 4096, garbage, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int entrySize = c.version == 258 ? 8 : 16;
        const qint64 indexAt = copyAt + c.hole;
        const qint64 size = indexAt + 72 + c.entries * entrySize + 32 + BACKUP_FILE_TRAILER::Size;
        QByteArray indexTrailer = good.mid(trailerAt - 32, 32);
        qToLittleEndian<quint32>(quint32(size - BACKUP_FILE_TRAILER::Size - indexAt), indexTrailer.data() + 8);
        qToLittleEndian<quint32>(quint32(c.entries), indexTrailer.data() + 12);
        QByteArray trailer = good.right(BACKUP_FILE_TRAILER::Size);
        qToLittleEndian<quint16>(c.version, trailer.data() + 4);
        qToLittleEndian<quint32>(quint32(size), trailer.data() + 8);
        qToLittleEndian<quint32>(quint32(indexAt), trailer.data() + 1724);
        const QString path = tmp.filePath(QStringLiteral("forged.vqb"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(out.resize(size)); // a hole where nothing is written
            ASSERT_EQ(out.write(good.left(copyAt)), copyAt);
            ASSERT_TRUE(out.seek(indexAt));
            ASSERT_EQ(out.write(good.mid(copyAt, 72)), 72);
            if (!c.filling.isEmpty()) {
                QByteArray filled;
                for (qint64 i = 0; i < c.entries; ++i)
                    filled += c.filling.mid(qsizetype(i * entrySize % c.filling.size()), entrySize);
                ASSERT_EQ(out.write(filled), filled.size());
            }
            ASSERT_TRUE(out.seek(size - BACKUP_FILE_TRAILER::Size - 32));
            ASSERT_EQ(out.write(indexTrailer + trailer), 32 + BACKUP_FILE_TRAILER::Size);
        }
        int entries = -1;
        // Room enough for an index of a full block of real key frames, far less than the claims.
        const int answer = openWithLittleMemory(path, qint64(256) << 20, &entries);
        ASSERT_NE(answer, 3) << "the child's address space could not be limited";
        EXPECT_EQ(answer, c.opens ? 1 : 0) << "answer " << answer << " (4: out of memory; 128 + n: killed by signal n)";
        if (c.opens)
            EXPECT_EQ(entries, c.entries);
        QFile::remove(path);
    }
}

namespace {

// A file whose reads are counted; it raises `stop` once `stopAfter` bytes were read (0: never).
class CountedFile : public QFile
{
public:
    using QFile::QFile;
    qint64 bytesRead = 0;
    qint64 stopAfter = 0;
    std::atomic<bool> stop{false};

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = QFile::readData(data, max);
        bytesRead += qMax<qint64>(n, 0);
        if (stopAfter > 0 && bytesRead >= stopAfter)
            stop.store(true);
        return n;
    }
};

} // namespace

// Millions of distinct key-frame entries, each naming its own place in a record area that a hole lends: the index is
// read in one pass over its bytes, and its list grows geometrically rather than once per piece, so reading costs the
// index's length. The same index refused at its very last entry costs no more than that one pass, a stop raised
// while it is read ends the read between two pieces, and room the list cannot get is a damaged index, not a crash.
TEST(BackupBlockReader, AnIndexOfMillionsOfEntriesIsReadInOnePass)
{
    QTemporaryDir tmp;
    FakeDiskSpace disk;
    FrameMaker frames;
    {
        BackupFileWriter w(&disk);
        BACKUP_TARGET t = target(tmp.path(), QStringLiteral("X"));
        w.Start(t, true);
        w.WriteFrame(frames.video(0, 0, 50, 0));
        ASSERT_EQ(w.Close(), 1);
    }
    QFile f(tmp.path() + QStringLiteral("/Backup/X.vqb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const qsizetype trailerAt = good.size() - BACKUP_FILE_TRAILER::Size;
    const quint32 copyAt = qFromLittleEndian<quint32>(good.constData() + trailerAt + 1724);
    const QByteArray realEntry = good.mid(copyAt + 72, 16);
    ASSERT_EQ(qFromLittleEndian<quint16>(realEntry.constData()), record::backup::KeyFrameEntryMarker);

    constexpr qint64 kEntries = qint64(4) << 20;
    constexpr qint64 kRecordStep = 32;                                 // between the records the entries name
    constexpr qint64 kIndexAt = 72 + kEntries * kRecordStep + (1 << 20); // the records' area ends there
    constexpr qint64 kEntryBytes = kEntries * 16;
    constexpr qint64 kSize = kIndexAt + 72 + kEntryBytes + 32 + BACKUP_FILE_TRAILER::Size;
    QByteArray entries(kEntryBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < kEntries; ++i) {
        char *e = entries.data() + i * 16;
        std::memcpy(e, realEntry.constData(), 16);
        qToLittleEndian<quint32>(quint32(72 + i * kRecordStep), e + 4);
        qToLittleEndian<quint32>(quint32(1000 + i / 25), e + 8);
    }
    QByteArray indexTrailer = good.mid(trailerAt - 32, 32);
    qToLittleEndian<quint32>(quint32(72 + kEntryBytes + 32), indexTrailer.data() + 8);
    qToLittleEndian<quint32>(quint32(kEntries), indexTrailer.data() + 12);
    QByteArray trailer = good.right(BACKUP_FILE_TRAILER::Size);
    qToLittleEndian<quint32>(quint32(kSize), trailer.data() + 8);
    qToLittleEndian<quint32>(quint32(kIndexAt), trailer.data() + 1724);
    const QString path = tmp.filePath(QStringLiteral("dense.vqb"));
    const auto write = [&] {
        QFile out(path);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.resize(kSize)
            && out.write(good.left(copyAt)) == copyAt && out.seek(kIndexAt) && out.write(good.mid(copyAt, 72)) == 72
            && out.write(entries) == kEntryBytes && out.write(indexTrailer + trailer) == 32 + trailer.size();
    };
    ASSERT_TRUE(write());

    constexpr qint64 kPiece = 4096 * 16;
    struct Case
    {
        const char *what;
        quint32 lastOffset;  // of the last entry; 0: as made
        qint64 stopAfter;    // bytes read before the stop is raised; 0: never
        bool opens;
        BackupBlockReader::Error error;
    };
    const Case cases[] = {
        {"every entry names a record", 0, 0, true, BackupBlockReader::Error::None},
        {"the last entry names a place past the records", quint32(kIndexAt), 0, false,
         BackupBlockReader::Error::BadIndex},
        {"a stop raised while the index is read", 0, 8 * kPiece, false, BackupBlockReader::Error::Stopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lastOffset) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::ReadWrite));
            ASSERT_TRUE(out.seek(kIndexAt + 72 + kEntryBytes - 16 + 4));
            char offset[4];
            qToLittleEndian<quint32>(c.lastOffset, offset);
            ASSERT_EQ(out.write(offset, 4), 4);
        }
        CountedFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        file.stopAfter = c.stopAfter;
        BackupBlockReader reader;
        reader.setStopFlag(&file.stop);
        EXPECT_EQ(reader.open(&file), c.opens);
        EXPECT_EQ(reader.error(), c.error);
        // Header, trailers and the index, each read once.
        EXPECT_LE(file.bytesRead, 72 + 2 * BACKUP_FILE_TRAILER::Size + 32 + kEntryBytes);
        if (c.stopAfter) {
            EXPECT_LE(file.bytesRead, c.stopAfter + kPiece + 2 * BACKUP_FILE_TRAILER::Size);
        }
        if (c.opens) {
            ASSERT_EQ(reader.entries().size(), kEntries);
            EXPECT_EQ(reader.entries().last().offset, quint32(72 + (kEntries - 1) * kRecordStep));
        }
        // Doubling from one entry to four million takes 22 steps; one step per piece would take a thousand.
        EXPECT_LE(reader.indexAllocations(), 32);
    }
    // The index as made, in a process whose address space has room for far less than its list: refused as damaged,
    // and the process goes on.
    ASSERT_TRUE(write());
    int read = -1;
    const int answer = openWithLittleMemory(path, qint64(24) << 20, &read);
    ASSERT_NE(answer, 3) << "the child's address space could not be limited";
#if TESSAR_TEST_ASAN
    EXPECT_EQ(answer, 1);
#else
    EXPECT_EQ(answer, 0) << "answer " << answer << " (4: out of memory; 128 + n: killed by signal n)";
#endif
}
