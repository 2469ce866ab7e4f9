#include "client/media/record/BackupBlockReader.h"

#include <QIODevice>
#include <new>
#include <vector>

namespace record {

bool BackupBlockReader::fail(Error e)
{
    m_error = e;
    return false;
}

bool BackupBlockReader::readAt(qint64 offset, char *out, qint64 size)
{
    return offset >= 0 && m_device->seek(offset) && m_device->read(out, size) == size;
}

bool BackupBlockReader::open(QIODevice *device)
{
    m_device = device;
    m_error = Error::None;
    m_header = BACKUP_FILE_HEADER();
    m_trailer = BACKUP_FILE_TRAILER();
    m_indexTrailer = BACKUP_INDEX_TRAILER();
    m_entries.clear();
    m_indexAllocations = 0;
    m_hasTrailer = m_hasIndex = false;
    m_position = backup::DataStart;
    m_recordsEnd = 0;
    if (!device || !device->isReadable())
        return fail(Error::Read);

    const qint64 size = device->size();
    char head[BACKUP_FILE_HEADER::Size];
    if (size < backup::FileHeaderSize || !readAt(0, head, sizeof head))
        return fail(Error::NotABlock);
    m_header = BACKUP_FILE_HEADER::read(head);
    if (!m_header.isValid())
        return fail(Error::NotABlock);

    // Without a valid trailer at its end the block was never finalized: its records run to the end.
    m_recordsEnd = size;
    if (size < backup::EmptyBlockSize)
        return true;
    std::vector<char> bytes(BACKUP_FILE_TRAILER::Size);
    if (!readAt(size - BACKUP_FILE_TRAILER::Size, bytes.data(), BACKUP_FILE_TRAILER::Size))
        return fail(Error::Read);
    const BACKUP_FILE_TRAILER t = BACKUP_FILE_TRAILER::read(bytes.data());
    // The initial trailer of a block that never received a record (end offset at the data start) is no
    // final trailer either: the block is unfinished, and empty.
    if (t.magic != backup::MagicWord || t.endOffset <= quint32(backup::DataStart))
        return true;
    // Our writer records the file size as the end; other writers record the end of the records, which
    // lies before it. Either way nothing past the file is trusted.
    if (t.version < backup::Version || t.version > backup::ShortEntryVersion || t.endOffset > size
        || t.endOffset < backup::DataStart || t.dataStart != backup::DataStart)
        return fail(Error::BadTrailer);
    m_trailer = t;
    m_hasTrailer = true;
    m_recordsEnd = qMin<qint64>(size - BACKUP_FILE_TRAILER::Size, t.endOffset);
    if (!t.hasIndexCopy())
        return true;
    return parseIndexCopy(size);
}

bool BackupBlockReader::openEnds(QIODevice *device)
{
    m_readEntries = false;
    const bool opened = open(device);
    m_readEntries = true;
    return opened;
}

bool BackupBlockReader::isFinished(QIODevice *device)
{
    BackupBlockReader reader;
    return reader.openEnds(device) && reader.hasTrailer();
}

bool BackupBlockReader::parseIndexCopy(qint64 fileSize)
{
    const qint64 indexEnd = fileSize - BACKUP_FILE_TRAILER::Size;
    const qint64 copyAt = m_trailer.indexCopyOffset;
    char bytes[BACKUP_INDEX_TRAILER::Size];
    if (copyAt < backup::DataStart || indexEnd - copyAt < backup::FileHeaderSize + BACKUP_INDEX_TRAILER::Size
        || !readAt(indexEnd - BACKUP_INDEX_TRAILER::Size, bytes, sizeof bytes))
        return fail(Error::BadIndex);
    const BACKUP_INDEX_TRAILER it = BACKUP_INDEX_TRAILER::read(bytes);
    const int entrySize = this->entrySize();
    const qint64 entryBytes = qint64(it.count) * entrySize;
    if (!it.isValid() || it.fileSize != indexEnd - copyAt
        || entryBytes != indexEnd - copyAt - backup::FileHeaderSize - BACKUP_INDEX_TRAILER::Size)
        return fail(Error::BadIndex);
    if (!m_readEntries)
        return true; // the index copy is whole as far as its trailer tells: enough for a verdict
    // The writer tests its block after every picture, its records and its index together, and closes it before they
    // pass the block size. Sound is tested only against the block's ceiling, so the records after the last picture
    // run on for as long as the pictures stayed away, but the index grows with the pictures: a larger index copy was
    // never written.
    if (indexEnd - copyAt > backup::BlockBytes)
        return fail(Error::BadIndex);
    // Each key-frame entry names a record that holds a key picture, and an event is noted beside the pictures of its
    // moment: the records a block holds bound both. An index of more entries was forged or damaged, however valid
    // each entry looks, and it is refused before it is read.
    const qint64 recordsEnd = qMin(m_recordsEnd, copyAt);
    const qint64 recordRoom = (recordsEnd - backup::DataStart) / (BACKUP_FRAME_HEADER::Size + 1);
    if (qint64(it.count) > 2 * recordRoom)
        return fail(Error::BadIndex);
    // Read piece by piece, and every entry is a key-frame or an event entry: an index claimed over a hole or over
    // bytes of anything else is refused at its first piece, and the list holds only entries the file really has
    // (it grows with them, never by what the trailer claims; room it cannot get is a damaged index too).
    // Key-frame entries are written in the order of their records, one before each: each names a record of the
    // area after the one before it.
    constexpr qint64 PieceBytes = qint64(4096) * BACKUP_INDEX_ENTRY::Size;
    QList<BACKUP_INDEX_ENTRY> entries;
    qint64 keys = 0, lastKey = 0;
    qsizetype room = 0;
    try {
        std::vector<char> piece(size_t(qMin(entryBytes, PieceBytes)));
        for (qint64 done = 0; done < entryBytes;) {
            if (m_stop && m_stop->load())
                return fail(Error::Stopped);
            const qint64 n = qMin(PieceBytes, entryBytes - done);
            if (!readAt(copyAt + backup::FileHeaderSize + done, piece.data(), n))
                return fail(Error::Read);
            for (qint64 i = 0; i < n; i += entrySize) {
                const char *at = piece.data() + i;
                const BACKUP_INDEX_ENTRY e = entrySize == BACKUP_INDEX_ENTRY::Size ? BACKUP_INDEX_ENTRY::read(at)
                                                                                    : BACKUP_INDEX_ENTRY::readShort(at);
                if (e.marker != backup::KeyFrameEntryMarker && e.marker != backup::EventEntryMarker)
                    return fail(Error::BadIndex);
                if (e.marker == backup::KeyFrameEntryMarker) {
                    if (qint64(e.offset) <= lastKey || qint64(e.offset) < backup::DataStart
                        || qint64(e.offset) + BACKUP_FRAME_HEADER::Size > recordsEnd)
                        return fail(Error::BadIndex);
                    lastKey = e.offset;
                    ++keys;
                }
                if (keys > recordRoom || qint64(entries.size()) + 1 - keys > recordRoom)
                    return fail(Error::BadIndex);
                entries.append(e);
                if (entries.capacity() != room) {
                    room = entries.capacity();
                    ++m_indexAllocations;
                }
            }
            done += n;
        }
    } catch (const std::bad_alloc &) {
        return fail(Error::BadIndex);
    }
    m_entries = std::move(entries);
    m_indexTrailer = it;
    m_hasIndex = true;
    m_recordsEnd = qMin(m_recordsEnd, copyAt);
    return true;
}

std::optional<BackupBlockReader::Record> BackupBlockReader::recordAt(qint64 offset)
{
    if (!m_device || offset < backup::DataStart || offset + BACKUP_FRAME_HEADER::Size > m_recordsEnd)
        return std::nullopt;
    char head[BACKUP_FRAME_HEADER::Size];
    if (!readAt(offset, head, sizeof head))
        return std::nullopt;
    Record r;
    r.offset = offset;
    r.header = BACKUP_FRAME_HEADER::read(head);
    if (!r.header.isVideo() && !r.header.isAudio())
        return std::nullopt;
    const qint64 end = offset + BACKUP_FRAME_HEADER::Size + r.header.length;
    if (end > m_recordsEnd)
        return std::nullopt;
    r.payload.resize(r.header.length);
    if (r.header.length > 0 && m_device->read(r.payload.data(), r.header.length) != r.header.length)
        return std::nullopt;
    m_position = end;
    return r;
}

std::optional<BackupBlockReader::Record> BackupBlockReader::next()
{
    return recordAt(m_position);
}

bool BackupBlockReader::readIndexFile(QIODevice *device, BACKUP_FILE_HEADER &header,
                                      QList<BACKUP_INDEX_ENTRY> &entries, std::optional<BACKUP_INDEX_TRAILER> &trailer)
{
    entries.clear();
    trailer.reset();
    // An index of a full 1 GiB block of small frames stays far below this.
    constexpr qint64 MaxIndexFile = qint64(256) << 20;
    if (!device || device->size() > MaxIndexFile || !device->seek(0))
        return false;
    const QByteArray all = device->readAll();
    if (all.size() < BACKUP_FILE_HEADER::Size)
        return false;
    header = BACKUP_FILE_HEADER::read(all.constData());
    if (!header.isValid())
        return false;
    qint64 end = all.size();
    const qint64 body = end - BACKUP_FILE_HEADER::Size;
    if (body % BACKUP_INDEX_ENTRY::Size == BACKUP_INDEX_TRAILER::Size % BACKUP_INDEX_ENTRY::Size
        && body >= BACKUP_INDEX_TRAILER::Size) {
        const BACKUP_INDEX_TRAILER t = BACKUP_INDEX_TRAILER::read(all.constData() + end - BACKUP_INDEX_TRAILER::Size);
        if (t.isValid() && t.fileSize == end) {
            trailer = t;
            end -= BACKUP_INDEX_TRAILER::Size;
        }
    }
    for (qint64 at = BACKUP_FILE_HEADER::Size; at + BACKUP_INDEX_ENTRY::Size <= end; at += BACKUP_INDEX_ENTRY::Size)
        entries.append(BACKUP_INDEX_ENTRY::read(all.constData() + at));
    return !trailer || qint64(trailer->count) == entries.size();
}

} // namespace record
