// The playback half of QClientSocketPellam: record list, recorded days and minutes, playback streams, transport,
// channel selection and backup.
#include "client/net/pellam/QClientSocketPellam.h"

#include "client/net/NetLog.h"

#include <QDateTime>
#include <QTcpSocket>

namespace {
QDateTime UtcTime(const TIMESTRUCT &t)
{
    return QDateTime(QDate(t.wYear, t.btMonth, t.btDay), QTime(t.btHour, t.btMinute, t.btSecond), Qt::UTC);
}

std::int64_t UtcSeconds(const TIMESTRUCT &t)
{
    return UtcTime(t).toSecsSinceEpoch();
}

// The recorder serves a range without its end: asked for the second after the range's last one, it sends that
// last second whole.
TIMESTRUCT EndExcluded(const TIMESTRUCT &last)
{
    const QDateTime end = UtcTime(last);
    return end.isValid() ? ToTimeStruct(end.addSecs(1)) : last;
}
} // namespace

void QClientSocketPellam::ConnectToServerVod(const DEVICEINFO *pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup)
{
    if (!pDeviceInfo)
        return;
    m_vodStart = from;
    m_vodEnd = to;
    m_backup = bBackup;
    // A fresh copy at every connect: a record edited since the last one takes effect.
    m_connection.Wipe();
    m_connection = DeviceConnection::From(*pDeviceInfo);
    m_systemInfo = SYSTEMINFO_HEADER();
    m_dualStreamMode = 0;
    m_vodDisconnectReported = false;
    m_vodReadsHeld = !bBackup;
    m_recordBytes.clear();
    m_recordListMode = true;
    // The list is the whole rest of its connection: it must not follow the reply of an earlier command.
    closeQuietly(Command);
    sendCommand(PellamRequests::RecordList(target()));
}

void QClientSocketPellam::OnPostReadyRead()
{
    QTcpSocket *s = m_sockets[Command];
    const qint64 available = s->bytesAvailable();
    m_bytesThisSecond += available;
    m_lastByteMs = now();
    if (!m_recordListMode) {
        s->skip(available); // command replies carry nothing the client uses
        return;
    }
    const qint64 room = PellamRecordList::kMaxBytes - m_recordBytes.size();
    m_recordBytes += s->read(std::min(available, room));
    if (m_recordBytes.size() >= PellamRecordList::kMaxBytes) {
        qCWarning(lcNet) << "pellam: record list larger than" << PellamRecordList::kMaxBytes << "bytes, rest ignored";
        closeQuietly(Command);
        finishRecordList();
    }
}

void QClientSocketPellam::OnPostSocketError(QAbstractSocket::SocketError)
{
    // The device ends the list by closing the connection, which the socket reports as an error.
    if (m_recordListMode)
        finishRecordList();
}

void QClientSocketPellam::OnPostDisconnected()
{
    if (m_recordListMode)
        finishRecordList();
}

void QClientSocketPellam::ReceiveRecordListForTest(const QByteArray &reply)
{
    m_recordBytes = reply;
    finishRecordList();
}

void QClientSocketPellam::finishRecordList()
{
    if (!m_recordListMode)
        return;
    m_recordListMode = false;
    if (!m_sendHook && m_sockets[Command]->bytesAvailable() > 0)
        m_recordBytes += m_sockets[Command]->read(PellamRecordList::kMaxBytes - m_recordBytes.size());
    if (m_recordBytes.isEmpty()) {
        // No list came: tell the window instead of leaving it waiting.
        emit sig_VodSocketErrorEvent(m_connection.deviceId, m_sockets[Command]->errorString(), QString());
        return;
    }
    const bool parsed = m_recordList.Parse(m_recordBytes);
    m_recordBytes.clear();
    if (!parsed) {
        qCDebug(lcNet) << "pellam: record list without an HTTP header ignored";
        emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), tr("Bad record list"));
        return;
    }
    m_table = RECORD_TABLE();
    m_recordsPresent = false;
    m_vodChannelMask = 0xFFFF;
    m_vodAudioMask = 0xFFFF;
    m_probe = false;
    m_probeReported = false;
    m_vodLoggedIn = false;
    m_vodReady = false;
    m_vodStart = TIMESTRUCT();
    if (!m_recordList.Days().isEmpty())
        m_vodStart = m_recordList.Days().last();
    if (!isOpen(VodVideo))
        sendVodVideoRequest();
}

void QClientSocketPellam::sendVodVideoRequest()
{
    sendStream(VodVideo, m_backup ? PellamRequests::PlaybackRange(target(), m_vodStart, EndExcluded(m_vodEnd))
                                  : PellamRequests::PlaybackVideo(target(), m_vodStart));
}

void QClientSocketPellam::OnVodVideoConnected()
{
    if (!m_vodLoggedIn)
        emit sig_VodConnectedEvent(m_connection.deviceId);
}

