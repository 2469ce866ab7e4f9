#include "client/media/record/AviChannelFile.h"

#include "client/media/record/AviHeaderArea.h"
#include "client/media/record/LittleEndian.h"
#include "client/media/record/RecordLog.h"
#include "platform/DiskSpace.h"

#include <QDebug>
#include <QDir>
#include <cstring>
#include <vector>

namespace record {

namespace {
constexpr quint32 KeyFrameFlag = 0x10;
// Sound within this much of its place is written as it comes: the stamps of a recorder's sound frames jitter by
// a few milliseconds, and filling or cutting for each would break a continuous tone into clicks.
constexpr int SoundSlackMs = 50;
// The seconds of pictures whose place in the file late sound may still look up.
constexpr std::size_t SecondsKept = 600;
constexpr qint64 SilencePiece = 32 * 1024;
} // namespace

AviChannelFile::AviChannelFile(const platform::DiskSpace &space, const AviLimits &limits, AviRecordingFormat &format)
    : m_space(space)
    , m_limits(limits)
    , m_format(format)
{
}

AviChannelFile::~AviChannelFile()
{
    stop();
}

bool AviChannelFile::fail(State s)
{
    m_state = s;
    return false;
}

void AviChannelFile::resetCounters()
{
    m_moviSize = 4;
    m_indexSize = 0;
    m_videoChunks = m_audioChunks = 0;
    m_audioBytes = 0;
    m_moviWritten = m_sawFirstSecond = m_videoStarted = m_wroteVideo = false;
    m_firstSecond = m_firstVideoSec = m_lastSecond = 0;
    m_firstVideoMs = 0;
    m_lastPosition = -1;
    m_groupStart = -1;
    m_chunksThisSecond = 0;
    m_frameRate = 30;
    m_width = m_height = 0;
    m_secondChunks.clear();
    m_droppedHeldSound = false;
}

bool AviChannelFile::open(const QString &folder, const QString &baseName, int timeLimitMinutes, AviStart start)
{
    stop();
    m_folder = folder;
    while (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QLatin1Char('\\')))
        m_folder.chop(1);
    m_baseName = baseName;
    m_timeLimit = timeLimitMinutes;
    m_start = start;
    m_parts = 0;
    m_largestGroup = 0;
    m_state = Recording;
    return openPart();
}

bool AviChannelFile::openPart()
{
    resetCounters();
    const QString name = m_timeLimit > 0
        ? m_baseName
        : m_baseName + QLatin1Char('_') + QStringLiteral("%1").arg(m_parts, 4, 10, QLatin1Char('0'));
    if (m_timeLimit <= 0) {
        const qint64 free = m_space.freeBytes(m_folder);
        if (free == 0)
            qCWarning(lcRecord) << "AviFileWriter: free space of" << m_folder << "cannot be read";
        if (free < m_limits.minFreeAtOpen)
            return fail(DiskFull);
    }
    const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".avi");
    if (m_file.create(path, false) != PositionedFile::OpenResult::Opened)
        return fail(NotOpen);

    // The side file's name does not carry the base name: that text comes from device names.
    m_side = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tessar_avi_XXXXXX.idx"));
    static const char sideHead[8] = {'i', 'd', 'x', '1', 0, 0, 0, 0};
    if (!m_side->open() || m_side->write(sideHead, 8) != 8) {
        qCWarning(lcRecord) << "AviFileWriter: no index side file, recording" << path << "without an index";
        m_side.reset();
    }
    static const char riffHead[12] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    if (!m_file.writeAt(0, {QByteArrayView(riffHead, 12)}))
        return fail(WriteError);
    ++m_parts;
    return true;
}

bool AviChannelFile::writeChunk(const char *fourcc, const char *data, int length, quint32 indexFlags, bool video)
{
    const qint64 projected = qint64(AviHeaderArea::MoviFourccAt) + m_moviSize + 8 + m_indexSize + 16 + 8 + length + 1;
    if (projected >= m_limits.partBytes)
        return fail(SizeLimit);
    char head[8];
    std::memcpy(head, fourcc, 4);
    le::put32(head, 4, quint32(length));
    // RIFF chunks start on even offsets: an odd payload gets a pad byte that its size does not count.
    static const char pad = 0;
    const qint64 at = AviHeaderArea::MoviFourccAt + qint64(m_moviSize);
    if (!m_file.writeAt(at, {QByteArrayView(head, 8), QByteArrayView(data, length), QByteArrayView(&pad, length & 1)})) {
        m_file.truncate(at);
        return fail(m_file.diskFull() ? DiskFull : WriteError);
    }
    if (m_side) {
        char entry[16];
        std::memcpy(entry, fourcc, 4);
        le::put32(entry, 4, indexFlags);
        le::put32(entry, 8, m_moviSize);
        le::put32(entry, 12, quint32(length));
        if (m_side->write(entry, 16) != 16)
            return fail(WriteError);
        m_indexSize += 16;
    }
    m_moviSize += 8 + quint32(length) + (length & 1);
    if (video) {
        ++m_videoChunks;
        ++m_chunksThisSecond;
    } else {
        ++m_audioChunks;
        m_audioBytes += quint64(length);
    }
    return true;
}

