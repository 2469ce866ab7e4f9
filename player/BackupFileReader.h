#pragma once

#include "client/media/record/BackupFileHeader.h"
#include "client/media/record/BackupFileTrailer.h"
#include "client/media/record/BackupFrameHeader.h"
#include "client/media/record/BackupIndexEntry.h"
#include "client/media/record/BackupIndexTrailer.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <memory>

// Moves through backup block files record by record for playback: forward from anywhere, to the first
// or last key frame, to an index entry, and back by one frame or one group of pictures. Up to eight
// files are open at once, each addressed by the handle Open returned. A block without its closing trailer
// (cut short or never finished) is refused like a damaged one: its record area cannot be told from garbage. Header, trailer and index come
// from the shared block-file reader; the walks here only follow record headers, and every position
// they reach is bounded by the end of the records and by the file size.
//
// One thread drives an instance; it has no lock of its own.
class BackupFileReader
{
public:
    static constexpr int kSlots = 8;
    static constexpr int kPayloadOffset = 100; // the video payload lies this far into the video buffer
    static constexpr int kStepBackChannels = 16;
    static constexpr int kBufferSlack = 132; // the buffers hold this much beyond the longest payload read

    enum Prev { PrevRecord = 0, PrevBeginning = 1, PrevKeyFrame = 2 };

    BackupFileReader();
    ~BackupFileReader();
    BackupFileReader(const BackupFileReader &) = delete;
    BackupFileReader &operator=(const BackupFileReader &) = delete;

    // Why the last Open failed (None after a successful one).
    // BadFirstRecord: the index's first key-frame entry leads to no intact key frame, so nothing could be shown.
    enum class Refusal { None, NoSlot, Unreadable, NotABackup, Unfinished, BadTrailer, BadIndex, BadFirstRecord };

    QFile *Open(const QString &path, qint64 startOffset = 0);
    // While set, an Open still reading a file's index gives up between two pieces of it (refused as Unreadable).
    // Not owned; may be null.
    void SetStopFlag(const std::atomic<bool> *stop) { m_stop = stop; }
    Refusal LastRefusal() const { return m_refusal; }
    bool Close(QFile *file);
    bool CloseAll();

    bool ReadNextRecord(QFile *file);
    bool LoadDataIndex(QFile *file, quint32 entry);
    int LoadDataPrev(QFile *file);
    bool LoadDataStart(QFile *file);
    bool LoadDataLast(QFile *file);
    bool LoadDataPosition(QFile *file, quint32 entry, quint64 channelMask);
    void ClearStepBackCache(QFile *file);
    // Reads the record at a file position found before (GetFrameOffset), making it the current one.
    bool LoadDataAt(QFile *file, qint64 offset);
    // From the index, per channel: the file position and time (ms) of the channel's last key frame at or before
    // `ms` and no more than `spanMs` before it, else of its first key frame after `ms` and no more than `spanMs`
    // after it; position -1 where the index names neither (entries without a time name none). Reads the records'
    // headers; the read position stays.
    struct NearKey
    {
        qint64 offset = -1;
        qint64 ms = 0;
    };
    std::array<NearKey, 64> GetKeyFramesNear(QFile *file, qint64 ms, qint64 spanMs);
    // Sound read apart from the pictures, by a position of the caller's own: a recorder may send sound seconds or
    // a whole block after the pictures of its moment, and the block holds it where it came. The next sound record
    // from `position` on: Found with its header and payload, position past it; Searching when a bounded stretch
    // held none (position moved on, ask again); End at the end of the records. The reading position of the other
    // operations stays where it was.
    enum class SoundRead { Found, Searching, End };
    SoundRead ReadSound(QFile *file, qint64 &position, BACKUP_FRAME_HEADER &header, QByteArray &payload);

    BACKUP_FILE_HEADER GetFileHeader(QFile *file) const;
    BACKUP_FILE_TRAILER GetFileTrailer(QFile *file) const;
    BACKUP_INDEX_TRAILER GetIndexTrailer(QFile *file) const;
    BACKUP_FRAME_HEADER GetFrameHeader(QFile *file) const;
    BACKUP_FRAME_HEADER GetVideoHeader(QFile *file) const;
    BACKUP_FRAME_HEADER GetAudioHeader(QFile *file) const;
    // File position of the record the current header belongs to; -1 for an unknown handle.
    qint64 GetFrameOffset(QFile *file) const;
    // The payload of the last video record lies kPayloadOffset bytes in; null for an unknown handle.
    const char *GetFrameBuffer(QFile *file) const;
    const char *GetAudioBuffer(QFile *file) const;
    int GetAudioBufferSize(QFile *file) const;
    qint64 GetStartTimeMs(QFile *file) const;
    qint64 GetEndTimeMs(QFile *file) const;
    QString GetFileName(QFile *file) const;
    // Entries actually read from the file (the count its index trailer claims is not trusted beyond them).
    int GetIndexCount(QFile *file) const;
    qint64 GetFirstKeyOffset(QFile *file) const;
    qint64 GetLastKeyOffset(QFile *file) const;
    // Set while the last video record read was of codec 5 (frame-by-frame step back).
    bool IsCodec5() const { return m_codec5; }

private:
    struct Slot;
    enum class Kind { Video, Audio, Other, Unknown, End };

    Slot *find(QFile *file) const;
    bool parse(Slot &s);
    // The file ends in what is a trailer in every field but its magic word.
    bool endsInDamagedTrailer(Slot &s) const;
    Kind readRecord(Slot &s, bool makeCurrent, bool readPayload);
    Kind readHeaderOnly(Slot &s, BACKUP_FRAME_HEADER &header);
    bool seek(Slot &s, qint64 position);
    qint64 entryOffset(const Slot &s, quint32 entry) const;
    // The first entry from `entry` on in the direction of `step` (+1 or -1) that names a record; -1 for none.
    int recordEntryFrom(const Slot &s, int entry, int step) const;
    qint64 findKeyFrame(Slot &s, qint64 from, int passes, bool keepLast);
    bool walkToVideo(Slot &s, qint64 from, int passes);
    int prevFrameByFrame(Slot &s);
    int prevKeyFramesOnly(Slot &s);
    int prevByIndex(Slot &s);

    std::array<std::unique_ptr<Slot>, kSlots> m_slots;
    bool m_codec5 = false;
    Refusal m_refusal = Refusal::None;
    const std::atomic<bool> *m_stop = nullptr;
};
