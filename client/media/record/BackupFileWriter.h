#pragma once

#include "client/media/record/BackupBlockFile.h"
#include "client/media/record/BackupFrameInfo.h"
#include "client/media/record/BackupTarget.h"

#include <QStringList>

#include <array>
#include <memory>

namespace platform {
class DiskSpace;
}

// Turns the frames of one backup into block files: picks root, folder and block number, creates each
// block, appends one record per frame with its index, rolls over to a new block near the size limit and
// finalizes the block at the end. Takes no lock: WriteFrame must not run while Start, Stop or Close run.
class BackupFileWriter
{
public:
    enum Result : int {
        Written = 1,        // also: accepted and dropped while recording is disabled
        BlockFull = 2,      // the block reached its size limit and was finalized (after the frame, or before a
                            // frame that would take it past its ceiling: that frame opens the next block)
        MinuteBack = 3,     // the frame lies in an earlier minute; the block was finalized
        NotStarted = 11,    // WriteFrame: not started; Close: nothing was written
        NoDrives = 13,      // modes 0 and 1 without drives
        OpenFailed = 16,    // the block file cannot be created (or its path does not fit the trailer)
        WriteFailed = 23,   // a write failed (disk full, I/O error); the backup is incomplete
        FrameRefused = 18,  // the frame cannot be stored (payload of 2^24 bytes or more, bad channel)
        DrivesReduced = 22, // Start: drives without a medium were removed from the caller's record
        NoRoom = 24,        // no root offers room for a new block, or the mode is unknown
    };

    struct Limits
    {
        qint64 blockBytes = qint64(1) << 30;   // roll-over size of a block
        qint64 minFreeBytes = qint64(1) << 31; // free space a root needs for a new block
        // The size no block passes, whatever comes between its pictures.
        qint64 ceilingBytes = record::backup::MaxBlockSize;
    };

    explicit BackupFileWriter(const platform::DiskSpace *space = nullptr);
    BackupFileWriter(const platform::DiskSpace *space, Limits limits);
    BackupFileWriter(const BackupFileWriter &) = delete;
    BackupFileWriter &operator=(const BackupFileWriter &) = delete;
    ~BackupFileWriter();

    void Reset();
    int Start(BACKUP_TARGET &target, bool recordEnabled);
    int WriteFrame(const BACKUP_FRAME_INFO &frame);
    // Written when the backup stored data and every block is complete, NotStarted (11) when nothing was
    // written, WriteFailed when a write failed on the way.
    int Close();
    void Stop();

    bool isStarted() const { return m_started; }
    // Path of the block being written, else of the block finalized last.
    QString currentBlockPath() const;
    quint32 sequence() const { return m_sequence; }
    // Blocks of this backup's name that Start found without their end (a run killed while writing them) and
    // renamed as unfinished, under their new paths.
    const QStringList &setAsideBlocks() const { return m_setAside; }

private:
    struct Selection
    {
        int drive = -1;
        int block = 0;
        bool overwrite = false;
    };

    void scanExistingBlocks();
    void setAsideUnfinishedBlocks();
    QString driveFolder(int drive) const;
    bool anyBlockExists() const;
    bool offersRoom(int drive, bool current) const;
    int blockCapacity(int drive) const;
    int nextDriveWithRoom(int after) const;
    int selectBlock(Selection &out) const;
    int openBlock(const Selection &sel);
    void addIndexEntry(const BACKUP_FRAME_INFO &frame, bool keyFrame);
    int writeRecord(const BACKUP_FRAME_INFO &frame);
    bool staysBelowCeiling(const BACKUP_FRAME_INFO &frame) const;
    bool finalizeBlock();

    const platform::DiskSpace &m_space;
    const Limits m_limits;
    BACKUP_TARGET m_target;
    bool m_started = false;
    bool m_recordEnabled = false;
    bool m_wroteData = false;
    bool m_failed = false;
    int m_currentDrive = 0;
    int m_currentBlock = 0;
    quint32 m_sequence = 0;
    std::array<int, BACKUP_TARGET::DriveCount> m_nextFreeBlock{};
    std::array<qint64, BACKUP_TARGET::DriveCount> m_usedBytes{};
    qint64 m_totalUsed = 0;
    qint64 m_lastRecordMs = 0;
    std::array<qint64, record::backup::ChannelCount> m_keyFrameEntry{};
    std::unique_ptr<record::BackupBlockFile> m_block;
    QString m_lastFinalizedPath;
    QStringList m_setAside;
};
