/*
 * Keeps the live connection to one recorder and passes playback and backup calls on to a
 * BrenikVodLink. Requests that touch the socket first go through DeferToOwner(), and connecting
 * and disconnecting are queued once more as signals. Incoming bytes run through m_receiver:
 * command replies reach replyFrame(), where the login advances reply by reply, and stream data is
 * assembled in the rings of m_stream. A separate worker thread in run() watches those rings and
 * signals that video is waiting, and the window then pulls frames with the Read functions. The two
 * threads meet in atomic members such as m_open, m_loggedIn and m_cameraCount.
 */
#include "client/net/brenik/QClientSocketBrenik.h"

#include "client/net/NetLog.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikRequests.h"

#include <QDateTime>
#include <QDebug>
#include <QTcpSocket>

#include <climits>

namespace {
// The step by which the allowance in run() grows: one video notification per camera for each 25 ms
// gone by in the current second.
constexpr int kNotifyStepMs = 25;
}

QClientSocketBrenik::QClientSocketBrenik(QObject* parent)
    : QClientSocket(parent)
    , m_receiver(*this)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_socket = new QTcpSocket(this);
    // Once this much is unread, Qt stops taking data from the system, so a slow reader holds the
    // sender back instead of growing memory.
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &QClientSocketBrenik::OnLiveConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &QClientSocketBrenik::OnLiveDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &QClientSocketBrenik::OnLiveReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &QClientSocketBrenik::OnLiveSocketError);

    // One loss arms one attempt; OnTimerConnectLive() starts the timer again itself when it has to
    // wait longer.
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &QClientSocketBrenik::OnTimerConnectLive, Qt::QueuedConnection);
    connect(&m_receiveCheck, &QTimer::timeout, this, &QClientSocketBrenik::OnReceiveByteCheckLive);
    // Queued, so the socket is torn down and reopened from the event loop and not inside whichever
    // call or socket slot asked for it.
    connect(this, &QClientSocketBrenik::sig_RequestConnectLive, this, &QClientSocketBrenik::OnRequestConnectLive,
            Qt::QueuedConnection);
    connect(this, &QClientSocketBrenik::sig_RequestDisconnectLive, this,
            &QClientSocketBrenik::OnRequestDisconnectLive, Qt::QueuedConnection);
    // Runs for the whole life of the object, connected or not; the handler looks at the socket
    // state itself.
    m_receiveCheck.start(kReceiveCheckMs);
    // run() uses m_vod without a null check, so the link has to exist before StartWorker() is
    // called.
    m_vod = new BrenikVodLink(*this);
    connect(this, &QClientSocketBrenik::sig_RequestDisconnectVod, m_vod, &BrenikVodLink::OnRequestDisconnectVod,
            Qt::QueuedConnection);
}

// Only run() executes on the new thread. The object itself stays with the thread that created it,
// and the timers and socket slots keep running there.
void QClientSocketBrenik::StartWorker()
{
    start(QThread::InheritPriority);
}

QClientSocketBrenik::~QClientSocketBrenik()
{
    // The worker has to be out of run() first, because it reads the rings and m_vod until its last
    // pass.
    StopWorker();
    m_reconnect.stop();
    m_receiveCheck.stop();
    // The owner is going away: nothing more is reported to it.
    m_socket->disconnect(this);
    // With the signals cut above, this cannot enter OnLiveDisconnected(), which would arm the
    // reconnect timer again while m_loggedIn is still set.
    m_socket->abort();
    m_connection.Wipe();
}

// A frame for a socket that is not connected is dropped without notice, so callers such as the
// login chain need no check of their own, but they also never learn that nothing was sent.
void QClientSocketBrenik::send(const QByteArray& frame)
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(frame);
}

// ---- connection and login ----

bool QClientSocketBrenik::IsLiveConnected()
{
    // True from the TCP connection on, which is before the recorder has granted the login.
    return m_open.load();
}

QString QClientSocketBrenik::GetLiveErrorString()
{
    return m_errorText;
}

