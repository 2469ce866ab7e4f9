#include "client/search/BackupRecorder.h"

#include "client/media/QCodecMgr.h"
#include "client/media/record/AviFileWriter.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/media/record/BackupFileWriter.h"
#include "client/net/StreamFrameHeader.h"
#include "client/search/SearchFrameChecks.h"
#include "client/search/SearchLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {
constexpr int kAudioBufferSize = 64000;

QString localWriteError(int result)
{
    const char *text =
        result == BackupFileWriter::NoRoom
            ? QT_TRANSLATE_NOOP("WidgetTabBackup", "There is no room left for the backup on the target disk.")
            : QT_TRANSLATE_NOOP("WidgetTabBackup", "The backup file could not be written.");
    return QCoreApplication::translate("WidgetTabBackup", text);
}
} // namespace

BackupRecorder::BackupRecorder()
{
    m_gopNumber.fill(-1);
    m_frameNumber.fill(-1);
}

BackupRecorder::~BackupRecorder()
{
    Finish();
}

QString BackupRecorder::Start(const Setup &setup)
{
    std::lock_guard lock(m_lock);
    if (m_avi)
        m_avi->Release();
    if (m_local)
        m_local->Stop();
    m_avi.reset();
    m_local.reset();
    m_setup = setup;
    m_firstSeconds = 0;
    m_lastVideoMs = 0;
    m_firstVideoMs = 0;
    m_localStamps = false;
    m_channelLastMs.fill(0);
    m_channelStepMs.fill(0);
    m_channelGapMs.fill(0);
    m_channelGapFromMs.fill(0);
    m_heldSound.clear(setup.space);
    m_heldPictures.clear(setup.space);
    m_arrivedPictureMs = 0;
    m_lastPictureMs = -1;
    m_lastSoundMs = 0;
    m_soundLocalStamps = false;
    m_frameIntervalMs = 0;
    m_completeSaid = false;
    m_aviStopped = false;
    m_wroteVideo = false;
    m_failure.clear();
    m_written.clear();
    m_setAside.clear();
    m_percent = 0;
    if (setup.type == Type::Avi) {
        m_avi = std::make_unique<AviFileWriter>(setup.space);
        m_avi->Initialize();
    } else {
        BackupFileWriter::Limits limits;
        if (setup.blockBytes > 0)
            limits.blockBytes = setup.blockBytes;
        m_local = std::make_unique<BackupFileWriter>(setup.space, limits);
        m_local->Reset();
        BACKUP_TARGET target = m_setup.target;
        const int result = m_local->Start(target, true);
        if (result != BackupFileWriter::Written && result != BackupFileWriter::DrivesReduced) {
            m_local.reset();
            return QCoreApplication::translate("WidgetTabBackup", "The backup file could not be created (%1).")
                .arg(result);
        }
        m_setAside = m_local->setAsideBlocks();
    }
    m_running = true;
    return {};
}

void BackupRecorder::WriteVideo(const STREAM_FRAME_HEADER &header, const char *data)
{
    if (!data || header.btChannel >= 16 || !SearchFrameChecks::VideoFits(header))
        return;
    std::lock_guard lock(m_lock);
    if (!m_running.load() || !m_failure.isEmpty() || !(m_setup.channelMask & (1u << header.btChannel)))
        return;
    if (m_avi) {
        WriteAviVideo(header, data);
    } else if (m_local) {
        // Pictures wait for the next ones' time, which a clock set back would keep from coming: they go in then.
        const qint64 ms = SoundHoldBack::timeOf(header);
        if (ms < m_arrivedPictureMs - PictureHoldMs)
            WriteHeldPictures(std::numeric_limits<qint64>::max());
        m_arrivedPictureMs = ms;
        // The progress is that of the pictures come, whether they wait or not: the last ones wait for the end.
        Progress(header.dwSeconds);
        // Pictures that cannot wait end the backup, as sound does: the hold's folder is named in the reason.
        if (!m_heldPictures.push(header, data, header.wDataOffset + qint64(header.dwDataSize))) {
            Fail(m_heldPictures.error());
            return;
        }
        WriteHeldPictures(ms - PictureHoldMs);
    }
    // The held sound the pictures have reached now goes in.
    WriteHeldSound(m_lastPictureMs);
}

