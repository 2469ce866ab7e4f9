#include "player/BackupFileReader.h"

#include "client/media/record/BackupBlockReader.h"
#include "platform/RegularFile.h"

#include <algorithm>

using namespace record;

namespace {

constexpr quint8 kNotShownFlag = 0x40;
constexpr quint16 kOtherMarker = 0xABBC;
// Each walk has its own bound so that damaged data cannot stall the playback thread.
constexpr int kFirstKeyPasses = 60;
constexpr int kLastKeyPasses = 1024;
constexpr int kStartPasses = 128;
constexpr int kWalkPasses = 256;
constexpr int kForwardPasses = 4096;
constexpr quint32 kKeyFramesOnlyFlag = 0x10;

bool isKnownMarker(quint16 m)
{
    return m == backup::VideoMarker || m == backup::AudioMarker || m == kOtherMarker;
}

// Event entries share the index with the key frames but name no record (their offset is 0): every walk that
// starts at an entry starts at one that names a record.
bool namesRecord(const BACKUP_INDEX_ENTRY &e)
{
    return e.marker != backup::EventEntryMarker && e.offset >= quint32(backup::DataStart);
}

} // namespace

struct BackupFileReader::Slot
{
    std::unique_ptr<QFile> file;
    QString path; // the file is opened from a descriptor and has no name of its own
    qint64 startOffset = 0;
    qint64 pos = 0;
    qint64 endData = 0;
    qint64 fileSize = 0;
    BACKUP_FILE_HEADER header;
    BACKUP_FILE_TRAILER trailer;
    BACKUP_INDEX_TRAILER indexTrailer;
    QList<BACKUP_INDEX_ENTRY> entries;
    qint64 firstKey = 0;
    qint64 lastKey = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    BACKUP_FRAME_HEADER current;
    qint64 currentOffset = -1;
    BACKUP_FRAME_HEADER lastVideo;
    // A step back must land before this: every hop along previous-record offsets goes strictly backward,
    // so a record naming itself (the writer's first record does) or a later one ends the walk.
    qint64 stepBackBound = 0;
    BACKUP_FRAME_HEADER lastAudio;
    BACKUP_FRAME_HEADER lastOther;
    std::array<quint32, kStepBackChannels> lastGroup{};
    QByteArray video;
    QByteArray audio;
};

BackupFileReader::BackupFileReader() = default;

BackupFileReader::~BackupFileReader()
{
    CloseAll();
}

BackupFileReader::Slot *BackupFileReader::find(QFile *file) const
{
    if (!file)
        return nullptr;
    for (const auto &s : m_slots) {
        if (s && s->file.get() == file)
            return s.get();
    }
    return nullptr;
}

QFile *BackupFileReader::Open(const QString &path, qint64 startOffset)
{
    auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const auto &s) { return !s; });
    m_refusal = Refusal::NoSlot;
    if (free == m_slots.end())
        return nullptr;
    m_codec5 = false;
    auto slot = std::make_unique<Slot>();
    slot->file = std::make_unique<QFile>();
    slot->path = path;
    slot->startOffset = qMax<qint64>(0, startOffset);
    // A FIFO or a device (or a link to one) beside the backups is no backup, and opening it as a file could wait
    // forever for a writer: refused without waiting.
    switch (platform::RegularFile::open(path, *slot->file, platform::RegularFile::Links::Followed)) {
    case platform::RegularFile::Status::Ok:
        break;
    case platform::RegularFile::Status::NotRegular:
        m_refusal = Refusal::NotABackup;
        return nullptr;
    default:
        m_refusal = Refusal::Unreadable;
        return nullptr;
    }
    m_refusal = Refusal::Unreadable;
    if (!parse(*slot))
        return nullptr;
    m_refusal = Refusal::None;
    *free = std::move(slot);
    return (*free)->file.get();
}