void QClientSocketPellam::onVodVideoControl(std::uint8_t id, std::uint8_t type, QByteArrayView payload)
{
    if (type == PellamStreamReader::kRefused) {
        const int reason = payload.isEmpty() ? 0 : std::uint8_t(payload[0]);
        if (reason == 1 || reason == 2) {
            m_vodVideoError = tr("failed login");
            emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), m_vodVideoError);
        }
        return;
    }
    // Taken before the login is announced: the window answers it with commands for this stream.
    m_vodStreamId = id;
    if (!m_vodLoggedIn) {
        fillLogin(payload, true);
        m_vodChannelMask = int(m_systemInfo.dwCameraMask);
        m_vodReady = true;
        m_vodLoggedIn = true;
        emit sig_VodLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
        // A backup client only logs in with this stream; its backup restarts at the range start.
        if (m_backup)
            return;
    }
    ResetRing(m_videoRing);
    if (!isOpen(VodAudio))
        sendStream(VodAudio, PellamRequests::PlaybackAudio(target(), m_vodStreamId));
    if (m_backup) {
        m_backupRunning = true;
        m_backupLastFrameSec = 0;
        m_backupLastSoundSec = 0;
        m_backupSoundEnded = false;
        m_backupFrameLost = false;
        // The backup's reader is never overtaken: a record its ring has no room for waits in the connection.
        m_videoRing.KeepUnread(FrameRing::kWindowReader, true);
        m_audioRing.KeepUnread(FrameRing::kWindowReader, m_vodAudioMask > 0);
        stopSoundWait();
    }
    m_restarting = false;
}

bool QClientSocketPellam::takeVodVideo(const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out)
{
    m_systemInfo.dwDeviceType = m.deviceType;
    if (!buildVideoHeader(m, data, m_backup ? FRAME_KIND_BACKUP_VIDEO : FRAME_KIND_PLAY_VIDEO, out))
        return false;
    // 0 stands for "no state in this frame": the reader then keeps what the caller had.
    out->btPlayMode = 0;
    out->btPlaySpeed = 0;
    PellamMedia::PlayState(m.playByte, &out->btPlayMode, &out->btPlaySpeed);
    // The play-state table has a step forward but no step backward: a recorder that sends the picture of a step
    // backward as backward play at normal speed has stepped, and says so to the window as a step.
    if (m_vodStepBackward && !m_backup && out->btPlayMode == 5 && out->btPlaySpeed == 7)
        out->btPlayMode = 3;
    if (m_backupRunning)
        m_backupLastFrameSec = std::max<std::int64_t>(m_backupLastFrameSec, m.seconds);
    return true;
}

bool QClientSocketPellam::vodGateOpen(bool video) const
{
    if ((video ? m_vodChannelMask : m_vodAudioMask) <= 0)
        return false;
    if (m_backup)
        return m_backupRunning;
    return !m_recordList.Days().isEmpty() && !m_recordListMode && m_recordsPresent && !m_restarting;
}

const char *QClientSocketPellam::ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader)
{
    // A paused device sends the picture it stopped at for every channel: those still come, the rest waits.
    if (!pFrameHeader || (!m_backup && m_vodReadsHeld && !pausedPictureNext(iReader)))
        return nullptr;
    const std::uint8_t callerMode = pFrameHeader->btPlayMode;
    const std::uint8_t callerSpeed = pFrameHeader->btPlaySpeed;
    const char *data = readFrame(m_videoRing, iReader, pFrameHeader,
                                 m_backup ? FRAME_KIND_BACKUP_VIDEO : FRAME_KIND_PLAY_VIDEO);
    checkBackupSkips(m_videoRing, iReader);
    if (!data)
        return nullptr;
    if (pFrameHeader->btPlayMode == 0) {
        pFrameHeader->btPlayMode = callerMode;
        pFrameHeader->btPlaySpeed = callerSpeed;
    }
    // The device's play state is learnt from the window's reads; a spare reader only reads.
    if (iReader != FrameRing::kWindowReader)
        return data;
    m_playState = pFrameHeader->btPlayMode;
    m_playSpeed = pFrameHeader->btPlaySpeed;
    // A paused device sends one last picture of each channel; later reads wait for a command that makes it send
    // pictures again.
    if (m_playState == 1)
        m_vodReadsHeld = true;
    return data;
}

bool QClientSocketPellam::pausedPictureNext(int iReader)
{
    STREAM_FRAME_HEADER h;
    FrameRing::Entry e;
    if (!m_videoRing.Peek(iReader, &h, &e))
        return false;
    const bool paused = h.dwFrameKind == FRAME_KIND_PLAY_VIDEO && h.btPlayMode == 1;
    m_videoRing.ReleaseReader(iReader);
    return paused;
}