void BackupRecorder::WriteHeldPictures(qint64 untilMs)
{
    SoundHoldBack::Frame frame;
    while (m_failure.isEmpty() && m_heldPictures.takeFront(untilMs, frame)) {
        WriteLocalVideo(frame.header, frame.data.constData());
        WriteHeldSound(m_lastPictureMs);
    }
    if (!m_heldPictures.error().isEmpty())
        Fail(m_heldPictures.error());
}

void BackupRecorder::WriteAudio(const STREAM_FRAME_HEADER &header, const char *data)
{
    // Audio of an unticked channel is not the operator's choice either.
    const qint64 payload = data ? SearchFrameChecks::AudioPayload(header) : -1;
    if (header.btChannel >= 16 || payload < 0)
        return;
    std::lock_guard lock(m_lock);
    if (!m_running.load() || !m_failure.isEmpty() || !(m_setup.channelMask & (1u << header.btChannel)))
        return;
    const qint64 ms = SoundHoldBack::timeOf(header);
    if (m_lastSoundMs == 0)
        m_soundLocalStamps = (header.btMarker & 1) != 0;
    m_lastSoundMs = qMax(m_lastSoundMs, ms);
    // Sound the pictures have not reached yet waits for them, and so does all sound behind it. Sound that cannot
    // wait ends the backup: written now it would lie out of its order, and dropped it would be missing.
    if (!m_heldSound.empty() || ms > m_lastPictureMs) {
        if (!m_heldSound.push(header, data, header.wDataOffset + payload))
            Fail(m_heldSound.error());
        return;
    }
    WriteSound(header, data);
}

void BackupRecorder::WriteSound(const STREAM_FRAME_HEADER &header, const char *data)
{
    if (m_avi)
        WriteAviAudio(header, data);
    else if (m_local)
        WriteLocalAudio(header, data);
}

void BackupRecorder::WriteHeldSound(qint64 untilMs)
{
    SoundHoldBack::Frame frame;
    while (m_failure.isEmpty() && m_heldSound.takeFront(untilMs, frame))
        WriteSound(frame.header, frame.data.constData());
    if (!m_heldSound.error().isEmpty())
        Fail(m_heldSound.error());
}

void BackupRecorder::ReportAviError(int channel, bool fatal)
{
    const int state = m_avi->GetLastError(channel);
    QString message;
    if (state == 4)
        message = QCoreApplication::translate("WidgetTabBackup", "AVI file was closed.(Disk full)");
    else if (state == 6)
        message = QCoreApplication::translate("WidgetTabBackup", "AVI file was closed.(Change Image size)");
    else
        message = QCoreApplication::translate("WidgetTabBackup", "AVI file was closed.");
    // A picture-size change goes on in new files and is told on its own; anything else ends the backup as failed,
    // and the report of that ending tells it.
    if (fatal || state != 6)
        Fail(message);
    else if (onAviError)
        onAviError(channel, message);
    StopAviFiles();
}

void BackupRecorder::StopAviFiles()
{
    // A file that sound opened, or that only waited for its first key picture, holds nothing to play: it goes.
    QStringList bare;
    for (int channel = 0; channel < AviFileWriter::Channels; ++channel)
        if (m_avi->IsOpenAviFile(channel) && !m_avi->HoldsPictures(channel))
            bare.append(m_avi->fileName(channel));
    m_avi->StopAll();
    for (const QString &path : std::as_const(bare))
        QFile::remove(path);
}