bool BackupFileReader::parse(Slot &s)
{
    BackupBlockReader block;
    block.setStopFlag(m_stop);
    if (!block.open(s.file.get())) {
        switch (block.error()) {
        case BackupBlockReader::Error::NotABlock:
            m_refusal = Refusal::NotABackup;
            break;
        case BackupBlockReader::Error::BadTrailer:
            m_refusal = Refusal::BadTrailer;
            break;
        case BackupBlockReader::Error::BadIndex:
            m_refusal = Refusal::BadIndex;
            break;
        default:
            m_refusal = Refusal::Unreadable;
            break;
        }
        return false;
    }
    if (!block.hasTrailer()) {
        m_refusal = endsInDamagedTrailer(s) ? Refusal::BadTrailer : Refusal::Unfinished;
        return false;
    }
    s.fileSize = s.file->size();
    s.header = block.header();
    s.endData = block.recordsEnd();
    if (block.hasTrailer()) {
        s.trailer = block.trailer();
        s.startMs = qint64(s.trailer.firstSeconds) * 1000 + s.trailer.firstMilliseconds;
        s.endMs = qint64(s.trailer.lastSeconds) * 1000 + s.trailer.lastMilliseconds;
    }
    if (block.hasIndex()) {
        s.indexTrailer = block.indexTrailer();
        s.entries = block.entries();
        const int count = int(s.entries.size());
        const int firstEntry = recordEntryFrom(s, 0, +1);
        const bool hasKeyEntry = firstEntry >= 0;
        if (hasKeyEntry)
            s.firstKey = findKeyFrame(s, entryOffset(s, quint32(firstEntry)), kFirstKeyPasses, false);
        // From the last entry that names a record: a walk from an event entry's 0 would cover only the
        // start of a long file.
        const int lastEntry = recordEntryFrom(s, count - 1, -1);
        if (lastEntry >= 0)
            s.lastKey = findKeyFrame(s, entryOffset(s, quint32(lastEntry)), kLastKeyPasses, true);
        if (const int before = recordEntryFrom(s, lastEntry - 1, -1); s.lastKey == 0 && before >= 0)
            s.lastKey = findKeyFrame(s, entryOffset(s, quint32(before)), kLastKeyPasses, true);
        // Playback starts at that first key frame: without it the file would open and show nothing.
        if (hasKeyEntry && s.firstKey == 0) {
            m_refusal = Refusal::BadFirstRecord;
            return false;
        }
    }
    return seek(s, backup::DataStart);
}

bool BackupFileReader::endsInDamagedTrailer(Slot &s) const
{
    // A file cut short ends in record bytes, which match a trailer's version, tag and data start only by a
    // very unlikely accident; a whole file whose magic word alone is wrong matches them all.
    const qint64 size = s.file->size();
    if (size < backup::EmptyBlockSize || !s.file->seek(size - BACKUP_FILE_TRAILER::Size))
        return false;
    const QByteArray bytes = s.file->read(BACKUP_FILE_TRAILER::Size);
    if (bytes.size() != BACKUP_FILE_TRAILER::Size)
        return false;
    const BACKUP_FILE_TRAILER t = BACKUP_FILE_TRAILER::read(bytes.constData());
    return t.magic != backup::MagicWord && t.tag == backup::FormatTag && t.version >= backup::Version
        && t.version <= backup::ShortEntryVersion && t.dataStart == quint32(backup::DataStart);
}

bool BackupFileReader::Close(QFile *file)
{
    m_codec5 = false;
    for (auto &s : m_slots) {
        if (s && s->file.get() == file)
            s.reset();
    }
    return true;
}

bool BackupFileReader::CloseAll()
{
    for (auto &s : m_slots)
        s.reset();
    m_codec5 = false;
    return true;
}

bool BackupFileReader::seek(Slot &s, qint64 position)
{
    if (position < 0 || position > s.fileSize || !s.file->seek(position))
        return false;
    s.pos = position;
    return true;
}

qint64 BackupFileReader::entryOffset(const Slot &s, quint32 entry) const
{
    if (entry >= quint32(s.entries.size()))
        return 0;
    return s.startOffset + s.entries[int(entry)].offset;
}