bool AviChannelFile::writeEmptyChunks(int count)
{
    for (int i = 0; i < count; ++i)
        if (!writeChunk("00dc", nullptr, 0, 0, true))
            return false;
    return true;
}

bool AviChannelFile::writeVideo(const char *data, int length, int width, int height, int gopPosition, uint seconds,
                                int milliseconds)
{
    if (!m_file.isOpen())
        return false;
    if (m_state != Recording)
        return false; // a failed file takes nothing more; the caller stops it
    if (length < 0 || (length > 0 && !data))
        return true;
    // A part that the next group of pictures might not fit in rolls over at this key picture: the new part starts
    // with it, so no picture of the group is lost at the size limit, and each part plays on its own.
    if (gopPosition == 0 && m_videoStarted) {
        const qint64 now = qint64(m_moviSize) + m_indexSize;
        if (m_groupStart >= 0)
            m_largestGroup = qMax(m_largestGroup, now - m_groupStart);
        if (m_timeLimit <= 0 && AviHeaderArea::MoviFourccAt + now + 24 + length + 2 * m_largestGroup >= m_limits.partBytes
            && !startNextPart())
            return false;
    }
    // A live clip starts in the next whole second; the parts it rolls over into go on at once.
    if (!m_sawFirstSecond && m_start == AviStart::NextWholeSecond && m_parts == 1) {
        m_sawFirstSecond = true;
        m_firstSecond = seconds;
        return true;
    }
    if (!m_videoStarted) {
        // A live clip starts in the next whole second, a backup at once; either on a key frame.
        if ((m_sawFirstSecond && seconds == m_firstSecond) || gopPosition != 0)
            return true;
        m_videoStarted = true;
        m_firstVideoSec = seconds;
        m_firstVideoMs = milliseconds;
        qCDebug(lcRecord) << "Video First Sec = " << seconds << "Video First MSec = " << milliseconds;
    }
    if (m_width == 0 && m_height == 0) {
        m_width = width;
        m_height = height;
    } else if (width != m_width || height != m_height) {
        closePart();
        return fail(SizeChanged);
    }
    if (m_timeLimit > 0 && qint64(m_timeLimit) * 60 < qint64(seconds) - qint64(m_firstVideoSec))
        return fail(TimeLimit);
    if (!m_moviWritten) {
        static const char movi[12] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'm', 'o', 'v', 'i'};
        if (!m_file.writeAt(AviHeaderArea::MoviListAt, {QByteArrayView(movi, 12)}))
            return fail(WriteError);
        m_moviWritten = true;
    }

    bool ok = true;
    const bool newSecond = !m_wroteVideo || seconds != m_lastSecond;
    if (m_wroteVideo && seconds != m_lastSecond) {
        ok = writeEmptyChunks(m_frameRate - m_chunksThisSecond);
        if (ok) {
            const qint64 free = m_space.freeBytes(m_folder);
            if (free < m_limits.minFreeWhileRecording) {
                qCWarning(lcRecord) << "ERROR_FULL_DISKSIZE , Free Disk Space = " << free / (1024 * 1024);
                return fail(DiskFull);
            }
        }
        m_chunksThisSecond = 0;
    }
    if (ok && newSecond) {
        m_secondChunks.emplace_back(seconds, m_videoChunks);
        if (m_secondChunks.size() > SecondsKept)
            m_secondChunks.pop_front();
    }
    // A picture goes where its time lies in its second, on the clock the sound is placed by: empty chunks before it
    // hold the picture before it until then. Only the file's first picture, a key picture, opens it at once.
    if (ok && m_videoChunks > 0)
        ok = writeEmptyChunks(chunkInSecond(milliseconds) - m_chunksThisSecond);
    if (ok) {
        if (gopPosition != 0 && gopPosition != m_lastPosition + 1) {
            // A frame was lost: the rest of the group cannot be decoded, so it becomes empty chunks.
            ok = writeEmptyChunks(1);
            m_lastPosition = -1;
        } else {
            if (gopPosition == 0)
                m_groupStart = qint64(m_moviSize) + m_indexSize;
            ok = writeChunk(m_videoChunks == 0 ? "00db" : "00dc", data, length, gopPosition == 0 ? KeyFrameFlag : 0,
                            true);
            m_lastPosition = gopPosition;
        }
    }
    m_wroteVideo = true;
    m_lastSecond = seconds;
    // The pictures reached this second: the sound held back for it has its place now.
    if (ok)
        ok = writeHeldSound();
    return ok || continueInNextPart();
}