bool BackupRecorder::OpenAviFile(int channel)
{
    if (m_avi->IsOpenAviFile(channel))
        return true;
    // Joined, not formatted: a '%' in the backup's name is text, never a placeholder.
    const QString name = m_setup.aviBaseName + QLatin1Char('_') + QString::number(channel + 1);
    // Every picture the recorder sends is of the range: the file holds it from its first key picture on.
    if (m_avi->OpenAviFile(channel, m_setup.aviFolder, name, -1, record::AviStart::FirstKeyPicture))
        return true;
    ReportAviError(channel, true);
    m_aviStopped = true;
    return false;
}

void BackupRecorder::WriteAviVideo(const STREAM_FRAME_HEADER &header, const char *data)
{
    const int channel = header.btChannel;
    if (m_aviStopped || !OpenAviFile(channel))
        return;
    int codec = 0;
    if (header.btVideoCodec == 2 || header.btVideoCodec == 5)
        codec = 1;
    else if (header.btVideoCodec == 1)
        codec = 3;
    else
        return; // MJPEG and others have no AVI stream here
    if (m_avi->WriteVideo(channel, data + header.wDataOffset, int(header.dwDataSize), header.wWidth, header.wHeight, 30,
                          header.wFrameIndex, header.dwSeconds, header.wMilliseconds, codec)) {
        if (m_avi->HoldsPictures(channel))
            NoteWritten(m_avi->fileName(channel));
        VideoWritten(header);
    } else {
        ReportAviError(channel, false);
    }
}

void BackupRecorder::WriteAviAudio(const STREAM_FRAME_HEADER &header, const char *data)
{
    // Sound that comes ahead of its pictures opens the file too: the file holds it back until they come.
    const int channel = header.btChannel;
    if (m_aviStopped || !OpenAviFile(channel))
        return;
    if (!m_audioDecoder) {
        m_audioDecoder = std::make_unique<QCodecMgr>(64, 64);
        m_audioBuffer.assign(kAudioBufferSize, 0);
    }
    const int length =
        SearchFrameChecks::DecodeAudio(*m_audioDecoder, header, data, m_audioBuffer.data(), kAudioBufferSize);
    if (length <= 0)
        return;
    if (!m_avi->WriteAudio(channel, m_audioBuffer.data(), length, header.dwSeconds, header.wMilliseconds,
                           header.btAudioChannels, header.wSamplesPerSec, header.btBitsPerSample))
        ReportAviError(channel, false);
}

void BackupRecorder::WriteLocalVideo(const STREAM_FRAME_HEADER &header, const char *data)
{
    const int channel = header.btChannel;
    if (header.dwSeconds == 0)
        qCDebug(lcSearch) << "Time Zero";
    if (header.wFrameIndex == 0) {
        m_gopNumber[std::size_t(channel)] = (m_gopNumber[std::size_t(channel)] + 1) % 255;
        m_frameNumber[std::size_t(channel)] = 0;
    } else if (m_frameNumber[std::size_t(channel)] != -1) {
        ++m_frameNumber[std::size_t(channel)];
    }
    BACKUP_FRAME_INFO f;
    f.channel = quint16(channel);
    f.milliseconds = header.wMilliseconds;
    f.seconds = header.dwSeconds;
    f.length = header.dwDataSize;
    f.coding = header.btVideoCodec;
    f.eventBits = 8;
    f.gopPosition = quint16(m_frameNumber[std::size_t(channel)]);
    f.kind = BACKUP_FRAME_INFO::Video;
    f.width = header.wWidth;
    f.height = header.wHeight;
    f.frameFlags = quint8((header.btMarker & 1) | ((header.btFlags & 1) << 1) | (header.btFlags & 4));
    f.groupNumber = quint8(m_gopNumber[std::size_t(channel)]);
    f.payload = data + header.wDataOffset;
    const int result = m_local->WriteFrame(f);
    if (result == BackupFileWriter::WriteFailed || result == BackupFileWriter::NoRoom
        || result == BackupFileWriter::OpenFailed) {
        Fail(localWriteError(result));
        return;
    }
    NoteWritten(m_local->currentBlockPath());
    VideoWritten(header);
}