int BackupFileReader::recordEntryFrom(const Slot &s, int entry, int step) const
{
    for (; entry >= 0 && entry < int(s.entries.size()); entry += step) {
        if (namesRecord(s.entries[entry]))
            return entry;
    }
    return -1;
}

// Reads the header at the read position and steps over the record; the payload is left unread.
BackupFileReader::Kind BackupFileReader::readHeaderOnly(Slot &s, BACKUP_FRAME_HEADER &h)
{
    char head[BACKUP_FRAME_HEADER::Size];
    if (s.pos + 2 > s.endData || !s.file->seek(s.pos) || s.file->read(head, 2) != 2)
        return Kind::End;
    const quint16 marker = quint16(quint8(head[0]) | (quint8(head[1]) << 8));
    if (!isKnownMarker(marker)) {
        // Byte by byte: records follow payloads of any length, so a scan in steps of two would miss every
        // record after an odd-length stretch of damage.
        s.pos += 1;
        return Kind::Unknown;
    }
    if (s.pos + BACKUP_FRAME_HEADER::Size > s.endData
        || s.file->read(head + 2, BACKUP_FRAME_HEADER::Size - 2) != BACKUP_FRAME_HEADER::Size - 2)
        return Kind::End;
    h = BACKUP_FRAME_HEADER::read(head);
    const qint64 end = s.pos + BACKUP_FRAME_HEADER::Size + h.length;
    if (end > s.endData)
        return Kind::End;
    s.pos = end;
    return h.isVideo() ? Kind::Video : h.isAudio() ? Kind::Audio : Kind::Other;
}

// Reads one record forward from the read position. A 0xABBC record gives its header only; the bytes
// after it are then scanned like anything else.
BackupFileReader::Kind BackupFileReader::readRecord(Slot &s, bool makeCurrent, bool readPayload)
{
    const qint64 at = s.pos;
    BACKUP_FRAME_HEADER h;
    const Kind kind = readHeaderOnly(s, h);
    if (kind == Kind::Unknown || kind == Kind::End)
        return kind;
    if (kind == Kind::Other) {
        s.pos = at + BACKUP_FRAME_HEADER::Size;
        s.lastOther = h;
    } else if (readPayload) {
        QByteArray &buffer = kind == Kind::Video ? s.video : s.audio;
        const qsizetype need = qsizetype(h.length) + kBufferSlack;
        if (buffer.size() < need)
            buffer.resize(need);
        char *into = buffer.data() + (kind == Kind::Video ? kPayloadOffset : 0);
        if (h.length > 0 && (!s.file->seek(at + BACKUP_FRAME_HEADER::Size) || s.file->read(into, h.length) != h.length))
            return Kind::End;
    }
    if (kind == Kind::Video) {
        s.lastVideo = h;
        s.stepBackBound = at;
        if (h.coding() == 5)
            m_codec5 = true;
    } else if (kind == Kind::Audio) {
        s.lastAudio = h;
    }
    if (makeCurrent) {
        s.current = h;
        s.currentOffset = at;
    }
    return kind;
}

qint64 BackupFileReader::findKeyFrame(Slot &s, qint64 from, int passes, bool keepLast)
{
    if (!seek(s, from))
        return 0;
    qint64 found = 0;
    for (int i = 0; i < passes; ++i) {
        const qint64 at = s.pos;
        BACKUP_FRAME_HEADER h;
        const Kind kind = readHeaderOnly(s, h);
        if (kind == Kind::End)
            break;
        if (kind == Kind::Video && h.gopPosition == 0) {
            found = at;
            if (!keepLast)
                break;
        }
    }
    return found;
}

bool BackupFileReader::ReadNextRecord(QFile *file)
{
    Slot *s = find(file);
    if (!s)
        return false;
    for (int i = 0; i < kForwardPasses; ++i) {
        const Kind kind = readRecord(*s, true, true);
        if (kind == Kind::End)
            return false;
        if (kind != Kind::Unknown)
            return true;
    }
    return false;
}

