/*
 * Stores the video, sound and event frames of a backup in a series of size-limited block files,
 * with one block open at a time. Start takes the target, sets unfinished blocks aside and counts
 * the finished ones; WriteFrame then opens a block when none is open, adds the frame's index entry
 * and record, and closes the block when it is full or the clock has gone back. selectBlock decides
 * from per-drive counters, which the scan fills and finalizeBlock advances, and openBlock carries
 * the choice out. After a failed write further frames are refused until Close, Start or Reset
 * clears the failure.
 */
#include "client/media/record/BackupFileWriter.h"

#include "client/media/record/BackupBlockNames.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/media/record/RecordLog.h"
#include "platform/RegularFile.h"
#include "platform/DiskSpace.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace record;

BackupFileWriter::BackupFileWriter(const platform::DiskSpace *space)
    : BackupFileWriter(space, Limits())
{
}

BackupFileWriter::BackupFileWriter(const platform::DiskSpace *space, Limits limits)
    : m_space(space ? *space : platform::DiskSpace::system())
    // Offsets in the block are 32-bit: a block stays below 2 GiB whatever the caller asks for.
    , m_limits{qMin(limits.blockBytes, qint64(1) << 31), limits.minFreeBytes,
               qMin(limits.ceilingBytes, backup::MaxBlockSize)}
{
    Reset();
}

BackupFileWriter::~BackupFileWriter()
{
    Stop();
}

// Unlike Close, this abandons an open block without finalizing it. It also forgets the last
// finalized path, so the next block is not linked to an earlier one. Entry numbers start at -1
// because 0 is a valid number.
void BackupFileWriter::Reset()
{
    if (m_block)
        m_block->abandon();
    m_block.reset();
    m_target = BACKUP_TARGET();
    m_started = m_recordEnabled = m_wroteData = m_failed = false;
    m_currentDrive = m_currentBlock = 0;
    m_sequence = 0;
    m_nextFreeBlock.fill(0);
    m_usedBytes.fill(0);
    m_totalUsed = 0;
    m_lastRecordMs = 0;
    m_keyFrameEntry.fill(-1);
    m_lastFinalizedPath.clear();
}

// Ends a running backup first. The caller's target is changed in place: with mask 0b111 and drive
// 1 reporting no capacity, it comes back as 0b101 with the count one lower. DrivesReduced is a
// notice only; the writer is started all the same.
int BackupFileWriter::Start(BACKUP_TARGET &target, bool recordEnabled)
{
    Close();
    m_currentDrive = m_currentBlock = 0;
    m_keyFrameEntry.fill(-1);
    m_wroteData = m_failed = false;
    m_lastRecordMs = 0;

    int result = Written;
    if (target.mode == BACKUP_TARGET::SpreadOverDrives || target.mode == BACKUP_TARGET::ReuseOldestBlocks) {
        for (int d = 0; d < BACKUP_TARGET::DriveCount; ++d) {
            const quint32 bit = 1u << d;
            if ((target.driveMask & bit) && m_space.totalBytes(target.driveRoots[d]) == 0) {
                target.driveMask &= ~bit;
                // Keeps the count from dropping below zero when the mask names more drives than
                // the caller counted.
                if (target.driveCount > 0)
                    --target.driveCount;
                result = DrivesReduced;
            }
        }
    }
    m_target = target;
    // Both steps read m_target, so it is assigned before them. Setting aside comes before the
    // scan, so that renamed blocks are no longer counted.
    setAsideUnfinishedBlocks();
    scanExistingBlocks();
    m_sequence = 0;
    m_started = true;
    m_recordEnabled = recordEnabled;
    return result;
}

// Empty for a drive without a root; callers take that as a drive not in use, even when its mask
// bit is set.
QString BackupFileWriter::driveFolder(int drive) const
{
    const QString &root = m_target.driveRoots[drive];
    return root.isEmpty() ? QString() : BackupBlockNames::folderPath(root, m_target.folder);
}

