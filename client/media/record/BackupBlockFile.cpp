/*
 * Writes one backup block, a file header followed by frame records and a closing trailer, and
 * keeps an index in a second file. create resets the state and opens the block, appendRecord and
 * addIndexEntry grow the two files, and finalize completes them, copying the index into the block
 * on request. The in-memory trailers hold the write positions; while records and entries are
 * added, these move only after a successful write. linkNext works separately, on a finished block
 * on disk.
 */
#include "client/media/record/BackupBlockFile.h"

#include "client/media/record/LittleEndian.h"
#include "client/media/record/RecordLog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <vector>

namespace record {

BackupBlockFile::~BackupBlockFile()
{
    // Without finalize the files stay on disk as an unfinished block; only the handles are closed.
    abandon();
}

PositionedFile::OpenResult BackupBlockFile::create(const Setup &setup)
{
    abandon();
    m_header = setup.header;
    m_trailer = setup.trailer;
    m_trailer.endOffset = backup::DataStart;
    m_trailer.dataStart = backup::DataStart;
    m_indexPath = setup.indexPath;
    m_indexTrailer = BACKUP_INDEX_TRAILER();
    m_indexTrailer.location = setup.indexLocation;
    m_lastRecord = backup::DataStart;
    m_indexFailed = false;
    m_wrote = false;

    // Both parts are serialised before any file is touched, so a name that does not fit leaves an
    // existing block and its index as they were.
    char head[backup::EmptyBlockSize];
    if (!m_header.write(head) || !m_trailer.write(head + backup::FileHeaderSize)) {
        qCWarning(lcRecord) << "BackupBlockFile: a name does not fit the block header or trailer" << setup.path;
        return PositionedFile::OpenResult::Failed;
    }
    const auto opened = m_block.create(setup.path, !setup.overwrite);
    if (opened != PositionedFile::OpenResult::Opened)
        return opened;
    // Old indexes go only once the block is open: a refused create must not cost an existing block
    // its index.
    for (const QString &stale : setup.staleIndexPaths)
        QFile::remove(stale);
    QFile::remove(m_indexPath);
    if (!m_block.writeAt(0, {QByteArrayView(head, sizeof head)})) {
        m_block.close();
        QFile::remove(setup.path);
        return PositionedFile::OpenResult::Failed;
    }
    return PositionedFile::OpenResult::Opened;
}

bool BackupBlockFile::appendRecord(BACKUP_FRAME_HEADER &header, const char *payload)
{
    const quint32 at = m_trailer.endOffset;
    // m_lastRecord starts at DataStart, so the first record names its own offset as the previous
    // one. The second also points to DataStart, the third to the second.
    header.previousOffset = m_lastRecord;
    char head[BACKUP_FRAME_HEADER::Size];
    header.write(head);
    if (!m_block.writeAt(at, {QByteArrayView(head, sizeof head), QByteArrayView(payload, header.length)})) {
        // Cuts off whatever part of the record was written. m_lastRecord and endOffset have not
        // moved, so the next record takes this place.
        m_block.truncate(at);
        return false;
    }
    m_lastRecord = at;
    m_trailer.endOffset = at + BACKUP_FRAME_HEADER::Size + header.length;
    m_wrote = true;
    return true;
}

// Creates the index on the first entry, not in create. A failure is remembered in m_indexFailed
// until the next create, so later entries are refused at once while records can still be appended.
bool BackupBlockFile::openIndex()
{
    if (m_index.isOpen())
        return true;
    if (m_indexFailed || m_index.create(m_indexPath, false) != PositionedFile::OpenResult::Opened) {
        m_indexFailed = true;
        return false;
    }
    char head[BACKUP_FILE_HEADER::Size];
    m_header.write(head);
    if (!m_index.writeAt(0, {QByteArrayView(head, sizeof head)})) {
        m_index.close();
        m_indexFailed = true;
        return false;
    }
    m_indexTrailer.fileSize = BACKUP_FILE_HEADER::Size;
    return true;
}

qint64 BackupBlockFile::addIndexEntry(const BACKUP_INDEX_ENTRY &entry)
{
    if (!openIndex())
        return -1;
    char bytes[BACKUP_INDEX_ENTRY::Size];
    entry.write(bytes);
    if (!m_index.writeAt(m_indexTrailer.fileSize, {QByteArrayView(bytes, sizeof bytes)}))
        return -1;
    BACKUP_INDEX_TRAILER &t = m_indexTrailer;
    if (t.count == 0) {
        t.firstSeconds = entry.seconds;
        t.firstMilliseconds = entry.milliseconds;
    }
    t.lastSeconds = entry.seconds;
    t.lastMilliseconds = entry.milliseconds;
    t.fileSize += BACKUP_INDEX_ENTRY::Size;
    m_wrote = true;
    // The result is the entry's number counted from 0: the first entry returns 0 and leaves count
    // at 1.
    return t.count++;
}

void BackupBlockFile::rollBackIndex(const IndexMark &mark)
{
    if (m_index.isOpen() && mark.trailer.fileSize < m_indexTrailer.fileSize) {
        // An entry left in the file would otherwise surface in a reader of the unfinished index.
        if (mark.trailer.fileSize > 0)
            m_index.truncate(mark.trailer.fileSize);
    }
    m_indexTrailer = mark.trailer;
    // addIndexEntry sets m_wrote, so it goes back too: finalize deletes a block for which it is
    // false.
    m_wrote = mark.wrote;
}

bool BackupBlockFile::copyIndexIntoBlock()
{
    // This size already includes the index trailer, because finalize takes it over before the
    // call. With a buffer of at most 1 MiB, an index of 2.5 MiB is copied in pieces of 1, 1 and
    // 0.5 MiB.
    const qint64 size = m_indexTrailer.fileSize;
    std::vector<char> buffer(size_t(qMin<qint64>(size, 1 << 20)));
    const qint64 base = m_trailer.endOffset;
    for (qint64 done = 0; done < size;) {
        const qint64 piece = qMin<qint64>(qint64(buffer.size()), size - done);
        if (m_index.readAt(done, buffer.data(), piece) != piece
            || !m_block.writeAt(base + done, {QByteArrayView(buffer.data(), piece)}))
            return false;
        done += piece;
    }
    m_trailer.indexCopyOffset = quint32(base);
    m_trailer.endOffset = quint32(base + size);
    m_trailer.flags |= backup::TrailerIndexCopied;
    return true;
}

bool BackupBlockFile::finalize(bool copyIndex)
{
    if (!m_block.isOpen())
        return true;
    if (!m_wrote) {
        // Header and initial trailer alone are no block any reader takes: leave nothing behind.
        const QString path = m_block.path();
        abandon();
        QFile::remove(path);
        QFile::remove(m_indexPath);
        return true;
    }
    // Records that stayed shorter than the initial trailer leave its tail behind them: cut the file at
    // the logical end first so the trailer always goes right after the data.
    const quint32 recordsEnd = m_trailer.endOffset;
    bool ok = m_block.truncate(recordsEnd);
    bool indexWhole = false;
    if (ok && m_index.isOpen()) {
        char bytes[BACKUP_INDEX_TRAILER::Size];
        BACKUP_INDEX_TRAILER t = m_indexTrailer;
        // The stored size counts the index trailer itself, yet the trailer is written at the old
        // end. If that write fails, the block is still finalized, only without an index copy.
        t.fileSize += BACKUP_INDEX_TRAILER::Size;
        t.write(bytes);
        indexWhole = m_index.writeAt(m_indexTrailer.fileSize, {QByteArrayView(bytes, sizeof bytes)});
        if (indexWhole)
            m_indexTrailer = t;
        if (copyIndex && indexWhole)
            ok = copyIndexIntoBlock();
    }
    if (ok) {
        m_trailer.flags |= backup::TrailerFinalized;
        // The trailer stores the block's final length, itself included, so endOffset moves before
        // the write; the failure branch below puts it back.
        const quint32 at = m_trailer.endOffset;
        m_trailer.endOffset = at + BACKUP_FILE_TRAILER::Size;
        std::vector<char> bytes(BACKUP_FILE_TRAILER::Size);
        m_trailer.write(bytes.data());
        ok = m_block.writeAt(at, {QByteArrayView(bytes.data(), qsizetype(bytes.size()))});
    }
    if (!ok) {
        // Leave the records as they are, without index copy or trailer: an unfinished block.
        m_block.truncate(recordsEnd);
        m_trailer.endOffset = recordsEnd;
        m_trailer.flags = 0;
        m_trailer.indexCopyOffset = 0;
    }
    const bool copied = ok && m_trailer.hasIndexCopy();
    abandon();
    // The separate index files go only when the block carries its own copy; otherwise they are
    // still needed.
    if (copied) {
        QFile::remove(m_indexPath);
        if (!m_trailer.secondIndexName.isEmpty())
            QFile::remove(QFileInfo(m_indexPath).dir().filePath(m_trailer.secondIndexName));
    }
    return ok;
}

void BackupBlockFile::abandon()
{
    m_block.close();
    m_index.close();
}

bool BackupBlockFile::linkNext(const QString &blockPath, const QString &nextPath)
{
    PositionedFile file;
    if (!file.openExisting(blockPath))
        return false;
    const qint64 size = file.size();
    if (size < backup::EmptyBlockSize)
        return false;
    std::vector<char> bytes(BACKUP_FILE_TRAILER::Size);
    // finalize puts the trailer last, so it is found from the end of the file; the magic word
    // check refuses a file that does not end in one.
    const qint64 at = size - BACKUP_FILE_TRAILER::Size;
    if (file.readAt(at, bytes.data(), BACKUP_FILE_TRAILER::Size) != BACKUP_FILE_TRAILER::Size)
        return false;
    if (le::get32(bytes.data(), 0) != backup::MagicWord)
        return false;
    constexpr int field = BACKUP_FILE_TRAILER::NextPathField;
    constexpr int fieldBytes = BACKUP_FILE_TRAILER::PathFieldBytes;
    if (!le::putWide(bytes.data(), field, fieldBytes, nextPath))
        return false;
    // Only the path field is rewritten, which leaves the rest of the trailer and the records
    // untouched.
    return file.writeAt(at + field, {QByteArrayView(bytes.data() + field, fieldBytes)});
}

} // namespace record