void QClientSocketBrenik::ConnectToServerLive(const DEVICEINFO* pDeviceInfo)
{
    if (!pDeviceInfo)
        return;
    // The deferred call may run after the caller's structure is gone, so the lambda carries its
    // own copy and passes the address of that.
    const DEVICEINFO device = *pDeviceInfo;
    if (DeferToOwner([this, device] { ConnectToServerLive(&device); }))
        return;
    m_connection.Wipe();
    m_connection = DeviceConnection::From(device);
    // An atomic copy of the id for run(), which must not read m_connection while this thread
    // replaces it.
    m_notifyId = device.wDeviceID;

    m_videoMask = 0;
    m_audioMask = 0;
    m_systemInfo = SYSTEMINFO_HEADER {};
    m_motion = {};
    m_sensor = {};
    m_alarm = {};
    m_videoLoss = {};
    m_login.clear();
    m_cameraCount = 0;
    // While this is false, a drop of the connection is reported as an end and not answered with a
    // quiet reconnect.
    m_loggedIn = false;
    m_ready = false;
    m_reconnectPending = false;
    // A new connection is wanted: an earlier disconnect request no longer stands.
    m_disconnectRequested = false;
    // Makes the first OnLiveReadyRead() of the new connection reset the receiver and the rings
    // before it reads anything.
    m_readerFresh = false;
    m_reconnect.stop();
    m_stream.resetChannels();
    emit sig_RequestConnectLive();
}

void QClientSocketBrenik::DisconnectToServerLive()
{
    if (DeferToOwner([this] { DisconnectToServerLive(); }))
        return;
    // Set before the queued signal is delivered: if the line drops in between,
    // OnLiveDisconnected() must not start a reconnect.
    m_disconnectRequested = true;
    emit sig_RequestDisconnectLive();
}

void QClientSocketBrenik::OnRequestConnectLive()
{
    m_errorText.clear();
    AbortQuietly(m_socket);
    m_open = false;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void QClientSocketBrenik::OnRequestDisconnectLive()
{
    m_reconnect.stop();
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost(); // disconnected() follows
        return;
    }
    AbortQuietly(m_socket);
    // Without a connected socket, for instance while a reconnect is waiting, no disconnected()
    // would follow, so the end is carried out here and the window still gets its event.
    OnLiveDisconnected();
}

void QClientSocketBrenik::OnLiveConnected()
{
    m_open = true;
    emit sig_LiveConnectedEvent(m_connection.deviceId);
    // The recorder takes the password in the clear; this frame is never logged.
    QByteArray login = BrenikRequests::login(m_connection.user, m_connection.password);
    send(login);
    login.fill('\0');
}

// Has two outcomes. A loss while logged in only arms the reconnect timer: no event goes out, and
// m_loggedIn stays true, so a drop during the new login comes back here and is tried again. A
// requested end, or a loss before the login was granted, clears the state and is reported.
void QClientSocketBrenik::OnLiveDisconnected()
{
    m_open = false;
    if (m_loggedIn && !m_disconnectRequested) {
        // Lost while logged in: open it again shortly, quietly. Closing never waits for the peer.
        m_socket->abort();
        m_reconnect.start(kReconnectMs);
        return;
    }
    m_socket->abort();
    // The flags fall before the rings are reset, so the Read functions return null and run() stops
    // announcing live video by the time the contents go.
    m_loggedIn = false;
    m_ready = false;
    m_receiver.reset();
    m_stream.resetRings();
    emit sig_LiveDisconnectedEvent(m_connection.deviceId);
}

void QClientSocketBrenik::OnTimerConnectLive()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        qCDebug(lcNet) << "aleady Connected";
        AbortQuietly(m_socket);
        m_reconnect.start(kReconnectMs);
        return;
    }
    if (m_disconnectRequested)
        return;
    // Tells loginComplete() to ask again for the video in m_videoMask instead of announcing a new
    // login to the window.
    m_reconnectPending = true;
    m_receiver.reset();
    m_stream.resetRings();
    m_stream.resetChannels();
    m_readerFresh = false;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void QClientSocketBrenik::OnLiveSocketError(QAbstractSocket::SocketError)
{
    m_errorText = m_socket->errorString();
    // The socket's own text travels in the second argument and the client's text in the third;
    // reportError() fills them the other way round.
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_errorText, QString());
}

void QClientSocketBrenik::reportError(const QString& clientError)
{
    m_errorText = clientError;
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), clientError);
}