void BackupRecorder::WriteLocalAudio(const STREAM_FRAME_HEADER &header, const char *data)
{
    BACKUP_FRAME_INFO f;
    f.channel = header.btChannel;
    f.milliseconds = header.wMilliseconds;
    f.seconds = header.dwSeconds;
    f.length = quint32(SearchFrameChecks::AudioPayload(header));
    f.coding = header.btAudioType;
    f.eventBits = 8;
    f.kind = BACKUP_FRAME_INFO::Audio;
    f.frameFlags = quint8(header.btMarker & 1);
    f.audioChannels = header.btAudioChannels;
    f.audioSampleType = header.btASampleType;
    f.bitsPerSample = header.btBitsPerSample;
    f.sampleRate = header.wSamplesPerSec;
    f.audioBufferSize = header.wAudioBufferSize;
    f.payload = data + header.wDataOffset;
    const int result = m_local->WriteFrame(f);
    if (result == BackupFileWriter::WriteFailed || result == BackupFileWriter::NoRoom
        || result == BackupFileWriter::OpenFailed)
        Fail(localWriteError(result));
    else
        NoteWritten(m_local->currentBlockPath());
}

void BackupRecorder::NoteWritten(const QString &path)
{
    // Frames mostly go on into the file named last; a new part or block is added once.
    if (!path.isEmpty() && (m_written.isEmpty() || m_written.constLast() != path) && !m_written.contains(path))
        m_written.append(path);
}

void BackupRecorder::VideoWritten(const STREAM_FRAME_HEADER &header)
{
    if (!m_wroteVideo)
        m_localStamps = (header.btMarker & 1) != 0;
    m_wroteVideo = true;
    const qint64 ms = qint64(header.dwSeconds) * 1000 + header.wMilliseconds;
    qint64 &last = m_channelLastMs[header.btChannel];
    if (last > 0 && ms > last && (m_frameIntervalMs == 0 || ms - last < m_frameIntervalMs))
        m_frameIntervalMs = ms - last;
    if (last > 0 && ms > last) {
        const std::size_t c = header.btChannel;
        if (m_channelStepMs[c] == 0 || ms - last < m_channelStepMs[c])
            m_channelStepMs[c] = ms - last;
        if (ms - last > m_channelGapMs[c]) {
            m_channelGapMs[c] = ms - last;
            m_channelGapFromMs[c] = last;
        }
    }
    last = ms;
    m_lastVideoMs = qMax(m_lastVideoMs, ms);
    m_lastPictureMs = ms;
    if (m_firstVideoMs == 0 || ms < m_firstVideoMs)
        m_firstVideoMs = ms;
    Progress(header.dwSeconds);
}

bool BackupRecorder::ReachedRangeEnd(qint64 lastMs, qint64 slackMs) const
{
    // The client says by the local-time flag which clock its frames carry; guessing it from where the first frame
    // lies fails when the recording starts hours into the range, as far from its start as this computer's
    // offset from UTC.
    const std::size_t clock = (m_wroteVideo ? m_localStamps : m_soundLocalStamps) ? 1 : 0;
    if (m_setup.rangeEndSeconds[clock] == 0)
        return true;
    // The range ends with its last whole second: the frames reached the end when no more than the slack is missing
    // before the end of that second. Frames that stop before the last second begins are short.
    return lastMs > 0 && lastMs + slackMs >= (m_setup.rangeEndSeconds[clock] + 1) * 1000;
}

void BackupRecorder::Progress(quint32 seconds)
{
    if (m_firstSeconds == 0)
        m_firstSeconds = seconds;
    const quint32 range = qMax<quint32>(1, m_setup.rangeSeconds);
    const qint64 elapsed = qint64(seconds) - qint64(m_firstSeconds);
    const int percent = elapsed <= 0 ? 0 : int(qMin<qint64>(100, elapsed * 100 / range));
    if (percent > m_percent.load()) {
        m_percent = percent;
        if (onPercent)
            onPercent(percent);
    }
}