// Rebuilds the counters from file names alone. Each block is charged a full blockBytes whatever
// its real size, and gaps are not looked for: blocks 0, 1 and 4 count as three blocks used, with 5
// as the next free number.
void BackupFileWriter::scanExistingBlocks()
{
    m_nextFreeBlock.fill(0);
    m_usedBytes.fill(0);
    m_totalUsed = 0;
    QDateTime newest;
    for (int d = 0; d < BACKUP_TARGET::DriveCount; ++d) {
        if (!(m_target.driveMask & (1u << d)) || driveFolder(d).isEmpty())
            continue;
        const QDir dir(driveFolder(d));
        const QFileInfoList found = dir.entryInfoList({m_target.baseName + QStringLiteral("*.vqb")}, QDir::Files);
        for (const QFileInfo &fi : found) {
            const int block = BackupBlockNames::blockNumber(m_target.baseName, fi.fileName());
            if (block < 0)
                continue; // another backup whose name starts with ours
            qCDebug(lcRecord) << "BackupFileWriter: existing block" << fi.fileName();
            m_usedBytes[d] += m_limits.blockBytes;
            m_totalUsed += m_limits.blockBytes;
            m_nextFreeBlock[d] = qMax(m_nextFreeBlock[d], block + 1);
            // The time of change decides, not the number, because reuse breaks the numeric order:
            // if block 1 of blocks 0 to 4 was rewritten last, the backup goes on at 2.
            if (!newest.isValid() || fi.lastModified() > newest) {
                newest = fi.lastModified();
                m_currentBlock = block;
            }
        }
        m_currentDrive = d;
    }
}

void BackupFileWriter::setAsideUnfinishedBlocks()
{
    // A block without its end was being written when its run died: it is no part of a finished backup and no
    // player opens it. Counted as a block it would make this backup look like that run's continuation.
    m_setAside.clear();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmmss"));
    for (int d = 0; d < BACKUP_TARGET::DriveCount; ++d) {
        if (!(m_target.driveMask & (1u << d)) || driveFolder(d).isEmpty())
            continue;
        const QDir dir(driveFolder(d));
        const QFileInfoList found = dir.entryInfoList({m_target.baseName + QStringLiteral("*.vqb")}, QDir::Files);
        for (const QFileInfo &fi : found) {
            if (BackupBlockNames::blockNumber(m_target.baseName, fi.fileName()) < 0)
                continue;
            // Only a regular file can be a block this writer left. A link (a medium's folder may hold one to
            // anywhere, a FIFO or a device among them) or a FIFO is not ours to judge, and opening one could wait
            // for a writer that never comes: left as it is, unopened.
            QFile file;
            if (platform::RegularFile::open(fi.filePath(), file) != platform::RegularFile::Status::Ok)
                continue;
            // Reads only the ends of the block, so large files cost little. A block whose trailer
            // or index copy fails the reader's checks counts as unfinished too.
            const bool finished = BackupBlockReader::isFinished(&file);
            // Closed before the rename, since some platforms refuse to rename an open file.
            file.close();
            if (finished)
                continue;
            QString target = dir.filePath(BackupBlockNames::unfinishedFile(fi.fileName(), stamp));
            // The stamp has a resolution of one second, so the name may be taken; then "_2", "_3"
            // and so on are tried after the stamp.
            for (int n = 2; QFileInfo::exists(target); ++n)
                target = dir.filePath(BackupBlockNames::unfinishedFile(fi.fileName(), stamp + u'_' + QString::number(n)));
            if (QFile::rename(fi.filePath(), target)) {
                qCDebug(lcRecord) << "BackupFileWriter: unfinished block" << fi.fileName() << "set aside as" << target;
                m_setAside.append(target);
            } else {
                // The block keeps its name, so the scan that follows counts it and its number is
                // not taken for free.
                qCWarning(lcRecord) << "BackupFileWriter: cannot set aside the unfinished block" << fi.filePath();
            }
        }
    }
}

// Tells a backup without blocks from one whose current block is 0, since m_currentBlock is 0 in
// both cases.
bool BackupFileWriter::anyBlockExists() const
{
    for (int n : m_nextFreeBlock)
        if (n > 0)
            return true;
    return false;
}

// A quota replaces the look at the disk: with a quota of 10 blocks, 9 used still leaves room and
// 10 does not. Without a quota the free space decides, and the current drive may stay at exactly
// minFreeBytes while a drive to move to must have more.
bool BackupFileWriter::offersRoom(int drive, bool current) const
{
    if (!(m_target.driveMask & (1u << drive)) || driveFolder(drive).isEmpty())
        return false;
    const quint64 quota = m_target.driveQuota[drive];
    if (quota > 0)
        return qint64(quota) - m_usedBytes[drive] >= m_limits.blockBytes;
    const qint64 free = m_space.freeBytes(driveFolder(drive));
    return current ? free >= m_limits.minFreeBytes : free > m_limits.minFreeBytes;
}