// Returns true when the reply carries an error, and replyFrame() then drops the frame, so a failed
// step of the login chain does not trigger the next request.
bool QClientSocketBrenik::replyFailed(QByteArrayView frame)
{
    const quint8 result = BrenikFrame::result(frame);
    if (result == 0)
        return false;
    const quint8 command = BrenikFrame::command(frame);
    qCDebug(lcNet).noquote() << m_connection.name << "Command = " << command << " , Error Code = " << result;
    // The audio case of 14 has to be tested before the general one: it means only that talking was
    // refused, not that the device is busy. Codes without a branch, such as 2, are just logged,
    // yet the frame still counts as failed.
    if (result == 1) {
        reportError(tr("failed login"));
    } else if (result == 14 && command == COMMAND_STATUS_AUDIO_DEC) {
        m_errorText = tr("The two-way audio is not available.");
        emit sig_LiveTwoWayAudioErrorEvent(m_connection.deviceId, QString(), m_errorText);
    } else if (result == 14) {
        reportError(tr("Device is Busy"));
    } else if (result >= 17) {
        emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), m_errorText);
    }
    return true;
}

void QClientSocketBrenik::replyFrame(QByteArrayView frame)
{
    if (replyFailed(frame))
        return;
    switch (BrenikFrame::command(frame)) {
    case COMMAND_SVC_LEVEL:
    case COMMAND_MODEL_INFO:
    case COMMAND_RES_AUDIO_MAP:
    case COMMAND_RES_PTZ_TYPE:
    case COMMAND_RES_CAMERA_VALUES:
    case COMMAND_RES_CAMERA_NAME:
        return loginStep(frame);
    case COMMAND_RES_DVR_STATUS:
        return onDvrStatus(frame);
    case COMMAND_VALID_CHANS:
        return onValidChannels();
    case COMMAND_STATUS_AUDIO_DEC:
        return onTalkStatus(frame);
    default:
        qCDebug(lcNet) << "Default";
        return;
    }
}

// Each reply sends the next request: rights, model, audio map, then the PTZ types, camera values
// and names together. A reply that never comes therefore halts the chain before loginComplete().
void QClientSocketBrenik::loginStep(QByteArrayView frame)
{
    const quint8 command = BrenikFrame::command(frame);
    if (command == COMMAND_SVC_LEVEL) {
        if (!BrenikLogin::applyRights(frame, &m_systemInfo))
            return reportError(tr("You do not have the authority of the device user."));
        m_loggedIn = true;
        return send(BrenikRequests::modelInfo());
    }
    // The rest of the chain counts only once the recorder has granted live viewing.
    if (!m_loggedIn)
        return;
    switch (command) {
    case COMMAND_MODEL_INFO:
        // Has to come before the audio map step, whose loops depend on the camera count taken from
        // this reply.
        m_login.applyModel(frame, &m_systemInfo);
        // Atomic copy for run() and ReadLiveAudioFrame(); as long as it is 0, run() announces no
        // live video.
        m_cameraCount = m_systemInfo.btCameraCount;
        m_stream.setPal(m_systemInfo.btPAL != 0);
        m_stream.setModelCode(m_login.modelCode());
        m_audioModel = m_login.modelCode();
        return send(BrenikRequests::audioMap());
    case COMMAND_RES_AUDIO_MAP: {
        const bool values = m_login.applyAudioMap(frame, &m_systemInfo);
        // Copied element by element into atomics, because ReadLiveAudioFrame() may look channels
        // up while a login is filling the map.
        for (int i = 0; i < BrenikLogin::kAudioMapSize; ++i)
            m_audioMap[std::size_t(i)] = m_login.audioMap()[std::size_t(i)];
        m_audioType = m_systemInfo.btAudioType;
        const int cameras = m_systemInfo.btCameraCount;
        for (int i = 0; i < cameras; ++i)
            send(BrenikRequests::ptzType(i));
        // The values are requested only if the audio map reply called for them. With 4 cameras
        // that makes 4 PTZ requests, 4 value requests and one for the names, 9 frames in all;
        // without them it is 5.
        if (values)
            for (int i = 0; i < cameras; ++i)
                send(BrenikRequests::cameraValues(i));
        // Asked for last, since its reply is the one that completes the login.
        return send(BrenikRequests::cameraNames());
    }
    case COMMAND_RES_PTZ_TYPE:
        return BrenikLogin::applyPtzType(frame, &m_systemInfo);
    case COMMAND_RES_CAMERA_VALUES:
        return BrenikLogin::applyCameraValues(frame, &m_systemInfo);
    case COMMAND_RES_CAMERA_NAME:
        if (BrenikLogin::applyCameraNames(frame, &m_systemInfo))
            loginComplete();
        return;
    default:
        return;
    }
}

