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
constexpr int MsPerChunk = 35; // spreads the empty chunks of a second over it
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
    m_leadInChunks = 0;
    m_firstSecond = m_firstVideoSec = m_lastSecond = 0;
    m_firstVideoMs = 0;
    m_lastPosition = -1;
    m_chunksThisSecond = 0;
    m_frameRate = 30;
    m_width = m_height = 0;
}

bool AviChannelFile::open(const QString &folder, const QString &baseName, int timeLimitMinutes)
{
    stop();
    m_folder = folder;
    while (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QLatin1Char('\\')))
        m_folder.chop(1);
    m_baseName = baseName;
    m_timeLimit = timeLimitMinutes;
    m_parts = 0;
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
    if (!m_sawFirstSecond) {
        m_sawFirstSecond = true;
        m_firstSecond = seconds;
        return true;
    }
    if (!m_videoStarted) {
        // Recording starts in the next whole second, on a key frame.
        if (seconds == m_firstSecond || gopPosition != 0)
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
    if (ok) {
        if (gopPosition != 0 && gopPosition != m_lastPosition + 1) {
            // A frame was lost: the rest of the group cannot be decoded, so it becomes empty chunks.
            ok = writeEmptyChunks(1);
            m_lastPosition = -1;
        } else {
            ok = writeChunk(m_videoChunks == 0 ? "00db" : "00dc", data, length, gopPosition == 0 ? KeyFrameFlag : 0,
                            true);
            m_lastPosition = gopPosition;
        }
    }
    if (ok)
        ok = writeEmptyChunks(milliseconds / MsPerChunk - m_chunksThisSecond);
    if (ok && !m_wroteVideo)
        m_leadInChunks = m_videoChunks - 1;
    m_wroteVideo = true;
    m_lastSecond = seconds;
    if (ok)
        return true;
    if (m_state == SizeLimit && m_timeLimit <= 0) {
        closePart();
        if (m_parts >= MaxParts)
            return fail(PartLimit);
        m_state = Recording;
        return openPart();
    }
    return false;
}

bool AviChannelFile::writeAudio(const char *data, int length, uint seconds, int milliseconds, int channels,
                                int sampleRate, int bitsPerSample)
{
    if (!m_file.isOpen())
        return false;
    if (m_state != Recording)
        return false;
    if (!m_moviWritten || m_videoChunks == 0 || !m_videoStarted || length <= 0 || !data)
        return true;
    if (seconds == m_firstVideoSec && milliseconds == m_firstVideoMs)
        return true;
    // Sound that starts more than a second of pictures after the first one is refused. The empty chunks that put
    // the first picture at its millisecond are no such second: a first picture late in its second would
    // otherwise refuse the sound that came with the next picture.
    if (m_videoChunks - m_leadInChunks > 30 && m_audioChunks == 0)
        return false;
    if (m_audioChunks == 0)
        qCDebug(lcRecord) << "Audio First Sec = " << seconds << "Audio First MSec = " << milliseconds;
    if (!writeChunk("01wb", data, length, 0, false))
        return false;
    // Only audio that is in a file describes the streams: a skipped or refused frame changes nothing.
    if (channels > 0 && sampleRate > 0 && bitsPerSample > 0) {
        m_format.audioChannels = quint16(channels);
        m_format.sampleRate = quint32(sampleRate);
        m_format.bitsPerSample = quint16(bitsPerSample);
    }
    return true;
}

void AviChannelFile::closePart()
{
    if (!m_file.isOpen())
        return;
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
    m_parts = 0;
    m_timeLimit = -1;
    m_state = Recording;
}

} // namespace record