const char *QClientSocketPellam::ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader)
{
    const char *data = pFrameHeader ? readFrame(m_audioRing, iReader, pFrameHeader,
                                                m_backup ? FRAME_KIND_BACKUP_AUDIO : FRAME_KIND_PLAY_AUDIO)
                                    : nullptr;
    checkBackupSkips(m_audioRing, iReader);
    return data;
}

void QClientSocketPellam::checkBackupSkips(const FrameRing &ring, int iReader)
{
    if (iReader == FrameRing::kWindowReader && m_backupRunning && ring.ReaderSkipped(iReader))
        backupFrameLost();
}

void QClientSocketPellam::RequestVodRecDates() { emit sig_VodReceiveNotifyRecDates(m_connection.deviceId); }

const TIMESTRUCT_LIST *QClientSocketPellam::GetVodRecDates() { return &m_recordList.Days(); }

void QClientSocketPellam::RequestVodRecHours(TIMESTRUCT day)
{
    if (!m_recordList.Days().isEmpty())
        emit sig_VodReceiveNotifyRecHours(m_connection.deviceId, day.wYear, day.btMonth, day.btDay);
}

const RECORD_TABLE *QClientSocketPellam::GetVodRecHours(TIMESTRUCT day)
{
    if (m_recordList.IsEmpty())
        return nullptr;
    m_recordsPresent = m_recordList.FillDay(day, &m_table);
    return &m_table;
}

void QClientSocketPellam::resetVodVideo()
{
    m_readers[VodVideo]->Reset();
    m_readers[VodAudio]->Reset();
    ResetRing(m_videoRing);
    ResetRing(m_audioRing);
}

void QClientSocketPellam::RequestVodPlayTime(TIMESTRUCT time)
{
    m_restarting = true;
    stopSoundWait();
    closeQuietly(VodAudio);
    closeQuietly(VodVideo);
    resetVodVideo();
    m_vodStart = time;
    sendVodVideoRequest();
    m_playState = 6;
    m_vodReadsHeld = false;
    m_vodStepBackward = false;
}

void QClientSocketPellam::RequestVodPlayNearTime(TIMESTRUCT time)
{
    stopSoundWait();
    closeQuietly(VodAudio);
    closeQuietly(VodVideo);
    closeQuietly(Command);
    resetVodVideo();
    time.btHour = 0;
    time.btMinute = 0;
    time.btSecond = 0;
    m_vodStart = time;
    sendVodVideoRequest();
}

void QClientSocketPellam::RequestVodPlayControl(int iPlayCommand)
{
    int req = 0;
    switch (iPlayCommand) {
    case 1: req = 5; break;
    case 3: req = 8; break;
    case 4: req = m_playState == 4 || m_playState == 5 ? 3 : 6; break;
    case 5: req = 6; break;
    case 6: req = 4; break;
    case 7: req = m_playState == 6 || m_playState == 7 ? 3 : 4; break;
    case 8: req = 7; break;
    default: return;
    }
    sendCommand(PellamRequests::Transport(target(), m_vodStreamId, req));
    m_vodStepBackward = iPlayCommand == 3;
    // Reads held after a pause resume with any command that makes the device send pictures again.
    if (iPlayCommand != 1)
        m_vodReadsHeld = false;
}

void QClientSocketPellam::RequestVodChannel(bool, int iChannelBits)
{
    if (!isOpen(VodVideo) || m_recordList.IsEmpty() || iChannelBits == m_vodChannelMask)
        return;
    sendCommand(PellamRequests::PlaybackChannels(target(), m_vodStreamId, iChannelBits));
    sendCommand(PellamRequests::PlaybackAudioChannels(target(), m_vodStreamId, iChannelBits));
    m_vodChannelMask = iChannelBits;
}

void QClientSocketPellam::RequestVodAudio(int iChannelBits)
{
    if (!isOpen(VodVideo) || iChannelBits == m_vodAudioMask)
        return;
    sendCommand(PellamRequests::PlaybackAudioChannels(target(), m_vodStreamId, iChannelBits));
    m_vodAudioMask = iChannelBits;
}

void QClientSocketPellam::RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio)
{
    m_vodStart = from;
    m_vodEnd = to;
    m_vodChannelMask = iChannelBits;
    m_vodAudioMask = bAudio ? iChannelBits : 0;
    RequestVodPlayTime(from);
}

void QClientSocketPellam::reportVodDisconnected()
{
    if (m_vodDisconnectReported)
        return;
    m_vodDisconnectReported = true;
    emit sig_VodDisconnectedEvent(m_connection.deviceId);
}

