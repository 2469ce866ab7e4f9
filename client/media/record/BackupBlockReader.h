#pragma once

#include "client/media/record/BackupFileHeader.h"
#include "client/media/record/BackupFileTrailer.h"
#include "client/media/record/BackupFrameHeader.h"
#include "client/media/record/BackupIndexEntry.h"
#include "client/media/record/BackupIndexTrailer.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <optional>

class QIODevice;

namespace record {

// Reads the records of one block file: header, trailer, the index copied into a finalized block, and the
// frame records one by one. Nothing in the file is trusted: every offset and length is checked against
// the bounds of the record area before it is followed.
class BackupBlockReader
{
public:
    // Stopped: the stop flag was raised while the index was read.
    enum class Error { None, Read, NotABlock, BadTrailer, BadIndex, Stopped };

    struct Record
    {
        qint64 offset = 0;
        BACKUP_FRAME_HEADER header;
        QByteArray payload;
    };

    // Parses the block held by device (open for reading). The device must outlive the reader's use.
    bool open(QIODevice *device);
    // Like open, but the entries are left unread: header, trailer and a verdict on the index copy by its own trailer,
    // a few kilobytes read however large the block or its index claims to be.
    bool openEnds(QIODevice *device);
    // While set, a read of the index ends between two pieces of it (Error::Stopped). Not owned; may be null.
    void setStopFlag(const std::atomic<bool> *stop) { m_stop = stop; }
    // Whether the block was finalized: judged by openEnds.
    static bool isFinished(QIODevice *device);
    Error error() const { return m_error; }

    const BACKUP_FILE_HEADER &header() const { return m_header; }
    // A trailer was found at the end: the block is finalized.
    bool hasTrailer() const { return m_hasTrailer; }
    const BACKUP_FILE_TRAILER &trailer() const { return m_trailer; }
    bool hasIndex() const { return m_hasIndex; }
    const BACKUP_INDEX_TRAILER &indexTrailer() const { return m_indexTrailer; }
    const QList<BACKUP_INDEX_ENTRY> &entries() const { return m_entries; }
    // How many times the list of entries was given new room while the last index was read. It grows
    // geometrically, so this stays near the logarithm of the count and reading N entries costs O(N).
    int indexAllocations() const { return m_indexAllocations; }
    // Bytes per index entry: trailer version 258 stores short entries (marker, channel, kind, offset).
    int entrySize() const
    {
        return m_trailer.version == backup::ShortEntryVersion ? BACKUP_INDEX_ENTRY::ShortSize : BACKUP_INDEX_ENTRY::Size;
    }
    // Frame records lie in [DataStart, recordsEnd()).
    qint64 recordsEnd() const { return m_recordsEnd; }

    // The record whose header starts at offset; nothing when it is not a whole video or audio record.
    std::optional<Record> recordAt(qint64 offset);
    // The record after the one read last (the first record after open).
    std::optional<Record> next();
    void rewind() { m_position = backup::DataStart; }

    // Parses a separate index file: its header, its entries and, when it was closed, its trailer.
    static bool readIndexFile(QIODevice *device, BACKUP_FILE_HEADER &header, QList<BACKUP_INDEX_ENTRY> &entries,
                              std::optional<BACKUP_INDEX_TRAILER> &trailer);

private:
    bool fail(Error e);
    bool readAt(qint64 offset, char *out, qint64 size);
    bool parseIndexCopy(qint64 fileSize);

    QIODevice *m_device = nullptr;
    Error m_error = Error::None;
    BACKUP_FILE_HEADER m_header;
    BACKUP_FILE_TRAILER m_trailer;
    BACKUP_INDEX_TRAILER m_indexTrailer;
    QList<BACKUP_INDEX_ENTRY> m_entries;
    bool m_hasTrailer = false;
    bool m_hasIndex = false;
    bool m_readEntries = true;
    const std::atomic<bool> *m_stop = nullptr;
    int m_indexAllocations = 0;
    qint64 m_recordsEnd = 0;
    qint64 m_position = backup::DataStart;
};

} // namespace record
