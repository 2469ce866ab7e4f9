#pragma once

#include "client/media/record/BackupFileHeader.h"
#include "client/media/record/BackupFileTrailer.h"
#include "client/media/record/BackupFrameHeader.h"
#include "client/media/record/BackupIndexEntry.h"
#include "client/media/record/BackupIndexTrailer.h"
#include "client/media/record/PositionedFile.h"

#include <QString>

namespace record {

// One block file being written and the index file beside it: creation, records, index entries and
// finalizing. Block selection and result codes belong to the writer that drives it.
class BackupBlockFile
{
public:
    struct Setup
    {
        QString path;            // the block file
        QString indexPath;       // the index file beside it; its name goes into the trailer
        QStringList staleIndexPaths; // deleted at creation
        BACKUP_FILE_HEADER header;
        BACKUP_FILE_TRAILER trailer;   // paths, sequence and channel count filled in
        quint32 indexLocation = 0;
        bool overwrite = false;  // false: the block must not exist yet
    };

    ~BackupBlockFile();

    PositionedFile::OpenResult create(const Setup &setup);
    bool isOpen() const { return m_block.isOpen(); }
    QString path() const { return m_block.path(); }

    // Appends a record at the end offset; fills in its previous-record offset. On a failed write the file
    // is cut back to the last whole record and false returned.
    bool appendRecord(BACKUP_FRAME_HEADER &header, const char *payload);
    // Appends an entry to the index (opened at the first entry); returns its number, -1 when the index file
    // cannot be written (the entry is lost, the block goes on).
    qint64 addIndexEntry(const BACKUP_INDEX_ENTRY &entry);

    // Where the index stands, to take back the entries of a frame whose record could not be written.
    struct IndexMark
    {
        BACKUP_INDEX_TRAILER trailer;
        bool wrote = false;
    };
    IndexMark indexMark() const { return {m_indexTrailer, m_wrote}; }
    void rollBackIndex(const IndexMark &mark);

    BACKUP_FILE_TRAILER &trailer() { return m_trailer; }
    const BACKUP_FILE_TRAILER &trailer() const { return m_trailer; }
    quint32 indexSize() const { return m_indexTrailer.fileSize; }
    quint32 indexCount() const { return m_indexTrailer.count; }
    bool wroteAnything() const { return m_wrote; }
    bool diskFull() const { return m_block.diskFull(); }

    // Completes the block (index trailer, in single-file mode the index copy, the file trailer) and closes
    // both files. A block that received nothing is removed with its index. false: a write failed and the
    // block was left without a trailer, so no reader takes it for whole.
    bool finalize(bool copyIndex);
    // Closes both files as they stand.
    void abandon();

    // Writes nextPath into the trailer at the end of a finalized block file.
    static bool linkNext(const QString &blockPath, const QString &nextPath);

private:
    bool openIndex();
    bool copyIndexIntoBlock();

    PositionedFile m_block;
    PositionedFile m_index;
    QString m_indexPath;
    BACKUP_FILE_HEADER m_header;
    BACKUP_FILE_TRAILER m_trailer;
    BACKUP_INDEX_TRAILER m_indexTrailer;
    quint32 m_lastRecord = backup::DataStart;
    bool m_indexFailed = false;
    bool m_wrote = false;
};

} // namespace record
