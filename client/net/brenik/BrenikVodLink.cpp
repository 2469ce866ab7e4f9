#include "client/net/brenik/BrenikVodLink.h"

#include "client/net/NetLog.h"
#include "platform/ThreadMailbox.h"
#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikRequests.h"
#include "client/net/brenik/QClientSocketBrenik.h"

#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <algorithm>
#include <climits>

namespace {

constexpr int kStorageEntriesAt = 28;
constexpr int kStorageEntryBytes = 12;
constexpr int kTitleBytes = 16;


TIMESTRUCT localTime(qint64 seconds)
{
    return ToTimeStruct(QDateTime::fromSecsSinceEpoch(seconds));
}

}

void BrenikVodLink::abortQuietly(QTcpSocket* socket)
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    const QSignalBlocker quiet(socket);
    socket->abort();
}

BrenikVodLink::BrenikVodLink(QClientSocketBrenik& client)
    : QObject(&client)
    , m_client(client)
    , m_receiver(*this)
    , m_stream(kVideoRingBytes, kAudioRingBytes, true)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_calls(new ThreadMailbox(this))
{
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &BrenikVodLink::OnVodConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &BrenikVodLink::OnVodDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &BrenikVodLink::OnVodReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &BrenikVodLink::OnVodSocketError);
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &BrenikVodLink::OnTimerConnectVod, Qt::QueuedConnection);
    connect(&m_receiveCheck, &QTimer::timeout, this, &BrenikVodLink::OnReceiveByteCheckVod);
    m_receiveCheck.start(1000);
    m_backupReconnect.setSingleShot(true);
    connect(&m_backupReconnect, &QTimer::timeout, this, &BrenikVodLink::OnTimerConnectBackup);
    m_nextSecondTimer.setSingleShot(true);
    connect(&m_nextSecondTimer, &QTimer::timeout, this, &BrenikVodLink::OnVodRequestNextOneSecIndex);
    m_frameDataTimer.setSingleShot(true);
    connect(&m_frameDataTimer, &QTimer::timeout, this, &BrenikVodLink::OnVodRequestOneSecFrameData);
}

BrenikVodLink::~BrenikVodLink()
{
    m_reconnect.stop();
    m_receiveCheck.stop();
    stopPaging();
    m_socket->disconnect(this);
    m_socket->abort();
    m_connection.Wipe();
}

bool BrenikVodLink::isOpen() const
{
    return m_socket->isOpen() && m_socket->state() == QAbstractSocket::ConnectedState;
}

QString BrenikVodLink::errorString() const
{
    return m_socket->errorString();
}

void BrenikVodLink::send(const QByteArray& frame)
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(frame);
}

void BrenikVodLink::sendAll(const QList<QByteArray>& frames)
{
    for (const QByteArray& f : frames)
        send(f);
}

void BrenikVodLink::vodError(const QString& socketError, const QString& clientError)
{
    m_errorText = clientError.isEmpty() ? socketError : clientError;
    emit m_client.sig_VodSocketErrorEvent(m_id.load(), socketError, clientError);
}

// ---- connection, login, loss ----