// The number of blocks the drive may hold, so valid numbers lie below it. Room for 10.5 blocks
// gives 9, numbers 0 to 8. The lower bound of 1 lets even a tiny drive reuse block 0, and the
// upper bound keeps numbers within four digits.
int BackupFileWriter::blockCapacity(int drive) const
{
    const quint64 quota = m_target.driveQuota[drive];
    const qint64 room = quota > 0 ? qint64(quota) : m_space.totalBytes(driveFolder(drive));
    // One block's worth stays free for the file system's own use.
    return int(qBound<qint64>(1, room / m_limits.blockBytes - 1, qint64(BackupBlockNames::MaxBlock) + 1));
}

// Searches in a circle and comes to the starting drive last: with four drives and a start at 2 the
// order is 3, 0, 1, 2. Returns -1 when no drive has room.
int BackupFileWriter::nextDriveWithRoom(int after) const
{
    for (int i = 1; i <= BACKUP_TARGET::DriveCount; ++i) {
        const int d = (after + i) % BACKUP_TARGET::DriveCount;
        if (offersRoom(d, false))
            return d;
    }
    return -1;
}

// Only proposes a drive and number; the writer's state changes in openBlock, once the file is
// open. Anything but Written leaves the selection unusable.
int BackupFileWriter::selectBlock(Selection &out) const
{
    const int d = m_currentDrive;
    const int b = m_currentBlock;
    const int next = anyBlockExists() ? b + 1 : 0;
    switch (m_target.mode) {
    case BACKUP_TARGET::SingleBackup:
        if (driveFolder(d).isEmpty() || m_space.freeBytes(driveFolder(d)) < m_limits.minFreeBytes)
            return NoRoom;
        out = {d, next, false};
        return Written;
    case BACKUP_TARGET::SpreadOverDrives:
        if (offersRoom(d, true)) {
            out = {d, next, false};
        } else {
            const int other = nextDriveWithRoom(d);
            if (other < 0)
                return NoRoom;
            // Overwriting stays off, so openBlock counts up from 0 past blocks already on that
            // drive.
            out = {other, 0, false};
        }
        return Written;
    case BACKUP_TARGET::ReuseOldestBlocks: {
        const bool room = offersRoom(d, true);
        const int capacity = blockCapacity(d);
        if (room && b + 1 < capacity) {
            out = {d, next, false};
        } else if (!room && b + 1 < m_nextFreeBlock[d] && b + 1 < capacity) {
            // Without room no block may be added, but the next number already exists and can be
            // replaced.
            out = {d, b + 1, false};
        } else if (m_target.driveCount <= 1) {
            // A single drive wraps round: with capacity 9 and current block 8, the next number 9
            // is out of range and block 0 is reused.
            out = {d, 0, false};
        } else {
            int other = -1;
            // Room is not tested here, because the chosen drive starts again at block 0 and
            // replaces what is there. The circle ends at the current drive, which is taken if no
            // other is usable.
            for (int i = 1; i <= BACKUP_TARGET::DriveCount && other < 0; ++i) {
                const int c = (d + i) % BACKUP_TARGET::DriveCount;
                if ((m_target.driveMask & (1u << c)) && !driveFolder(c).isEmpty())
                    other = c;
            }
            if (other < 0)
                return NoRoom;
            out = {other, 0, false};
        }
        // Numbers below the next free one are treated as existing, gaps included.
        out.overwrite = out.block < m_nextFreeBlock[out.drive];
        return Written;
    }
    default:
        return NoRoom;
    }
}