bool AviChannelFile::continueInNextPart()
{
    // Without a time limit a full part goes on in the next one; the sound still held goes on with it.
    if (m_state != SizeLimit || m_timeLimit > 0)
        return false;
    return startNextPart();
}

bool AviChannelFile::startNextPart()
{
    closePart();
    if (m_parts >= MaxParts)
        return fail(PartLimit);
    m_state = Recording;
    return openPart();
}

bool AviChannelFile::writeAudio(const char *data, int length, uint seconds, int milliseconds, int channels,
                                int sampleRate, int bitsPerSample)
{
    if (!m_file.isOpen())
        return false;
    if (m_state != Recording)
        return false;
    if (length <= 0 || !data)
        return true;
    Sound sound;
    sound.channels = channels > 0 ? quint16(channels) : m_format.audioChannels;
    sound.rate = sampleRate > 0 ? quint32(sampleRate) : m_format.sampleRate;
    sound.bits = bitsPerSample > 0 ? quint16(bitsPerSample) : m_format.bitsPerSample;
    sound.pcm = QByteArray(data, length);
    m_heldSound.add(qint64(seconds) * 1000 + milliseconds, length, std::move(sound));
    while (m_heldSound.overBound()) {
        // The pictures stopped coming while the sound went on: what is furthest behind goes.
        if (!m_droppedHeldSound)
            qCWarning(lcRecord) << "AviFileWriter: sound far ahead of the pictures of" << m_file.path() << "dropped";
        m_droppedHeldSound = true;
        m_heldSound.popFront();
    }
    return writeHeldSound() || continueInNextPart();
}

bool AviChannelFile::writeHeldSound()
{
    // Until the file's first picture is written, nobody knows which sound is earlier than it.
    if (!m_wroteVideo)
        return true;
    const qint64 firstPictureMs = qint64(m_firstVideoSec) * 1000 + m_firstVideoMs;
    while (!m_heldSound.empty()) {
        const qint64 ms = m_heldSound.frontMs();
        const uint second = uint(ms / 1000);
        if (ms >= firstPictureMs && second > m_lastSecond)
            return true; // the pictures have not reached it yet
        // Sound earlier than the file's first picture, or of a second the pictures skipped, has no place in it.
        const qint64 firstChunk = ms < firstPictureMs ? -1 : chunkOfSecond(second);
        if (firstChunk >= 0 && !placeSound(firstChunk, ms, m_heldSound.front()))
            return false;
        m_heldSound.popFront();
    }
    return true;
}

int AviChannelFile::chunkInSecond(int milliseconds) const
{
    // The nearest chunk, and never one of the next second.
    return int(qBound(qint64(0), (qint64(milliseconds) * m_frameRate + 500) / 1000, qint64(m_frameRate - 1)));
}

qint64 AviChannelFile::chunkOfSecond(uint second) const
{
    for (auto it = m_secondChunks.rbegin(); it != m_secondChunks.rend(); ++it)
        if (it->first == second)
            return it->second;
    return -1;
}