void QClientSocketBrenik::loginComplete()
{
    // Allows the status poll, which stays silent while the login chain is still running for the
    // first time.
    m_ready = true;
    const qint64 now = m_clock();
    m_pollMark = now;
    m_lastVideo = now; // a new connection gets the whole watchdog time before its first frame
    // The window receives a pointer to the member itself, not a copy, so later replies change what
    // it points at.
    if (!m_reconnectPending)
        return emit sig_LiveLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
    m_reconnectPending = false;
    const int cameras = m_systemInfo.btCameraCount;
    // After a reconnect the recorder knows nothing of the earlier requests, so the remembered mask
    // and stream type are sent again. All stops go out before the first start. A mask of 5 with 4
    // cameras restarts cameras 0 and 2.
    for (int c = 0; c < cameras; ++c)
        if (m_videoMask & (1u << c))
            send(BrenikRequests::stopLiveVideo(c));
    for (int c = 0; c < cameras; ++c)
        if (m_videoMask & (1u << c))
            send(BrenikRequests::liveVideo(c, m_streamType));
}

void QClientSocketBrenik::onDvrStatus(QByteArrayView frame)
{
    const unsigned short id = m_connection.deviceId;
    m_motion.dwChannelMask = BrenikFrame::u16(frame, 14);
    // Motion is reported with every status reply, even unchanged, while sensor, alarm and video
    // loss are reported only when their mask differs from the last one.
    emit sig_LiveReceiveNotifyMotion(id, m_motion);
    if (const quint32 sensor = BrenikFrame::u16(frame, 16); sensor != m_sensor.dwChannelMask) {
        m_sensor.dwChannelMask = sensor;
        emit sig_LiveReceiveNotifySensor(id, m_sensor);
    }
    if (const quint32 alarm = BrenikFrame::u16(frame, 22); alarm != m_alarm.dwChannelMask) {
        m_alarm.dwChannelMask = alarm;
        emit sig_LiveReceiveNotifyAlarm(id, m_alarm);
    }
    // A set bit in the reply means video is present, so the field is inverted and then cut down to
    // the cameras that exist. With 0x000D and a camera mask of 0x000F the result is 0x0002: only
    // camera 1 has lost its video.
    const quint32 loss = ~quint32(BrenikFrame::u16(frame, 26)) & 0xFFFF & m_systemInfo.dwCameraMask;
    if (loss != m_videoLoss.dwChannelMask) {
        m_videoLoss.dwChannelMask = loss;
        emit sig_LiveReceiveNotifyVideoloss(id, m_videoLoss);
    }
}

void QClientSocketBrenik::onValidChannels()
{
    // Reader 0 is the one whose pending bytes drive the notifications in run().
    m_stream.videoRing().ResetReader(0);
    m_stream.resetSequences(BrenikLiveStream::kChannels);
    m_stream.audioRing().ResetReader(0);
}

void QClientSocketBrenik::onTalkStatus(QByteArrayView frame)
{
    qCDebug(lcNet) << "COMMAND_STATUS_AUDIO_DEC";
    // A refusal with code 14 does not get this far; replyFailed() reports it as a talk error.
    if (BrenikFrame::subCode(frame) == 1)
        emit sig_LiveTwoWayAudioConnectedEvent(m_connection.deviceId);
    else
        emit sig_LiveTwoWayAudioDisconnectedEvent(m_connection.deviceId);
}

// ---- once a second: throughput, status poll, video watchdog ----