// Works on a local block and hands it to m_block only after creation succeeded, so a failure
// leaves no block open. When the files exist and may not be overwritten, the number moves up: with
// 3 and 4 taken, a selection of 3 ends at 5.
int BackupFileWriter::openBlock(const Selection &sel)
{
    const QString root = m_target.driveRoots[sel.drive];
    const QString folder = driveFolder(sel.drive);
    // The root must be there already: creating it would write to whatever file system lies beneath an
    // unmounted medium.
    if (!QFileInfo(root).isDir() || !QDir().mkpath(folder)) {
        qCWarning(lcRecord) << "BackupFileWriter: cannot create the folder" << folder;
        return OpenFailed;
    }
    auto block = std::make_unique<BackupBlockFile>();
    int number = sel.block;
    for (;; ++number) {
        if (number > BackupBlockNames::MaxBlock)
            return OpenFailed;
        const QDir dir(folder);
        BackupBlockFile::Setup setup;
        setup.path = dir.filePath(BackupBlockNames::blockFile(m_target.baseName, number));
        setup.indexPath = dir.filePath(BackupBlockNames::indexFile(m_target.baseName, number));
        for (const QString &stale : BackupBlockNames::staleIndexFiles(m_target.baseName, number))
            setup.staleIndexPaths << dir.filePath(stale);
        setup.header.sourceId = m_target.sourceId;
        BACKUP_FILE_TRAILER &t = setup.trailer;
        t.indexName = BackupBlockNames::indexFile(m_target.baseName, number);
        t.ownPath = setup.path;
        // A block without a neighbour names itself on that side. The next path is replaced by
        // linkNext once a following block is open.
        t.previousPath = m_lastFinalizedPath.isEmpty() ? setup.path : m_lastFinalizedPath;
        t.nextPath = setup.path;
        t.sequence = m_sequence;
        t.channelCount = m_target.channelCount;
        setup.indexLocation = BACKUP_INDEX_TRAILER::makeLocation(sel.drive, number, m_sequence);
        setup.overwrite = sel.overwrite;
        qCDebug(lcRecord) << "OpenCurrentBlockFile" << setup.path;
        const auto opened = block->create(setup);
        if (opened == PositionedFile::OpenResult::Opened)
            break;
        if (opened == PositionedFile::OpenResult::Failed) {
            // Counts anew, so the next attempt selects from what the drives hold now.
            scanExistingBlocks();
            return OpenFailed;
        }
        // Never continue a block that is there already: take the next free number.
    }
    // Linked only after the new block exists, so the old trailer is not pointed at a file that
    // could not be created. A failed link does not stop the recording.
    if (!m_lastFinalizedPath.isEmpty())
        BackupBlockFile::linkNext(m_lastFinalizedPath, block->path());
    m_block = std::move(block);
    m_currentDrive = sel.drive;
    m_currentBlock = number;
    // Index references count the entries of this block's own index.
    m_keyFrameEntry.fill(-1);
    return Written;
}

// Must run before the frame's record is appended: a key frame's offset is the current end of the
// block, which is where its record will start. Events have no record and carry offset 0. If the
// entry is lost, m_keyFrameEntry keeps its former value.
void BackupFileWriter::addIndexEntry(const BACKUP_FRAME_INFO &frame, bool keyFrame)
{
    BACKUP_INDEX_ENTRY e;
    e.marker = keyFrame ? backup::KeyFrameEntryMarker : backup::EventEntryMarker;
    e.channel = quint8(frame.channel);
    e.kind = keyFrame ? BACKUP_INDEX_ENTRY::Video : BACKUP_INDEX_ENTRY::Event;
    e.offset = keyFrame ? m_block->trailer().endOffset : 0;
    e.seconds = frame.seconds;
    e.milliseconds = frame.milliseconds;
    e.eventBits = frame.eventBits;
    const qint64 number = m_block->addIndexEntry(e);
    if (number < 0)
        qCWarning(lcRecord) << "BackupFileWriter: index entry lost in" << m_block->path();
    else if (keyFrame)
        m_keyFrameEntry[frame.channel] = number;
}