void QClientSocketPellam::DisconnectToServerVod()
{
    // Also the Cancel of a backup that waits for its sound: the operator does not want the rest.
    stopSoundWait();
    m_backupRunning = false;
    m_videoRing.KeepUnread(FrameRing::kWindowReader, false);
    m_audioRing.KeepUnread(FrameRing::kWindowReader, false);
    closeQuietly(VodAudio);
    closeQuietly(VodVideo);
    if (m_recordListMode) {
        m_recordListMode = false;
        closeQuietly(Command);
    }
    resetVodVideo();
    reportVodDisconnected();
}

void QClientSocketPellam::OnVodVideoDisconnected()
{
    // Our own closes are quiet: this is the device ending the stream. What it sent last may still wait in the
    // socket (a backup's final frames): take it before judging the backup.
    drainStream(VodVideo);
    m_readers[VodVideo]->Reset();
    m_hookOpen[VodVideo] = false;
    // A backup client's login stream may end before the backup starts: nothing to report then.
    if (m_restarting || (m_backup && !m_backupRunning))
        return;
    if (m_backupRunning && soundStillComing()) {
        // The device sends the sound of the range on its own connection, at its own pace: the backup ends when
        // that connection has ended too, so that none of the sound still on its way is lost.
        m_backupPicturesEnded = true;
        m_picturesEndedMs = now();
        m_soundWait.start(kSoundSilenceMs);
        return;
    }
    endBackup();
}

bool QClientSocketPellam::soundStillComing() const
{
    if (m_vodAudioMask <= 0 || m_backupSoundEnded)
        return false;
    if (m_sendHook)
        return m_hookOpen[VodAudio];
    const QTcpSocket *s = m_sockets[VodAudio];
    // A connection that never came up (refused, unreachable) brings nothing more either.
    return s->state() != QAbstractSocket::UnconnectedState || s->bytesAvailable() > 0;
}

void QClientSocketPellam::onSoundWait()
{
    if (!m_backupPicturesEnded)
        return;
    // What waits in the socket is no silence: take it (its end may come with it).
    drainStream(VodAudio);
    if (!m_backupPicturesEnded)
        return;
    const qint64 t = now();
    // Silence is counted from the pictures' end at the earliest: the sound may lag behind them.
    const qint64 silent = t - std::max(m_lastSoundByteMs, m_picturesEndedMs);
    const qint64 waited = t - m_picturesEndedMs;
    if (!soundStillComing() || silent >= kSoundSilenceMs || waited >= kSoundWaitMs) {
        if (soundStillComing())
            qCDebug(lcNet) << "pellam: the backup's sound connection did not end" << silent << "ms after its last byte,"
                           << waited << "ms after the pictures; the backup ends without it";
        endBackup();
        return;
    }
    m_soundWait.start(int(std::clamp<qint64>(std::min(kSoundSilenceMs - silent, kSoundWaitMs - waited), 1,
                                             kSoundSilenceMs)));
}

void QClientSocketPellam::stopSoundWait()
{
    m_soundWait.stop();
    m_backupPicturesEnded = false;
}

void QClientSocketPellam::endBackup()
{
    stopSoundWait();
    // The sound is judged as the pictures are: however its connection ended (closed, fallen silent, or still
    // sending when the wait ran out), a range whose sound stops before its end is not all there. A recorder does
    // not say whether its cameras have microphones: a sound connection that brought nothing of the range is that
    // of cameras without one, and the range is complete with its pictures.
    const std::int64_t end = UtcSeconds(m_vodEnd);
    const bool picturesShort = m_backupLastFrameSec < end;
    const bool soundCame = m_backupLastSoundSec > 0;
    const bool soundShort = m_vodAudioMask > 0 && soundCame && m_backupLastSoundSec < end;
    if (m_backupRunning && (picturesShort || soundShort)) {
        qCDebug(lcNet) << "pellam: backup ended before the end of its range: pictures until" << m_backupLastFrameSec
                       << "sound until" << m_backupLastSoundSec << "range end" << end;
        emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), tr("Backup incomplete"));
    }
    m_backupRunning = false;
    reportVodDisconnected();
}

void QClientSocketPellam::OnVodAudioDisconnected()
{
    m_probe = false;
    m_probeReported = false;
    // The device ended the sound: what it sent last may still wait in the socket.
    drainStream(VodAudio);
    m_readers[VodAudio]->Reset();
    m_hookOpen[VodAudio] = false;
    if (!m_backupRunning)
        return;
    m_backupSoundEnded = true;
    if (m_backupPicturesEnded)
        endBackup();
}

void QClientSocketPellam::OnVodVideoSocketError(QAbstractSocket::SocketError sockError)
{
    // The device closing the stream is its normal end (a backup's range is done): the disconnect reports it.
    if (sockError == QAbstractSocket::RemoteHostClosedError)
        return;
    m_vodVideoError = m_sockets[VodVideo]->errorString();
    emit sig_VodSocketErrorEvent(m_connection.deviceId, m_vodVideoError, QString());
}