bool BackupFileReader::walkToVideo(Slot &s, qint64 from, int passes)
{
    if (!seek(s, from))
        return false;
    for (int i = 0; i < passes; ++i) {
        const Kind kind = readRecord(s, true, true);
        if (kind == Kind::Video)
            return true;
        if (kind == Kind::End)
            return false;
    }
    return false;
}

bool BackupFileReader::LoadDataStart(QFile *file)
{
    Slot *s = find(file);
    return s && walkToVideo(*s, s->firstKey, kStartPasses);
}

bool BackupFileReader::LoadDataLast(QFile *file)
{
    Slot *s = find(file);
    return s && walkToVideo(*s, s->lastKey, kWalkPasses);
}

bool BackupFileReader::LoadDataIndex(QFile *file, quint32 entry)
{
    Slot *s = find(file);
    if (!s || entry >= quint32(s->entries.size()))
        return false;
    if (!seek(*s, entryOffset(*s, entry)))
        return true;
    for (int i = 0; i < kWalkPasses; ++i) {
        const Kind kind = readRecord(*s, false, true);
        if (kind == Kind::Video || kind == Kind::End)
            return true;
        if (kind == Kind::Audio || kind == Kind::Other) {
            const BACKUP_FRAME_HEADER &h = kind == Kind::Audio ? s->lastAudio : s->lastOther;
            if (!seek(*s, h.previousOffset))
                return true;
        }
    }
    return true;
}

bool BackupFileReader::LoadDataPosition(QFile *file, quint32 entry, quint64 channelMask)
{
    Slot *s = find(file);
    const quint32 count = s ? quint32(s->entries.size()) : 0;
    if (!s || entry >= count)
        return false;
    // An event entry chosen by position: from the key frame at or before it, or after it when the index
    // has none before.
    int from = recordEntryFrom(*s, int(entry), -1);
    if (from < 0)
        from = recordEntryFrom(*s, int(entry), +1);
    if (from < 0 || !seek(*s, entryOffset(*s, quint32(from))))
        return false;
    entry = quint32(from);
    for (int i = 0; i < kWalkPasses; ++i) {
        const Kind kind = readRecord(*s, true, true);
        if (kind == Kind::End)
            return false;
        if (kind == Kind::Video) {
            const BACKUP_FRAME_HEADER &h = s->lastVideo;
            if (h.gopPosition == 0 && h.channel < 64 && (channelMask >> h.channel) & 1)
                return true;
        } else if (kind == Kind::Other) {
            // An event record: go on from the neighbouring entry that names a record.
            int next = recordEntryFrom(*s, int(entry) + 1, +1);
            if (next < 0)
                next = recordEntryFrom(*s, int(entry) - 1, -1);
            if (next < 0)
                return false;
            entry = quint32(next);
            const qint64 nextOffset = entryOffset(*s, entry);
            if (nextOffset >= s->lastKey || !seek(*s, nextOffset))
                return false;
        }
    }
    return false;
}

bool BackupFileReader::LoadDataAt(QFile *file, qint64 offset)
{
    Slot *s = find(file);
    if (!s || offset < backup::DataStart || !seek(*s, offset))
        return false;
    const Kind kind = readRecord(*s, true, true);
    return kind != Kind::End && kind != Kind::Unknown;
}

std::array<BackupFileReader::NearKey, 64> BackupFileReader::GetKeyFramesNear(QFile *file, qint64 ms, qint64 spanMs)
{
    std::array<NearKey, 64> near{};
    Slot *s = find(file);
    if (!s)
        return near;
    const qint64 pos = s->pos;
    for (const BACKUP_INDEX_ENTRY &e : s->entries) {
        const qint64 entryMs = qint64(e.seconds) * 1000 + e.milliseconds;
        if (!namesRecord(e) || e.seconds == 0 || entryMs < ms - spanMs || entryMs > ms + spanMs)
            continue;
        // The channel and time are the record's own: an entry's are not always written.
        BACKUP_FRAME_HEADER h;
        if (!seek(*s, s->startOffset + e.offset) || readHeaderOnly(*s, h) != Kind::Video || h.gopPosition != 0
            || h.channel >= near.size())
            continue;
        const qint64 at = qint64(h.seconds) * 1000 + h.milliseconds;
        NearKey &k = near[h.channel];
        const bool before = at <= ms && at >= ms - spanMs;
        const bool after = at > ms && at <= ms + spanMs;
        // The latest one before, else the earliest one after.
        const bool better = k.offset < 0 || (before ? k.ms > ms || at >= k.ms : k.ms > ms && at < k.ms);
        if ((before || after) && better)
            k = {s->startOffset + e.offset, at};
    }
    seek(*s, pos);
    return near;
}