int BackupFileWriter::writeRecord(const BACKUP_FRAME_INFO &frame)
{
    const bool video = frame.kind == BACKUP_FRAME_INFO::Video;
    BACKUP_FRAME_HEADER h;
    h.marker = video ? backup::VideoMarker : backup::AudioMarker;
    h.channel = quint8(frame.channel);
    // Bits 0 to 3 hold the coding, bit 4 the first frame flag, and bit 6 the second one, for video
    // only. Coding 2 with both flags set gives 0x52 for video and 0x12 for sound.
    h.flags = quint8((frame.coding & 0x0F) | ((frame.frameFlags & 0x01) << 4)
                     | (video ? (frame.frameFlags & 0x02) << 5 : 0));
    h.length = frame.length;
    h.seconds = frame.seconds;
    h.milliseconds = frame.milliseconds;
    if (video) {
        h.gopPosition = quint8(frame.gopPosition);
        h.width = frame.width;
        h.height = frame.height;
        const qint64 key = m_keyFrameEntry[frame.channel];
        // NoKeyFrame is both the value for a channel without a key frame in this block and the
        // mask that cuts an entry number to the field's width.
        h.indexRef = key < 0 ? backup::NoKeyFrame : quint32(key) & backup::NoKeyFrame;
    } else {
        const quint32 count = m_block->indexCount();
        // Sound refers to the newest index entry of any channel, or to 0 while the index is empty.
        h.indexRef = count == 0 ? 0 : (count - 1) & backup::NoKeyFrame;
        // Updated with each sound record, so the trailer ends up with the format of the channel's
        // last one.
        BACKUP_AUDIO_INFO &a = m_block->trailer().audio[frame.channel];
        a.channels = frame.audioChannels;
        a.sampleType = frame.audioSampleType;
        a.bitsPerSample = frame.bitsPerSample;
        a.sampleRate = frame.sampleRate;
        a.bufferSize = frame.audioBufferSize;
    }
    if (!m_block->appendRecord(h, frame.payload)) {
        qCWarning(lcRecord) << "BackupFileWriter: write failed" << (m_block->diskFull() ? "(disk full)" : "")
                            << m_block->path();
        // Stays set, so WriteFrame takes no more frames for this backup.
        m_failed = true;
        return WriteFailed;
    }
    m_wroteData = true;
    return Written;
}

// Errs on the high side: an index entry is counted even for sound, which gets none, and the index
// copy even in modes that do not make one. A size equal to the ceiling still passes.
bool BackupFileWriter::staysBelowCeiling(const BACKUP_FRAME_INFO &frame) const
{
    // The frame's record and index entry, then the index copy's trailer and the block's trailer at its end.
    const bool record = frame.kind == BACKUP_FRAME_INFO::Video || frame.kind == BACKUP_FRAME_INFO::Audio;
    const qint64 size = qint64(m_block->trailer().endOffset) + (record ? BACKUP_FRAME_HEADER::Size + frame.length : 0)
        + m_block->indexSize() + BACKUP_INDEX_ENTRY::Size + BACKUP_INDEX_TRAILER::Size + BACKUP_FILE_TRAILER::Size;
    return size <= m_limits.ceilingBytes;
}