void BackupRecorder::Fail(const QString &error)
{
    if (m_failure.isEmpty()) {
        m_failure = error;
        qCWarning(lcSearch) << "Backup write failed:" << error;
        if (onFailure && m_running.load())
            onFailure(error);
    }
}

BackupRecorder::Result BackupRecorder::Finish()
{
    std::lock_guard lock(m_lock);
    Result result;
    if (!m_running.exchange(false))
        return result;
    // The pictures still held go in, and then the sound still held, which lies after the last picture.
    WriteHeldPictures(std::numeric_limits<qint64>::max());
    m_heldPictures.clear();
    WriteHeldSound(std::numeric_limits<qint64>::max());
    m_heldSound.clear();
    if (m_avi) {
        StopAviFiles();
        m_avi->Release();
        result.ending = m_wroteVideo ? Ending::Completed : Ending::NoData;
    }
    if (m_local) {
        const int closed = m_local->Close();
        result.file = m_local->currentBlockPath();
        if (closed == BackupFileWriter::Written)
            result.ending = Ending::Completed;
        else if (closed == BackupFileWriter::NotStarted)
            result.ending = Ending::NoData;
        else
            Fail(localWriteError(closed));
        m_local->Stop();
    }
    m_avi.reset();
    m_local.reset();
    for (const QString &path : std::as_const(m_written)) {
        if (!QFileInfo(path).isFile())
            continue;
        result.files.append(path);
        // A block whose end could not be written (a full disk) is refused by the player: the report says so.
        if (m_setup.type == Type::Local && !m_failure.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || !record::BackupBlockReader::isFinished(&file))
                result.unfinished.append(path);
        }
    }
    result.lastVideoMs = m_lastVideoMs;
    result.localStamps = m_wroteVideo ? m_localStamps : m_soundLocalStamps;
    result.lastSoundMs = m_lastSoundMs;
    // The video may miss one frame interval (at least a second) of the end; the sound its last second at most.
    result.soundShort = m_setup.sound && !ReachedRangeEnd(m_lastSoundMs, 1000);
    // Every camera's pictures are judged, each to the end of the range and for a hole inside it: pictures that
    // reach the end on one camera say nothing of another.
    const qint64 slackMs = qMax<qint64>(m_frameIntervalMs, 1000);
    qint64 wholeUntil = 0;
    bool hole = false;
    for (std::size_t c = 0; c < m_channelLastMs.size(); ++c) {
        qint64 until = m_channelLastMs[c];
        if (m_channelGapMs[c] > qMax(HoleMs, HoleSteps * m_channelStepMs[c])) {
            qCWarning(lcSearch) << "Backup: the pictures of camera" << c + 1 << "miss" << m_channelGapMs[c] / 1000
                                << "seconds";
            hole = true;
            until = m_channelGapFromMs[c];
        }
        if (until > 0 && (wholeUntil == 0 || until < wholeUntil))
            wholeUntil = until;
    }
    result.videoShort = !ReachedRangeEnd(m_lastVideoMs, slackMs) || hole
                        || (wholeUntil > 0 && !ReachedRangeEnd(wholeUntil, slackMs));
    if (result.videoShort && wholeUntil > 0)
        result.lastVideoMs = wholeUntil;
    result.setAside = m_setAside;
    if (!m_failure.isEmpty()) {
        result.ending = Ending::Failed;
        result.error = m_failure;
    } else if (result.ending == Ending::Completed && !m_completeSaid.load()
               && (result.videoShort || (result.soundShort && m_lastSoundMs > 0))) {
        // Sound that never came is judged by the client, which knows whether the recorder has any to send.
        result.ending = Ending::Interrupted;
    }
    return result;
}