void QClientSocketBrenik::OnReceiveByteCheckLive()
{
    const qint64 now = m_clock();
    // The counters are cleared at the end of each tick, so the figures cover one tick. The byte
    // count is capped because the signal carries an int.
    emit sig_ReceiveBytesPerSecondEventLive(m_connection.deviceId, int(std::min<qint64>(m_bytes, INT_MAX)), m_frames);
    if (now - m_pollMark > kStatusPollMs) {
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            if (m_loggedIn && m_ready)
                send(BrenikRequests::dvrStatus());
            // The check runs only when a poll is due, so a silence may be noticed later than
            // kVideoSilenceMs. Closing here leads through OnLiveDisconnected() into the normal
            // reconnect.
            if (m_videoMask != 0 && now - m_lastVideo > kVideoSilenceMs) {
                qCDebug(lcNet) << "QClientSocketBrenik: no video for" << (now - m_lastVideo) << "ms, reconnecting";
                m_socket->disconnectFromHost();
            } else if (m_videoMask == 0) {
                // With no video requested the mark moves along, so that idle time is not later
                // taken for silence.
                m_lastVideo = now;
            }
        }
        m_pollMark = now;
    }
    m_bytes = 0;
    m_frames = 0;
}

// ---- requests ----

void QClientSocketBrenik::RequestLiveVideo(int iStreamType, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestLiveVideo(iStreamType, iChannelBits); }))
        return;
    // A request made while the connection is down is dropped and not remembered: m_videoMask keeps
    // its earlier value.
    if (!IsLiveConnected())
        return;
    const quint32 bits = quint32(iChannelBits);
    const int cameras = m_systemInfo.btCameraCount;
    // A changed mask restarts the sequences; the same mask with the same stream type sends nothing
    // at all. A new stream type alone goes on to the requests without that reset.
    if (bits != m_videoMask)
        m_stream.resetSequences(cameras);
    else if (iStreamType == m_streamType)
        return;
    // Everything running is stopped and everything wanted is started, including cameras in both
    // masks. Going from 3 to 6 stops cameras 0 and 1, then starts 1 and 2.
    for (int c = 0; c < cameras; ++c)
        if (m_videoMask & (1u << c))
            send(BrenikRequests::stopLiveVideo(c));
    for (int c = 0; c < cameras; ++c)
        if (bits & (1u << c))
            send(BrenikRequests::liveVideo(c, iStreamType));
    // Going from no video to some starts the watchdog time afresh, before the first frame can
    // arrive.
    if (m_videoMask == 0)
        m_lastVideo = m_clock();
    // Kept for the next change and for loginComplete() after a reconnect.
    m_videoMask = bits;
    m_streamType = iStreamType;
    m_stream.setSecondStream(iStreamType == 1);
}

void QClientSocketBrenik::RequestLiveAudio(int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestLiveAudio(iChannelBits); }))
        return;
    const quint32 bits = quint32(iChannelBits);
    if (bits == 0) {
        send(BrenikRequests::stopLiveAudio());
    } else {
        const int cameras = m_systemInfo.btCameraCount;
        // One camera's audio is requested at a time: the lowest one set in the mask. Bits 12 with
        // 4 cameras give camera 2. If bit 0 is set, or no bit matches an existing camera, it stays
        // at camera 0.
        int camera = 0;
        if (!(bits & 1) && cameras != 0)
            for (int i = 1; i < cameras; ++i)
                if (bits & (1u << i)) {
                    camera = i;
                    break;
                }
        // The recorder is asked by its own audio channel number, which the map gives for the
        // camera; ReadLiveAudioFrame() translates back.
        send(BrenikRequests::liveAudio(m_login.audioMap()[std::size_t(camera)]));
    }
    m_audioMask = bits;
}

void QClientSocketBrenik::RequestAlarmOut(unsigned char iAlarm, bool bOn)
{
    if (DeferToOwner([=, this] { RequestAlarmOut(iAlarm, bOn); }))
        return;
    send(BrenikRequests::relay(iAlarm, bOn ? 1 : 0));
}

void QClientSocketBrenik::RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iValue)
{
    if (DeferToOwner([=, this] { RequestPTZControl(iCommand, iChannel, iSpeed, iSpeedRange, iValue); }))
        return;
    // A command without a mapping yields no action, and nothing is sent.
    if (const auto action = m_ptz.map(iCommand, iSpeed, iSpeedRange, iValue))
        send(BrenikRequests::ptz(iChannel, action->action, action->speed, iValue));
}