// BlockFull and MinuteBack do not mean that the frame was lost: it has been taken, and a block was
// closed before or after it.
int BackupFileWriter::WriteFrame(const BACKUP_FRAME_INFO &frame)
{
    const bool multiDrive = m_target.mode == BACKUP_TARGET::SpreadOverDrives
        || m_target.mode == BACKUP_TARGET::ReuseOldestBlocks;
    if (multiDrive && (m_target.driveMask == 0 || m_target.driveCount == 0))
        return NoDrives;
    if (!m_started)
        return NotStarted;
    // Reports success although nothing is stored.
    if (!m_recordEnabled)
        return Written;
    if (m_failed)
        return WriteFailed;
    const bool video = frame.kind == BACKUP_FRAME_INFO::Video;
    const bool audio = frame.kind == BACKUP_FRAME_INFO::Audio;
    // The channel indexes the per-channel arrays and shifts the mask, so it is checked before
    // either use. A refusal does not set m_failed; the next frame is judged on its own.
    if (frame.channel >= backup::ChannelCount
        || ((video || audio) && (frame.length > backup::MaxPayload || (frame.length > 0 && !frame.payload))))
        return FrameRefused;

    // The size is tested after a picture, so the sound that follows the last picture (cameras whose pictures
    // stopped while their microphones go on) grows the block until the next one comes. Before it would pass what
    // its offsets can tell, the block is closed and the frame opens the next.
    bool rolledOver = false;
    // A block that has received nothing is not rolled over, since a fresh one would offer no more
    // room.
    if (m_block && m_block->wroteAnything() && !staysBelowCeiling(frame)) {
        if (!finalizeBlock())
            return WriteFailed;
        rolledOver = true;
    }
    // When no block can be selected or opened, m_failed stays clear, so the next frame tries
    // again.
    if (!m_block) {
        Selection sel;
        if (const int r = selectBlock(sel); r != Written)
            return r;
        if (const int r = openBlock(sel); r != Written)
            return r;
    }

    BACKUP_FILE_TRAILER &t = m_block->trailer();
    // Taken back when the record cannot be written: no entry or time may describe a record that is not there.
    const BACKUP_FILE_TRAILER trailerBefore = t;
    const BackupBlockFile::IndexMark indexBefore = m_block->indexMark();
    const qint64 keyEntryBefore = m_keyFrameEntry[frame.channel];
    // Both fields at zero mean that no frame has set the start time yet.
    if (t.firstSeconds == 0 && t.firstMilliseconds == 0) {
        t.firstSeconds = frame.seconds;
        t.firstMilliseconds = frame.milliseconds;
    }
    t.lastSeconds = frame.seconds;
    t.lastMilliseconds = frame.milliseconds;
    t.channelMask |= quint64(1) << frame.channel;

    if ((video && frame.gopPosition == 0) || frame.kind == BACKUP_FRAME_INFO::Event)
        addIndexEntry(frame, video);
    // Events end here: they live in the index only and do not touch m_lastRecordMs, so they play
    // no part in the clock test below.
    if (!video && !audio) {
        m_wroteData = m_wroteData || m_block->wroteAnything();
        return rolledOver ? BlockFull : Written;
    }
    const qint64 previousMs = m_lastRecordMs;
    m_lastRecordMs = qint64(frame.seconds) * 1000 + frame.milliseconds;
    if (const int r = writeRecord(frame); r != Written) {
        // appendRecord has already cut the file back; this brings the trailer, the index and the
        // channel's key-frame reference back in step with it.
        m_block->trailer() = trailerBefore;
        m_block->rollBackIndex(indexBefore);
        m_keyFrameEntry[frame.channel] = keyEntryBefore;
        return r;
    }
    if (audio)
        return rolledOver ? BlockFull : Written;

    // The end offset already includes this picture, so adding its length again keeps room for
    // another of the same size. With a limit of 1000, an end of 880, an index of 20 and a picture
    // of 70, the sum is 1010 and the block is closed.
    const qint64 projected = qint64(m_block->trailer().endOffset) + m_block->indexSize() + frame.length + 40;
    if (projected > m_limits.blockBytes)
        return finalizeBlock() ? BlockFull : WriteFailed;
    // A step back closes the block only if it lands in another minute: 12:05:10 to 12:04:59 does,
    // 12:05:40 to 12:05:10 does not. The earlier time may come from sound, but only a picture
    // triggers the test.
    if (previousMs > m_lastRecordMs && previousMs / 60000 != qint64(frame.seconds) / 60) {
        const bool ok = finalizeBlock();
        // Raised after closing, so the closed block keeps its sequence and the next one carries
        // the new value.
        ++m_sequence;
        return ok ? MinuteBack : WriteFailed;
    }
    return rolledOver ? BlockFull : Written;
}

// Succeeds when no block is open, so callers need not check first.
bool BackupFileWriter::finalizeBlock()
{
    if (!m_block)
        return true;
    const int d = m_currentDrive;
    // Counts the block only if its number is new: a reused block 4 with next free number 5 is
    // already in the totals. An empty block is left out because finalize removes it.
    if (m_block->wroteAnything() && m_nextFreeBlock[d] <= m_currentBlock) {
        m_usedBytes[d] += m_limits.blockBytes;
        m_totalUsed += m_limits.blockBytes;
        m_nextFreeBlock[d] = m_currentBlock + 1;
    }
    const bool wrote = m_block->wroteAnything();
    const bool ok = m_block->finalize(m_target.mode == BACKUP_TARGET::SingleBackup);
    // The path is taken before reset destroys the block; the next block links back to it.
    if (wrote)
        m_lastFinalizedPath = m_block->path();
    m_block.reset();
    if (!ok) {
        qCWarning(lcRecord) << "BackupFileWriter: the block could not be finalized" << m_lastFinalizedPath;
        m_failed = true;
    }
    return ok;
}

// Finalizing comes before the result is formed, because it can still set m_failed. A failure
// outranks data written, and NotStarted also answers a backup that received nothing. The flags are
// then cleared, so a second call returns NotStarted.
int BackupFileWriter::Close()
{
    m_started = false;
    finalizeBlock();
    const int result = m_failed ? WriteFailed : (m_wroteData ? Written : NotStarted);
    m_wroteData = false;
    m_failed = false;
    return result;
}

// Does nothing unless a backup is running, and drops the result of Close; call Close directly to
// learn whether the last block was completed.
void BackupFileWriter::Stop()
{
    if (m_started)
        Close();
}

// Between blocks this is the last finalized one, and empty if there has been none since Reset.
QString BackupFileWriter::currentBlockPath() const
{
    return m_block ? m_block->path() : m_lastFinalizedPath;
}