BackupFileReader::SoundRead BackupFileReader::ReadSound(QFile *file, qint64 &position, BACKUP_FRAME_HEADER &header,
                                                        QByteArray &payload)
{
    Slot *s = find(file);
    if (!s)
        return SoundRead::End;
    const qint64 resume = s->pos;
    s->pos = qMax<qint64>(position, backup::DataStart);
    SoundRead result = SoundRead::Searching;
    for (int i = 0; i < kForwardPasses && result == SoundRead::Searching; ++i) {
        const qint64 at = s->pos;
        BACKUP_FRAME_HEADER h;
        switch (readHeaderOnly(*s, h)) {
        case Kind::End:
            result = SoundRead::End;
            break;
        case Kind::Other:
            s->pos = at + BACKUP_FRAME_HEADER::Size; // its header only, as reading forward takes it
            break;
        case Kind::Audio:
            payload.resize(qsizetype(h.length));
            if (h.length > 0
                && (!s->file->seek(at + BACKUP_FRAME_HEADER::Size) || s->file->read(payload.data(), h.length) != h.length))
                result = SoundRead::End;
            else
                result = SoundRead::Found;
            header = h;
            break;
        default:
            break;
        }
    }
    position = s->pos;
    seek(*s, resume);
    return result;
}

void BackupFileReader::ClearStepBackCache(QFile *file)
{
    if (Slot *s = find(file))
        s->lastGroup.fill(0);
}

int BackupFileReader::LoadDataPrev(QFile *file)
{
    Slot *s = find(file);
    if (!s)
        return PrevBeginning;
    if (m_codec5)
        return prevFrameByFrame(*s);
    if (s->trailer.flags & kKeyFramesOnlyFlag)
        return prevKeyFramesOnly(*s);
    return prevByIndex(*s);
}

// Frame by frame along the previous-record offsets. Crossing into an earlier group loads that group's
// key frame first, so the decoder has it before the frames of the group arrive.
int BackupFileReader::prevFrameByFrame(Slot &s)
{
    const qint64 start = s.lastVideo.previousOffset;
    if (start < backup::DataStart || start >= s.stepBackBound || !seek(s, start))
        return PrevBeginning;
    const quint32 count = quint32(s.entries.size());
    for (int i = 0; i < kWalkPasses; ++i) {
        const qint64 at = s.pos;
        BACKUP_FRAME_HEADER h;
        const Kind kind = readHeaderOnly(s, h);
        if (kind == Kind::End)
            return PrevBeginning;
        if (kind == Kind::Unknown)
            continue;
        // Sound, event records and channels without a step-back cache entry are passed over.
        if (kind != Kind::Video || h.channel >= kStepBackChannels || h.indexRef == backup::NoKeyFrame) {
            s.lastVideo.previousOffset = h.previousOffset;
            if (qint64(h.previousOffset) < backup::DataStart || h.previousOffset >= at || !seek(s, h.previousOffset))
                return PrevBeginning;
            continue;
        }
        if (h.indexRef != s.lastGroup[h.channel]) {
            if (h.indexRef >= count || !LoadDataIndex(s.file.get(), h.indexRef))
                return PrevBeginning;
            s.lastGroup[h.channel] = h.indexRef;
            // The next step comes back to the frame just found, now inside a known group.
            s.lastVideo.previousOffset = quint32(at);
            s.stepBackBound = at + 1;
            seek(s, at);
            return PrevKeyFrame;
        }
        if (!seek(s, at) || readRecord(s, !(h.flags & kNotShownFlag), true) != Kind::Video)
            return PrevBeginning;
        return PrevRecord;
    }
    return PrevBeginning;
}