// The outcome arrives later as a reply: onTalkStatus() reports success or an end, replyFailed() a
// refusal.
void QClientSocketBrenik::RequestLiveTwoWayAudioConnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioConnect(); }))
        return;
    const QByteArray frame = BrenikRequests::talkStart();
    qCDebug(lcNet).noquote() << "SendTwoWayAudioStart = " << frame.toHex(' ');
    send(frame);
}

void QClientSocketBrenik::RequestLiveTwoWayAudioDisconnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioDisconnect(); }))
        return;
    const QByteArray frame = BrenikRequests::talkEnd();
    qCDebug(lcNet).noquote() << "SendTwoWayAudioEnd = " << frame.toHex(' ');
    send(frame);
}

void QClientSocketBrenik::SendLiveTwoWayAudioSendData(const short* pData, int iLength)
{
    if (!pData || iLength <= 0)
        return;
    // iLength counts bytes, although the pointer is to 16-bit samples: 320 means 160 samples. The
    // bytes are copied because the caller's buffer need not outlive a deferred call.
    const QByteArray samples(reinterpret_cast<const char*>(pData), iLength);
    if (DeferToOwner([this, samples] { SendLiveTwoWayAudioSendData(reinterpret_cast<const short*>(samples.constData()),
                                                                   int(samples.size())); }))
        return;
    send(BrenikRequests::talkData(m_login.modelCode(), samples));
}

// ---- receiving ----

void QClientSocketBrenik::OnLiveReadyRead()
{
    // Cleared on entry so that this pass can queue another one at its end.
    m_repassQueued = false;
    // First data of a new connection: a frame left half read by the previous one must not be
    // continued with these bytes.
    if (!m_readerFresh) {
        m_readerFresh = true;
        m_receiver.reset();
        m_stream.resetRings();
    }
    // The amount is fixed on entry. Data arriving meanwhile waits for a later pass, so a fast
    // sender cannot keep the event loop from its timers and requests.
    const qint64 budget = m_socket->bytesAvailable();
    if (budget <= 0)
        return;
    QTcpSocket* socket = m_socket;
    // The frame callbacks of this class run inside this call, before it returns the number of
    // bytes taken.
    m_bytes += m_receiver.receive([socket](char* dest, qint64 n) { return socket->read(dest, n); }, budget);
    if (m_receiver.overrun())
        return endUnreadable();
    // A burst longer than one pass may take: come back for the rest even if no more data arrives.
    if (m_socket->bytesAvailable() > 0 && !m_repassQueued) {
        m_repassQueued = true;
        QTimer::singleShot(0, this, &QClientSocketBrenik::OnLiveReadyRead);
    }
}

void QClientSocketBrenik::endUnreadable()
{
    qCWarning(lcNet) << "Brenik: no frame in" << BrenikReceiver::kMaxGapBytes << "bytes, closing the connection";
    // Ended for good, not opened again quietly: the recorder would send the same.
    m_disconnectRequested = true;
    m_reconnect.stop();
    reportError(tr("Invalid data from the device"));
    // abort() emits disconnected() at once, so m_disconnectRequested has to be set by now for
    // OnLiveDisconnected() to report the end instead of reconnecting.
    m_socket->abort(); // its disconnection ends the rest
}

char* QClientSocketBrenik::streamBuffer(const char* streamHead, int length)
{
    return m_stream.fragmentBuffer(reinterpret_cast<const unsigned char*>(streamHead), length);
}

void QClientSocketBrenik::streamComplete(const char* streamHead)
{
    // Only a stored video frame feeds the watchdog, so audio alone does not prevent a reconnect.
    // Audio is signalled right here, whereas video is only counted, because run() paces its
    // notifications. A fragment that stores nothing counts as no frame.
    switch (m_stream.fragmentDone(reinterpret_cast<const unsigned char*>(streamHead))) {
    case BrenikLiveStream::Stored::Video:
        m_lastVideo = m_clock();
        ++m_frames;
        return;
    case BrenikLiveStream::Stored::Audio:
        ++m_frames;
        return emit sig_LiveReceiveNotifyAudio(m_connection.deviceId);
    case BrenikLiveStream::Stored::Nothing:
        return;
    }
}