void BrenikVodLink::connectTo(const DEVICEINFO& device, const TIMESTRUCT& start, bool backup)
{
    m_start = start;
    m_systemInfo = SYSTEMINFO_HEADER {};
    // Taken afresh at every connect, so that a changed user, password or port reaches the new connection.
    m_connection.Wipe();
    m_connection = DeviceConnection::From(device);
    m_id = device.wDeviceID;
    m_backup = backup;
    m_reconnecting = false;
    m_loggedIn = false;
    m_disconnectRequested = false;
    m_endTold = false;
    m_reconnect.stop();
    stopPaging();
    m_backupMode = 0;
    m_backupResume = false;
    m_backupStopped = false;
    m_receiver.setLenient(false);
    m_writer.reset();
    resetPacing();
    m_stream.resetChannels();
    m_map.clear();
    m_play.reset();
    m_confirmedCommand = 0;
    m_confirmedSpeed = BrenikPlayControl::kNormalSpeed;
    m_position = 0;
    m_steps.reset();
    m_readerFresh = false;
    abortQuietly(m_socket);
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void BrenikVodLink::disconnectRequested()
{
    m_disconnectRequested = true;
}

void BrenikVodLink::OnVodConnected()
{
    if (!m_loggedIn)
        emit m_client.sig_VodConnectedEvent(m_id.load());
    // The recorder takes the password in the clear; this frame is never logged.
    QByteArray login = BrenikRequests::login(m_connection.user, m_connection.password);
    send(login);
    login.fill('\0');
}

void BrenikVodLink::OnRequestDisconnectVod()
{
    const bool connected = m_socket->state() == QAbstractSocket::ConnectedState;
    closeSocket();
    // A link that was waiting to reconnect, or still connecting, brings no disconnection of its own: the window
    // that asked hears the end now, and a backup ends here without resumption.
    if (m_disconnectRequested && !connected && !m_endTold)
        tellEnd();
}

void BrenikVodLink::closeSocket()
{
    m_play.setConfirmedSpeed(0);
    m_confirmedSpeed = 0;
    m_reconnect.stop();
    stopPaging();
    // Closed without waiting: the disconnection arrives as an event.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->disconnectFromHost();
    else
        abortQuietly(m_socket);
    m_loggedIn = false;
    m_reconnecting = false;
    m_receiver.reset();
    m_stream.resetRings();
}

void BrenikVodLink::tellEnd()
{
    m_endTold = true;
    m_backupMode = 0;
    m_backupResume = false;
    m_backupStopped = true; // whatever is still on its way (a queued end of a drained backup) changes nothing
    m_receiver.setLenient(false);
    m_play.reset();
    m_confirmedCommand = 0;
    m_confirmedSpeed = BrenikPlayControl::kNormalSpeed;
    emit m_client.sig_VodDisconnectedEvent(m_id.load());
}

void BrenikVodLink::OnVodDisconnected()
{
    if (m_disconnectRequested) {
        closeSocket();
        if (!m_endTold)
            tellEnd();
        return;
    }
    if (m_backupStopped)
        return;
    if (m_backupMode.load() == 2)
        return backupLost();
    // Lost: open it again in a second and resume what was playing.
    m_reconnecting = true;
    m_socket->abort();
    m_reconnect.start(kReconnectMs);
}

void BrenikVodLink::OnVodSocketError(QAbstractSocket::SocketError)
{
    if (m_disconnectRequested || m_backupStopped)
        return;
    if (m_backupMode.load() == 2) {
        // A failed reconnect brings no disconnection of its own; a lost connection does, and is handled once.
        m_errorText = m_socket->errorString();
        return backupLost();
    }
    m_errorText = m_socket->errorString();
    emit m_client.sig_VodSocketErrorEvent(m_id.load(), m_errorText, QString());
}

void BrenikVodLink::OnTimerConnectVod()
{
    if (m_disconnectRequested)
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        abortQuietly(m_socket);
        m_reconnect.start(kReconnectMs);
        return;
    }
    m_receiver.reset();
    m_play.reset();
    m_confirmedCommand = 0;
    m_confirmedSpeed = BrenikPlayControl::kNormalSpeed;
    resetPacing();
    m_stream.resetRings();
    m_stream.resetChannels();
    m_map.clear();
    m_readerFresh = false;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void BrenikVodLink::OnReceiveByteCheckVod()
{
    const unsigned short id = m_id.load();
    if (isOpen())
        emit m_client.sig_ReceiveBytesPerSecondEventVod(id, int(std::min<qint64>(m_bytes, INT_MAX)), m_frames);
    const qint64 now = m_clock();
    if (now - m_keepAliveMark > kKeepAliveMs) {
        if (isOpen() && m_loggedIn && !m_backupResume)
            send(BrenikRequests::dvrStatus());
        m_keepAliveMark = now;
    }
    m_bytes = 0;
    m_frames = 0;
}

void BrenikVodLink::loginReply(QByteArrayView f)
{
    const unsigned short id = m_id.load();
    switch (BrenikFrame::command(f)) {
    case COMMAND_SVC_LEVEL: {
        if (BrenikFrame::result(f) == 1)
            return vodError(QString(), QClientSocketBrenik::tr("failed login"));
        if (BrenikFrame::result(f) == 14)
            return vodError(QString(), QClientSocketBrenik::tr("Device is Busy"));
        // Checked again at every login; the rights of the first one are the ones kept.
        SYSTEMINFO_HEADER scratch = m_systemInfo;
        scratch.dwUserRights = 0;
        if (!BrenikLogin::applyPlaybackRights(f, m_backup, m_backupResume, m_reconnecting ? &scratch : &m_systemInfo)) {
            if (m_backupResume) {
                // The backup cannot go on: it ends with this error, never as a finished one.
                m_backupResume = false;
                m_backupStopped = true;
                m_backupMode = 0;
                stopPaging();
            }
            return vodError(QString(), QClientSocketBrenik::tr("You do not have the authority of the device user."));
        }
        return send(BrenikRequests::modelInfo());
    }
    case COMMAND_MODEL_INFO:
        if (!m_reconnecting) {
            m_login.applyModel(f, &m_systemInfo);
            m_cameras = m_systemInfo.btCameraCount;
            m_map.setChannels(m_cameras);
            m_play.setChannelMask(m_systemInfo.dwCameraMask);
            m_stream.setPal(m_systemInfo.btPAL != 0);
            m_stream.setModelCode(m_login.modelCode());
            m_modelCode = m_login.modelCode();
        }
        return send(BrenikRequests::storageInfo());
    case COMMAND_RES_STORAGE_INFO_EXT:
        if (!m_reconnecting) {
            const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
            const qsizetype entries = std::max<qsizetype>(0, (total - kStorageEntriesAt) / kStorageEntryBytes);
            m_map.setUnits(int(std::min<qsizetype>(BrenikFrame::u8(f, 21), entries)));
        }
        return send(BrenikRequests::audioMap());
    case COMMAND_RES_AUDIO_MAP:
        if (!m_reconnecting) {
            SYSTEMINFO_HEADER scratch = m_systemInfo; // the playback login sets up no audio format
            m_login.applyAudioMap(f, &scratch);
            m_audioType = scratch.btAudioType; // the played audio's type, from the model record
            for (int i = 0; i < SYSTEMINFO_HEADER::kMaxChannels; ++i)
                m_systemInfo.astCamera[i].btAudio = scratch.astCamera[i].btAudio;
            BrenikPlayControl::Recorder r;
            r.channels = m_cameras;
            r.modelCode = m_login.modelCode();
            r.firmware = m_login.version();
            r.audioMap = m_login.audioMap();
            m_play.setRecorder(r);
        }
        return send(BrenikRequests::cameraNames());
    case COMMAND_RES_CAMERA_NAME:
        return loginComplete(f);
    default:
        return;
    }
    Q_UNUSED(id)
}

void BrenikVodLink::loginComplete(QByteArrayView f)
{
    const qsizetype entries = (qsizetype(BrenikFrame::length24(f)) - 4) / kTitleBytes;
    if (entries != m_cameras)
        return;
    if (!m_reconnecting) {
        if (!BrenikLogin::applyCameraNames(f, &m_systemInfo))
            return;
        m_loggedIn = true;
        emit m_client.sig_VodLogInInfoEvent(m_id.load(), &m_systemInfo);
        return;
    }
    m_loggedIn = true;
    if (m_backupResume) {
        m_backupResume = false;
        m_writer.forgetKeyFrames();
        return run(m_paging.resume(m_start));
    }
    if (m_backupMode.load() == 1)
        return requestBackupIndex(m_sizeFrom, m_sizeTo, m_backupAudio);
    // Back after a loss: the table of the day and the playback where they were.
    requestRecHours(m_start);
    sendPlay(m_play.requestedCommand() ? m_play.requestedCommand() : BrenikPlayControl::Forward, m_start, false);
}

// ---- replies ----

void BrenikVodLink::replyFrame(QByteArrayView f)
{
    const unsigned short id = m_id.load();
    switch (BrenikFrame::command(f)) {
    case COMMAND_SVC_LEVEL:
    case COMMAND_MODEL_INFO:
    case COMMAND_RES_STORAGE_INFO_EXT:
    case COMMAND_RES_AUDIO_MAP:
    case COMMAND_RES_CAMERA_NAME:
        return loginReply(f);
    case COMMAND_VALID_CHANS:
        // A backup's frames are the tab's to read whatever the recorder's camera set does meanwhile.
        if (m_backupMode.load() != 2)
            resetReaders();
        return;
    case COMMAND_REQ_INFO_FILE:
        if (m_map.onEmptyDates()) {
            m_keepAliveMark = m_clock();
            emit m_client.sig_VodReceiveNotifyRecDates(id);
        }
        return;
    case COMMAND_RES_INFO_FILE:
        return onInfoFile(f);
    case COMMAND_PLAYBACK_CONTROL_EXT:
        return onConfirm();
    case COMMAND_PLAYBACK_DATA_INFO:
        m_map.onDateList(f);
        return emit m_client.sig_VodReceiveNotifyRecDates(id);
    case COMMAND_RES_CAMERA_VALUES:
        return BrenikLogin::applyCameraValues(f, &m_systemInfo);
    case COMMAND_RES_SSF_DATA2:
        return onBackupFrame(f);
    default:
        return;
    }
}

void BrenikVodLink::onInfoFile(QByteArrayView f)
{
    const unsigned short id = m_id.load();
    switch (BrenikFrame::u8(f, 16)) {
    case 9:
        if (m_map.onDates(f)) {
            m_keepAliveMark = m_clock();
            emit m_client.sig_VodReceiveNotifyRecDates(id);
        }
        return;
    case 21:
        return m_map.onMinuteMasks(f);
    case 18:
        if (m_backupMode.load() == 2)
            return run(m_paging.onIndex(f));
        if (m_backupMode.load() == 1) {
            if (m_size.onReply(f))
                emit m_client.sig_VodReceiveBackupSize(id, m_size.totalsPointer());
            return;
        }
        if (const auto day = m_map.onHourBlock(f))
            emit m_client.sig_VodReceiveNotifyRecHours(id, day->wYear, day->btMonth, day->btDay);
        return;
    default:
        return;
    }
}

void BrenikVodLink::onConfirm()
{
    m_play.confirm();
    // In a backup the ring holds fetched frames the tab has yet to write: a reset would drop them, and the
    // fetch is paced by its own requests, not by the transmit count. Its frames keep telling the backup mode.
    if (m_backupMode.load() == 2)
        return;
    m_confirmedCommand = m_play.confirmedCommand();
    m_confirmedSpeed = m_play.confirmedSpeed();
    resetPacing();
    sendXmit(100);
    resetReaders();
}

void BrenikVodLink::resetPacing()
{
    m_pacer.reset();
    m_heldUntilMs = 0;
}

void BrenikVodLink::resetReaders()
{
    m_heldUntilMs = 0;
    m_stream.videoRing().ResetReader(FrameRing::kWindowReader);
    m_stream.audioRing().ResetReader(FrameRing::kWindowReader);
}

int BrenikVodLink::playbackPass(qint64 nowMs)
{
    const unsigned short id = m_id.load();
    if (m_unanswered.load() > 0 && nowMs - m_lastNotifyMs > kUnansweredMs)
        m_unanswered = 0; // notifications the window dropped unread
    bool notified = false;
    // A window reading on this thread answers each notification at once: the count bounds such a pass too.
    // While stepping, the window reads only the pictures its steps still owe, one notification at a time.
    const bool stepping = m_steps.direction() != 0;
    for (int n = 0; n < 256 && m_unanswered.load() < kUnansweredLimit && pendingVideo() > 0
                    && m_heldUntilMs.load() <= nowMs
                    && (!stepping || (m_steps.owes() && m_unanswered.load() == 0)); ++n) {
        ++m_unanswered;
        m_lastNotifyMs = nowMs;
        notified = true;
        emit m_client.sig_VodReceiveNotifyVideo(id);
    }
    // One audio notification for every 5 ms since the last (the window reads one frame per notification, and the
    // frames are due by their time): a pass that comes late on a busy machine makes up for the ones that did not
    // come, or the sound of a model that sends 50 frames a second falls ever further behind its pictures.
    if (pendingAudio() > 0) {
        const qint64 owed = std::clamp<qint64>((nowMs - m_lastAudioNotifyMs) / kAudioNotifyMs, 0, kUnansweredLimit);
        for (qint64 n = 0; n < owed && pendingAudio() > 0; ++n)
            emit m_client.sig_VodReceiveNotifyAudio(id);
        if (owed > 0)
            m_lastAudioNotifyMs = nowMs;
    }
    if (notified)
        return 1;
    const qint64 held = m_heldUntilMs.load();
    return held > nowMs ? int(std::clamp<qint64>(held - nowMs, 1, 5)) : 5;
}

// ---- requests ----

void BrenikVodLink::requestRecDates()
{
    if (m_map.units() == 0) {
        m_map.dateRequests();
        emit m_client.sig_VodReceiveNotifyRecDates(m_id.load());
        return;
    }
    sendAll(m_map.dateRequests());
}

void BrenikVodLink::requestRecHours(const TIMESTRUCT& day)
{
    if (m_map.units() == 0) {
        // Nothing to ask: the window still hears that the (empty) table of the day is there.
        emit m_client.sig_VodReceiveNotifyRecHours(m_id.load(), day.wYear, day.btMonth, day.btDay);
        return;
    }
    sendAll(m_map.tableRequests(day));
}

void BrenikVodLink::sendPlay(int command, TIMESTRUCT t, bool newStart)
{
    if (!m_map.recordedAt(t.btHour, t.btMinute))
        t = m_map.findNearRecordMinute(t);
    send(m_play.command(command, t, newStart));
    m_sequence = m_play.sequence();
}

void BrenikVodLink::sendXmit(int count)
{
    if (QThread::currentThread() != thread()) {
        // Decided by a reader on another thread: the socket is written by its own thread only.
        m_calls->post([this, count] { sendXmit(count); });
        return;
    }
    QByteArray f = BrenikFrame::make(COMMAND_MAX_XMIT_COUNT, 20);
    WireWriter(f.data(), Endian::Little).u32(12, quint32(std::clamp(count, 0, 100)));
    send(f);
}

void BrenikVodLink::playNearTime(TIMESTRUCT t)
{
    t.btHour = t.btMinute = t.btSecond = 0;
    playTime(m_map.findNearRecordMinute(t));
}

void BrenikVodLink::playTime(const TIMESTRUCT& t)
{
    m_start = t;
    m_steps.reset();
    resetPacing();
    resetReaders();
    sendPlay(BrenikPlayControl::Forward, t, true);
}

void BrenikVodLink::playControl(int command)
{
    const qint64 seconds = m_position.load();
    const TIMESTRUCT at = seconds > 0 ? localTime(seconds) : m_start;
    if (command == BrenikPlayControl::StepForward || command == BrenikPlayControl::StepBackward) {
        m_steps.step(command == BrenikPlayControl::StepForward ? 1 : -1, m_play.channelMask());
        if (m_play.requestedCommand() != command)
            sendPlay(command, at, false);
        emit m_client.sig_VodReceiveNotifyVideo(m_id.load());
        return;
    }
    m_steps.stop();
    playOn(command);
    sendPlay(command, at, false);
}

void BrenikVodLink::playOn(int command)
{
    // A play names the second of the last picture, and the recorder sends that second again from its start: each
    // camera goes on from the picture it shows. Set before the command's sequence, which lets its pictures through.
    if (command == BrenikPlayControl::Forward || command == BrenikPlayControl::FastForward)
        m_steps.playOn(1);
    else if (command == BrenikPlayControl::Backward || command == BrenikPlayControl::FastBackward)
        m_steps.playOn(-1);
}

void BrenikVodLink::channels(quint32 mask)
{
    if (mask == m_play.channelMask())
        return;
    m_play.setChannelMask(mask);
    resetPacing();
    const qint64 seconds = m_position.load();
    playOn(lastAskedCommand());
    sendPlay(lastAskedCommand(), seconds > 0 ? localTime(seconds) : m_start, false);
}

int BrenikVodLink::lastAskedCommand() const
{
    // The command the operator asked for last, confirmed or still on its way: a channel or sound change sent with
    // the confirmed one would undo a request the recorder has not echoed yet (a first pick would pause).
    return m_play.requestedCommand();
}

void BrenikVodLink::audio(quint32 mask)
{
    m_play.setAudioMask(mask);
    m_audioMask = mask;
    const qint64 seconds = m_position.load();
    playOn(lastAskedCommand());
    sendPlay(lastAskedCommand(), seconds > 0 ? localTime(seconds) : m_start, false);
}

// ---- played frames ----

void BrenikVodLink::OnVodReadyRead()
{
    m_repassQueued = false;
    if (!m_readerFresh) {
        m_readerFresh = true;
        m_receiver.reset();
        m_stream.resetRings();
    }
    const qint64 budget = m_socket->bytesAvailable();
    if (budget <= 0)
        return;
    QTcpSocket* socket = m_socket;
    m_bytes += m_receiver.receive([socket](char* dest, qint64 n) { return socket->read(dest, n); }, budget);
    if (m_receiver.overrun())
        return endUnreadable();
    if (m_socket->bytesAvailable() > 0 && !m_repassQueued) {
        m_repassQueued = true;
        QTimer::singleShot(0, this, &BrenikVodLink::OnVodReadyRead);
    }
}

void BrenikVodLink::endUnreadable()
{
    qCWarning(lcNet) << "Brenik playback: no frame in" << BrenikReceiver::kMaxGapBytes << "bytes, closing it";
    // Ended for good, not opened again: the recorder would send the same.
    m_disconnectRequested = true;
    m_reconnect.stop();
    m_backupReconnect.stop();
    m_errorText = QClientSocketBrenik::tr("Invalid data from the device");
    emit m_client.sig_VodSocketErrorEvent(m_id.load(), QString(), m_errorText);
    m_socket->abort(); // its disconnection ends the rest
}

char* BrenikVodLink::streamBuffer(const char* streamHead, int length)
{
    return m_stream.fragmentBuffer(reinterpret_cast<const unsigned char*>(streamHead), length);
}

void BrenikVodLink::streamComplete(const char* streamHead)
{
    const auto* head = reinterpret_cast<const unsigned char*>(streamHead);
    const BrenikLiveStream::Stored stored = m_stream.fragmentDone(head);
    if (stored == BrenikLiveStream::Stored::Nothing)
        return;
    if (BrenikFrame::u32(QByteArrayView(streamHead, 40), 16) != 4)
        ++m_frames;
    if (stored != BrenikLiveStream::Stored::Video || head[37] != m_sequence.load())
        return;
    const quint32 date = BrenikFrame::u32(QByteArrayView(streamHead, 40), 28);
    const quint32 time = BrenikFrame::u32(QByteArrayView(streamHead, 40), 24);
    const QDateTime at(QDate(int(date / 10000), int(date / 100 % 100), int(date % 100)),
                       QTime(int(time / 10000), int(time / 100 % 100), int(time % 100)));
    if (at.isValid())
        if (const auto count = m_pacer.received(at.toSecsSinceEpoch(), paceMode()))
            sendXmit(*count);
}

void BrenikVodLink::streamBroken()
{
    m_stream.dropPartial();
}

BrenikPacer::Mode BrenikVodLink::paceMode() const
{
    const int command = m_confirmedCommand.load();
    if (command == BrenikPlayControl::Forward && m_confirmedSpeed.load() == BrenikPlayControl::kNormalSpeed)
        return BrenikPacer::Mode::Normal;
    if (command == BrenikPlayControl::StepForward || command == BrenikPlayControl::StepBackward)
        return BrenikPacer::Mode::Step;
    return BrenikPacer::Mode::Other;
}

const char* BrenikVodLink::readVideo(int reader, STREAM_FRAME_HEADER* header)
{
    if (reader == FrameRing::kWindowReader) {
        // This read answers one notification (never below none: the pass may have written them off).
        int unanswered = m_unanswered.load();
        while (unanswered > 0 && !m_unanswered.compare_exchange_weak(unanswered, unanswered - 1)) {
        }
    }
    if (!m_loggedIn || !header || reader < 0 || reader >= FrameRing::kReaders)
        return nullptr;
    FrameRing& ring = m_stream.videoRing();
    FrameRing::Entry e;
    if (!ring.Peek(reader, header, &e))
        return nullptr;
    if (e.nextPos >= ring.Size()) {
        ring.ReleaseReader(reader);
        ring.ResetReader(reader);
        return nullptr;
    }
    const auto* head = reinterpret_cast<const unsigned char*>(e.data);
    if (head[6] == COMMAND_RES_SSF_DATA2) {
        // Backup frames go to the tab as fast as it takes them; the recorder is paced by the tab's reads, never by
        // a spare reader's.
        ring.Consume(reader, e);
        if (reader == FrameRing::kWindowReader) {
            m_tabRead = true;
            m_position = header->dwSeconds;
        }
        header->btPlayMode = quint8(m_confirmedCommand.load());
        header->btPlaySpeed = quint8(m_confirmedSpeed.load());
        return e.data;
    }
    const BrenikPacer::Mode mode = paceMode();
    // A frame without a picture, or one of an earlier command, is taken out but not handed on.
    if (header->dwDataSize == 4 || head[37] != m_sequence.load()) {
        ring.Consume(reader, e);
        if (header->dwDataSize == 4 && mode == BrenikPacer::Mode::Step)
            emit m_client.sig_VodReceiveNotifyVideo(m_id.load());
        return nullptr;
    }
    const qint64 frameMs = qint64(header->dwSeconds) * 1000 + header->wMilliseconds;
    switch (m_steps.verdict(header->btChannel, frameMs)) {
    case PlaybackStepGate::Verdict::Skip: // not past the picture shown: neither shown nor paced
        ring.Consume(reader, e);
        return nullptr;
    case PlaybackStepGate::Verdict::Wait: // for the next step; a camera missing from the stream owes nothing more
        m_steps.complete();
        ring.ReleaseReader(reader);
        return nullptr;
    case PlaybackStepGate::Verdict::Deliver:
        break;
    }
    const BrenikPacer::Read due = m_pacer.due(frameMs, m_clock(), mode);
    if (due.xmit)
        sendXmit(*due.xmit);
    if (!due.deliver) {
        if (reader == FrameRing::kWindowReader)
            m_heldUntilMs = due.dueAtMs;
        ring.ReleaseReader(reader);
        return nullptr;
    }
    if (reader == FrameRing::kWindowReader)
        m_heldUntilMs = 0;
    ring.Consume(reader, e);
    m_pacer.delivered(frameMs);
    if (reader == FrameRing::kWindowReader)
        m_steps.shown(header->btChannel, frameMs);
    m_position = header->dwSeconds;
    header->btPlayMode = quint8(m_confirmedCommand.load());
    header->btPlaySpeed = quint8(m_confirmedSpeed.load());
    return e.data;
}

const char* BrenikVodLink::readAudio(int reader, STREAM_FRAME_HEADER* header)
{
    // With no audio channel chosen the recorder still sends the first channel's sound; none is handed out.
    if (!m_loggedIn || !header || reader < 0 || reader >= FrameRing::kReaders || m_audioMask.load() == 0)
        return nullptr;
    FrameRing& ring = m_stream.audioRing();
    FrameRing::Entry e;
    if (!ring.Peek(reader, header, &e))
        return nullptr;
    if (e.nextPos >= ring.Size() || reinterpret_cast<const unsigned char*>(e.data)[37] != m_sequence.load()) {
        ring.Consume(reader, e);
        return nullptr;
    }
    bool resync = false;
    const qint64 blockMs = qint64(header->dwSeconds) * 1000 + header->wMilliseconds;
    if (!m_pacer.audioDue(blockMs, m_clock(), paceMode(), &resync)) {
        ring.ReleaseReader(reader);
        if (resync)
            ring.ResetReader(reader);
        return nullptr;
    }
    ring.Consume(reader, e);
    const quint32 mask = m_audioMask.load();
    for (int c = 0; c < 16; ++c)
        if (mask & (1u << c)) {
            header->btChannel = quint8(c);
            break;
        }
    header->btAudioType = quint8(m_audioType.load());
    const int size = int(header->dwEntrySize) - STREAM_FRAME_HEADER::kWireSize - BrenikLiveStream::kHeadSize;
    return m_gather[size_t(reader)].take(m_modelCode.load(), e.data + BrenikLiveStream::kHeadSize, size, header);
}