bool AviChannelFile::placeSound(qint64 firstChunk, qint64 ms, const Sound &sound)
{
    const int align = qMax(1, sound.bits / 8 * sound.channels);
    const qint64 rate = sound.rate;
    // Its place: where its second of pictures begins, plus its millisecond in that second.
    const qint64 at = (firstChunk * rate / m_frameRate + ms % 1000 * rate / 1000) * align;
    // A run of sound goes on unbroken while it is within a block of its place: recorders that stamp their sound
    // coarser than its blocks (counted from the first block of each second) put a block up to its own length away
    // from where it plays, and filling or cutting for that would break the run every few seconds. The run's first
    // block goes to its place.
    const qint64 jitter = SoundSlackMs * rate / 1000 * align;
    const qint64 slack = m_audioBytes > 0 ? qMax<qint64>(jitter, sound.pcm.size() / align * align) : jitter;
    if (m_audioChunks == 0)
        qCDebug(lcRecord) << "Audio First Sec = " << ms / 1000 << "Audio First MSec = " << ms % 1000;
    qint64 skip = 0;
    if (at > qint64(m_audioBytes) + slack) {
        if (!writeSilence((at - qint64(m_audioBytes)) / align * align, align, sound.bits))
            return false;
    } else if (at < qint64(m_audioBytes) - slack) {
        // Its place is already played: only the part after it is new.
        skip = (qint64(m_audioBytes) - at) / align * align;
    }
    const qint64 length = (qint64(sound.pcm.size()) - skip) / align * align;
    if (length <= 0)
        return true;
    if (!writeChunk("01wb", sound.pcm.constData() + skip, int(length), 0, false))
        return false;
    // Only audio that is in a file describes the streams: a skipped or held frame changes nothing.
    m_format.audioChannels = sound.channels;
    m_format.sampleRate = sound.rate;
    m_format.bitsPerSample = sound.bits;
    return true;
}

bool AviChannelFile::writeSilence(qint64 bytes, int align, int bits)
{
    // 8-bit PCM is unsigned: its silence is the middle value.
    const QByteArray piece(int(qMin(bytes, SilencePiece / align * align)), bits == 8 ? char(0x80) : char(0));
    for (qint64 left = bytes; left > 0; left -= piece.size())
        if (!writeChunk("01wb", piece.constData(), int(qMin<qint64>(left, piece.size())), 0, false))
            return false;
    return true;
}

void AviChannelFile::closePart()
{
    if (!m_file.isOpen())
        return;
    // The sound held for the seconds the pictures reached goes in before the file ends.
    if (m_state == Recording)
        writeHeldSound();
    qCDebug(lcRecord) << "CloseAviFile 1" << m_file.path();
    const qint64 moviEnd = AviHeaderArea::MoviFourccAt + qint64(m_moviSize);
    bool indexed = m_side && m_side->flush() && m_indexSize > 0;
    qint64 end = moviEnd;
    if (indexed) {
        char head[8] = {'i', 'd', 'x', '1'};
        le::put32(head, 4, m_indexSize);
        indexed = m_file.writeAt(moviEnd, {QByteArrayView(head, 8)}) && m_side->seek(8);
        std::vector<char> piece(64 * 1024);
        qint64 done = 0;
        while (indexed && done < m_indexSize) {
            const qint64 want = qMin<qint64>(qint64(piece.size()), m_indexSize - done);
            indexed = m_side->read(piece.data(), want) == want
                && m_file.writeAt(moviEnd + 8 + done, {QByteArrayView(piece.data(), want)});
            done += want;
        }
        if (indexed) {
            end = moviEnd + 8 + m_indexSize;
        } else {
            // The chunks are whole: without the index the file still plays once its headers are written.
            qCWarning(lcRecord) << "AviFileWriter: the index of" << m_file.path() << "was not written";
        }
    }
    char movi[12] = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'm', 'o', 'v', 'i'};
    le::put32(movi, 4, m_moviSize);
    bool ok = indexed || !m_side || m_indexSize == 0; // a lost index is a write error, reported below
    const bool moviOk = m_file.writeAt(AviHeaderArea::MoviListAt, {QByteArrayView(movi, 12)});
    ok = ok && moviOk;

    AviHeaderArea area;
    area.fileSize = quint32(end);
    area.frameRate = quint32(m_frameRate);
    area.width = quint32(m_width);
    area.height = quint32(m_height);
    area.videoChunks = m_videoChunks;
    area.audioChunks = m_audioChunks;
    area.audioBytes = m_audioBytes;
    area.indexed = indexed;
    area.format = m_format;
    const QByteArray header = area.build();
    ok = m_file.truncate(end) && m_file.writeAt(0, {QByteArrayView(header)}) && ok;
    if (!ok) {
        qCWarning(lcRecord) << "AviFileWriter: could not complete" << m_file.path();
        m_state = WriteError;
    }
    qCDebug(lcRecord) << "CloseAviFile 2" << "video chunks" << m_videoChunks << "audio chunks" << m_audioChunks
                      << "index bytes" << m_indexSize;
    m_file.close();
    m_side.reset();
}

void AviChannelFile::stop()
{
    closePart();
    m_heldSound.clear();
    m_parts = 0;
    m_timeLimit = -1;
    m_state = Recording;
}

} // namespace record