void QClientSocketBrenik::streamBroken()
{
    // A partly assembled frame must not be completed with bytes that belong to something else.
    m_stream.dropPartial();
}

// ---- frames to the window ----

const char* QClientSocketBrenik::ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    return m_stream.videoRing().ReadCurrentFrame(iReader, pFrameHeader);
}

const char* QClientSocketBrenik::ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    // The reader number is checked here because it also indexes m_gather below.
    if (!m_loggedIn || !pFrameHeader || iReader < 0 || iReader >= FrameRing::kReaders)
        return nullptr;
    const char* entry = m_stream.audioRing().ReadFrame(iReader, pFrameHeader);
    if (!entry)
        return nullptr;
    // The entry size includes the frame header and the stream head; what is left is the samples.
    const int size = int(pFrameHeader->dwEntrySize) - STREAM_FRAME_HEADER::kWireSize - BrenikLiveStream::kHeadSize;
    const quint8 audioChannel = quint8(entry[14]);
    const int cameras = m_cameraCount.load();
    // Finds the camera for the recorder's audio channel, and the first match wins. With a map
    // starting 4, 5, 6 and a channel of 5, btChannel becomes 1. Without a match it keeps the value
    // the ring gave.
    for (int i = 0; i < cameras && i < BrenikLogin::kAudioMapSize; ++i)
        if (m_audioMap[std::size_t(i)].load() == audioChannel) {
            pFrameHeader->btChannel = quint8(i);
            break;
        }
    if (const int type = m_audioType.load(); type == 1 || type == 3)
        pFrameHeader->btAudioType = quint8(type);
    const char* samples = entry + BrenikLiveStream::kHeadSize;
    // Each reader has its own gatherer, so readers at different positions do not mix their
    // samples.
    const char* out = m_gather[std::size_t(iReader)].take(m_audioModel.load(), samples, size, pFrameHeader);
    // If take() hands the samples back untouched, the caller gets the ring entry from its head on;
    // otherwise it gets the pointer take() returned.
    return out == samples ? entry : out;
}

// ---- worker thread: paces the video notifications ----

void QClientSocketBrenik::run()
{
    // No real second equals -1, so the first pass always starts a fresh allowance.
    qint64 second = -1;
    int sent = 0;
    while (!isInterruptionRequested()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now / 1000 != second) {
            second = now / 1000;
            sent = 0;
        }
        bool emitted = false;
        const int cameras = m_cameraCount.load();
        if (m_open.load() && m_loggedIn.load() && cameras > 0) {
            // The allowance grows through the second and starts again at zero with the next. With
            // 4 cameras, 500 ms into the second, 20 steps allow 80 notifications; in the first 24
            // ms none are allowed. The last step is 39, so a camera's share stays below 40 a
            // second, and what is unused is not carried over.
            const int allowed = int(now % 1000 / kNotifyStepMs) * cameras;
            const unsigned short id = m_notifyId.load();
            // The pending bytes shrink only when reader 0 reads; if it does not, the allowance
            // ends the loop.
            while (sent < allowed && m_stream.videoRing().GetPendingBytes(0) > 0 && !isInterruptionRequested()) {
                emit sig_LiveReceiveNotifyVideo(id);
                ++sent;
                emitted = true;
                QThread::yieldCurrentThread();
            }
        }
        if (m_vod->loggedIn() && m_vod->backupMode() == 2) {
            // The backup tab reads here, on this thread, as fast as the frames come.
            const unsigned short id = m_notifyId.load();
            // The limit of 256 returns to the outer loop now and then, so a change of mode or
            // login is noticed even while frames keep coming.
            for (int n = 0; n < 256 && m_vod->pendingVideo() > 0
                            && !isInterruptionRequested(); ++n)
                emit sig_VodReceiveNotifyVideo(id);
            QThread::msleep(1);
            continue;
        }
        if (m_vod->loggedIn()) {
            // The link does its own pacing and returns how long to sleep before the next pass.
            QThread::msleep(m_vod->playbackPass(now));
            continue;
        }
        // Wakes quickly while video flows and seldom when there is nothing to announce.
        QThread::msleep(emitted ? 1 : 30);
    }
    qCDebug(lcNet) << "Exit Thread Device" << m_notifyId.load();
}