int BackupFileReader::prevKeyFramesOnly(Slot &s)
{
    qint64 previous = s.lastVideo.previousOffset;
    qint64 bound = s.stepBackBound;
    for (int i = 0; i < kWalkPasses; ++i) {
        if (previous < backup::DataStart || previous >= bound || !seek(s, previous))
            return PrevBeginning;
        bound = previous;
        const qint64 at = s.pos;
        BACKUP_FRAME_HEADER h;
        const Kind kind = readHeaderOnly(s, h);
        if (kind == Kind::End || kind == Kind::Unknown)
            return PrevBeginning;
        if (kind == Kind::Video && h.gopPosition == 0) {
            seek(s, at);
            return readRecord(s, true, true) == Kind::Video ? PrevRecord : PrevBeginning;
        }
        previous = h.previousOffset;
    }
    return PrevBeginning;
}

int BackupFileReader::prevByIndex(Slot &s)
{
    const quint32 group = s.lastVideo.indexRef;
    if (group == 0 || group > quint32(s.entries.size()))
        return PrevBeginning;
    // Event entries between the groups are passed: their 0 would lead back to the start of the file.
    const int previous = recordEntryFrom(s, int(group) - 1, -1);
    if (previous < 0 || !seek(s, entryOffset(s, quint32(previous))))
        return PrevBeginning;
    for (int i = 0; i < kWalkPasses; ++i) {
        const Kind kind = readRecord(s, true, true);
        if (kind == Kind::Video)
            return PrevRecord;
        if (kind == Kind::End)
            return PrevBeginning;
    }
    return PrevBeginning;
}

BACKUP_FILE_HEADER BackupFileReader::GetFileHeader(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->header : BACKUP_FILE_HEADER();
}

BACKUP_FILE_TRAILER BackupFileReader::GetFileTrailer(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->trailer : BACKUP_FILE_TRAILER();
}

BACKUP_INDEX_TRAILER BackupFileReader::GetIndexTrailer(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->indexTrailer : BACKUP_INDEX_TRAILER();
}

BACKUP_FRAME_HEADER BackupFileReader::GetFrameHeader(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->current : BACKUP_FRAME_HEADER();
}

BACKUP_FRAME_HEADER BackupFileReader::GetVideoHeader(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->lastVideo : BACKUP_FRAME_HEADER();
}

BACKUP_FRAME_HEADER BackupFileReader::GetAudioHeader(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->lastAudio : BACKUP_FRAME_HEADER();
}

qint64 BackupFileReader::GetFrameOffset(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->currentOffset : -1;
}

const char *BackupFileReader::GetFrameBuffer(QFile *file) const
{
    const Slot *s = find(file);
    return s && !s->video.isEmpty() ? s->video.constData() : nullptr;
}

const char *BackupFileReader::GetAudioBuffer(QFile *file) const
{
    const Slot *s = find(file);
    return s && !s->audio.isEmpty() ? s->audio.constData() : nullptr;
}

int BackupFileReader::GetAudioBufferSize(QFile *file) const
{
    const Slot *s = find(file);
    return s ? int(s->audio.size()) : 0;
}

qint64 BackupFileReader::GetStartTimeMs(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->startMs : 0;
}

qint64 BackupFileReader::GetEndTimeMs(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->endMs : 0;
}

QString BackupFileReader::GetFileName(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->path : QString();
}

int BackupFileReader::GetIndexCount(QFile *file) const
{
    const Slot *s = find(file);
    return s ? int(s->entries.size()) : 0;
}

qint64 BackupFileReader::GetFirstKeyOffset(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->firstKey : 0;
}

qint64 BackupFileReader::GetLastKeyOffset(QFile *file) const
{
    const Slot *s = find(file);
    return s ? s->lastKey : 0;
}