// ---- playback connection ----

bool QClientSocketBrenik::IsVodConnected()
{
    return m_vod->isOpen();
}

// The end of the range is ignored here; a backup receives it later through RequestVodBackup().
void QClientSocketBrenik::ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT, bool bBackup)
{
    if (!pDeviceInfo)
        return;
    const DEVICEINFO device = *pDeviceInfo;
    if (DeferToOwner([=, this] { ConnectToServerVod(&device, from, {}, bBackup); }))
        return;
    m_notifyId = device.wDeviceID;
    m_vod->connectTo(device, from, bBackup);
}

void QClientSocketBrenik::RequestVodBackupIndex(TIMESTRUCT from, TIMESTRUCT to, int, bool bAudio)
{
    if (DeferToOwner([=, this] { RequestVodBackupIndex(from, to, 0, bAudio); }))
        return;
    m_vod->requestBackupIndex(from, to, bAudio);
}

void QClientSocketBrenik::RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio)
{
    if (DeferToOwner([=, this] { RequestVodBackup(from, to, iChannelBits, bAudio); }))
        return;
    m_vod->requestBackup(from, to, quint32(iChannelBits), bAudio);
}

void QClientSocketBrenik::DisconnectToServerVod()
{
    // Marked before the request is queued, so that the socket's own signals of the closing no longer reconnect.
    m_vod->disconnectRequested();
    // Delivered through the event loop, so the link closes its socket on its own thread, whichever
    // thread called.
    emit sig_RequestDisconnectVod();
}

QString QClientSocketBrenik::GetVodErrorString()
{
    return m_vod->errorString();
}

const TIMESTRUCT_LIST* QClientSocketBrenik::GetVodRecDates()
{
    return m_vod->recDates();
}

// The day is not used here; RequestVodRecHours() is what names it to the link.
const RECORD_TABLE* QClientSocketBrenik::GetVodRecHours(TIMESTRUCT)
{
    return m_vod->recHours();
}

TIMESTRUCT QClientSocketBrenik::FindNearRecordMinute(TIMESTRUCT t) const
{
    return m_vod->findNearRecordMinute(t);
}

// Only the channel mask reaches the link; bFlag has no effect.
void QClientSocketBrenik::RequestVodChannel(bool bFlag, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestVodChannel(bFlag, iChannelBits); }))
        return;
    m_vod->channels(quint32(iChannelBits));
}

void QClientSocketBrenik::RequestVodAudio(int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestVodAudio(iChannelBits); }))
        return;
    m_vod->audio(quint32(iChannelBits));
}

void QClientSocketBrenik::RequestVodRecDates()
{
    if (DeferToOwner([this] { RequestVodRecDates(); }))
        return;
    m_vod->requestRecDates();
}

void QClientSocketBrenik::RequestVodRecHours(TIMESTRUCT day)
{
    if (DeferToOwner([=, this] { RequestVodRecHours(day); }))
        return;
    m_vod->requestRecHours(day);
}

void QClientSocketBrenik::RequestVodPlayNearTime(TIMESTRUCT time)
{
    if (DeferToOwner([=, this] { RequestVodPlayNearTime(time); }))
        return;
    m_vod->playNearTime(time);
}

void QClientSocketBrenik::RequestVodPlayTime(TIMESTRUCT time)
{
    if (DeferToOwner([=, this] { RequestVodPlayTime(time); }))
        return;
    m_vod->playTime(time);
}

void QClientSocketBrenik::RequestVodPlayControl(int iPlayCommand)
{
    if (DeferToOwner([=, this] { RequestVodPlayControl(iPlayCommand); }))
        return;
    m_vod->playControl(iPlayCommand);
}

// Not deferred like the requests, because the caller needs the frame at once: during a backup the
// reading happens on the worker thread, inside the signal sent by run().
const char* QClientSocketBrenik::ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    return m_vod->readVideo(iReader, pFrameHeader);
}

const char* QClientSocketBrenik::ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    return m_vod->readAudio(iReader, pFrameHeader);
}
