/*
 * Runs the live session with a Focus recorder over one TCP socket and hands playback requests to a
 * FocusVodLink. Requests that write to the socket pass through DeferToOwner() first and leave
 * through send(). Incoming bytes go from OnLiveReadyRead() to m_receiver, which calls back into
 * this object as its sink: reply() drives login, status and log paging, while mediaBuffer() and
 * mediaComplete() fill m_stream. Readers pull frames from m_stream, and run() paces the video
 * notifications on its own thread, so the state they share with the socket side is atomic. During
 * a firmware upgrade the receiver is bypassed.
 */
#include "client/net/focus/QClientSocketFocus.h"

#include "client/net/NetLog.h"
#include "client/net/focus/FocusLogin.h"
#include "client/net/focus/FocusPacket.h"
#include "client/net/focus/FocusRequests.h"
#include "client/net/focus/QClientSocketFocusAudioThread.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QTcpSocket>

#include <climits>

using namespace FocusPacket;

namespace {
// One notification per camera is allowed for each slot of this length, which caps a second at 999
// / 30 = 33 per camera.
constexpr int kNotifySlotMs = 30;
constexpr int kYieldAbove = 50;
}

QClientSocketFocus::QClientSocketFocus(QObject* parent)
    : QClientSocket(parent)
    , m_receiver(*this)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Queued, so the socket is opened or closed from the event loop after the requesting call has
    // returned, and a connect followed by a disconnect is handled in that order.
    connect(this, &QClientSocketFocus::sig_RequestConnectLive, this, &QClientSocketFocus::OnRequestConnectLive,
            Qt::QueuedConnection);
    connect(this, &QClientSocketFocus::sig_RequestDisconnectLive, this, &QClientSocketFocus::OnRequestDisconnectLive,
            Qt::QueuedConnection);
    connect(&m_receiveCheck, &QTimer::timeout, this, &QClientSocketFocus::OnReceiveByteCheck);
    m_receiveCheck.start(kReceiveCheckMs);
    // Must exist before StartWorker() is called, because run() dereferences m_vod on every pass
    // without a null check.
    m_vod = new FocusVodLink(*this);
    m_audioThread = new QClientSocketFocusAudioThread(this);
}

void QClientSocketFocus::StartWorker()
{
    m_audioThread->start(QThread::InheritPriority);
    start(QThread::InheritPriority);
}

QClientSocketFocus::~QClientSocketFocus()
{
    // The workers are stopped ahead of the socket and the members, since run() reads m_stream and
    // m_vod from its own thread.
    m_stop = true;
    m_audioThread->Stop();
    StopWorker();
    m_receiveCheck.stop();
    if (m_socket) {
        // The owner is going away: nothing more is reported to it.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_connection.Wipe();
}

void QClientSocketFocus::send(const QByteArray& packet)
{
    // A packet sent while the socket is not connected is dropped without a report; nothing is
    // queued for a later connection.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(packet);
        m_socket->flush();
    }
}

// ---- connection and login ----

bool QClientSocketFocus::IsLiveConnected()
{
    // True from the TCP connect onwards, so it does not mean that the login is finished;
    // m_loggedIn tells that.
    return m_open.load();
}

void QClientSocketFocus::ConnectToServerLive(const DEVICEINFO* pDeviceInfo)
{
    if (!pDeviceInfo)
        return;
    // Copied because the caller's structure may be gone by the time a deferred call runs; the
    // lambda then passes the address of its own copy.
    const DEVICEINFO device = *pDeviceInfo;
    if (DeferToOwner([this, device] { ConnectToServerLive(&device); }))
        return;
    // Everything learned from the previous recorder is dropped before the new attempt. With
    // m_videoMask at 0, a selection that was active before the reconnect counts as new in
    // RequestLiveVideo() and is sent again.
    m_connection.Wipe();
    m_connection = DeviceConnection::From(device);
    m_notifyId = device.wDeviceID;
    m_videoMask = 0;
    m_audioSelection = 0;
    m_upgrading = false;
    m_upgrade.clear();
    m_upgradeWord.clear();
    m_systemInfo = SYSTEMINFO_HEADER {};
    m_cameraCount = 0;
    m_loggedIn = false;
    m_loginSignalled = false;
    // Makes the first OnLiveReadyRead() of the new connection reset the receiver and the stream,
    // so no partial packet of the old one is continued.
    m_readerFresh = false;
    // Zero lies far enough in the past that the first one-second check after login sends both the
    // keep-alive and the alarm poll.
    m_lastKeepAlive = 0;
    m_lastAlarmPoll = 0;
    // Tells ReadLiveAudioFrame() to discard the audio group it built from the previous connection.
    ++m_generation;
    emit sig_RequestConnectLive();
}

void QClientSocketFocus::DisconnectToServerLive()
{
    if (DeferToOwner([this] { DisconnectToServerLive(); }))
        return;
    m_upgrading = false;
    emit sig_RequestDisconnectLive();
}

void QClientSocketFocus::OnRequestConnectLive()
{
    // The socket is created once, on the owner's thread, and reused by later connections, so its
    // signals are connected a single time.
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        // Bounds what Qt buffers for us: when reading falls behind, TCP flow control holds the
        // recorder back instead of memory growing.
        m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
        connect(m_socket, &QTcpSocket::connected, this, &QClientSocketFocus::OnLiveConnected);
        connect(m_socket, &QTcpSocket::disconnected, this, &QClientSocketFocus::OnLiveDisconnected);
        connect(m_socket, &QTcpSocket::readyRead, this, &QClientSocketFocus::OnLiveReadyRead);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &QClientSocketFocus::OnLiveSocketError);
    }
    AbortQuietly(m_socket);
    m_open = false;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

void QClientSocketFocus::OnRequestDisconnectLive()
{
    m_upgrading = false;
    if (!m_socket)
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost(); // disconnected() follows; nothing waits for it
        return;
    }
    // Without an established connection the clean-up is called directly, so an attempt that is cut
    // short also ends in sig_LiveDisconnectedEvent.
    AbortQuietly(m_socket);
    OnLiveDisconnected();
}

void QClientSocketFocus::OnLiveConnected()
{
    m_open = true;
    emit sig_LiveConnectedEvent(m_connection.deviceId);
    // The recorder takes the password in the clear; this packet is never logged.
    QByteArray login = FocusRequests::login(m_connection.user, m_connection.password);
    send(login);
    // The local packet is overwritten after the send because it contains the password.
    login.fill('\0');
}

void QClientSocketFocus::OnLiveDisconnected()
{
    qCDebug(lcNet).noquote() << m_connection.name << "Focus OnLiveDisconnected";
    m_open = false;
    if (m_socket)
        m_socket->abort();
    m_receiver.reset();
    // Falls before m_stream.reset(), so a reader that calls in from here on gets null rather than
    // a frame from a stream being reset.
    m_loggedIn = false;
    m_loginSignalled = false;
    m_stream.reset();
    m_upgradeWord.clear();
    // A close can itself decide the outcome of an upgrade. That status is emitted ahead of the
    // disconnect event, so the listener learns the result first.
    if (const std::optional<int> status = m_upgrade.onClose())
        emit sig_UpgradeStatus(m_connection.deviceId, *status);
    emit sig_LiveDisconnectedEvent(m_connection.deviceId);
}

void QClientSocketFocus::OnLiveSocketError(QAbstractSocket::SocketError)
{
    // Reports only and changes no state; the clean-up belongs to OnLiveDisconnected().
    qCDebug(lcNet).noquote() << m_connection.name << "Focus OnLiveSocketError";
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_socket->errorString(), QString());
}

void QClientSocketFocus::unknownBeforeLogin(quint32 code)
{
    // Unlike protocolError(), this leaves the connection open.
    qCDebug(lcNet) << "Can not support protocal" << Qt::hex << code;
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_socket->errorString(), tr("Can not support protocal"));
}

void QClientSocketFocus::protocolError(const QString& reason)
{
    qCDebug(lcNet) << "QClientSocketFocus: closing the connection of device" << m_connection.deviceId << ":" << reason;
    // Emitted before abort(), because aborting a connected socket runs OnLiveDisconnected() before
    // it returns, and the error should reach the listener ahead of the disconnect event. The
    // detailed reason goes to the log alone.
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), tr("Invalid data from the device"));
    m_socket->abort();
}

// The login is a chain in which each reply triggers the next request: login, login continue,
// device text with device info, then camera status, whose success raises the login event in
// onCameraStatus(). A refused login sends nothing further, so the chain stops there.
void QClientSocketFocus::reply(quint32 code, quint32 returnCode, QByteArrayView payload)
{
    const unsigned short id = m_connection.deviceId;
    switch (code) {
    case RSP_LOGIN: {
        // Cleared first, so that a refused login does not keep the mask of an earlier one.
        m_protectedMask = 0;
        if (returnCode != kSuccess)
            return emit sig_LiveSocketErrorEvent(id, QString(), tr("failed login"));
        const FocusLogin::LoginReply login = FocusLogin::parseLogin(payload);
        m_protectedMask = login.protectedMask;
        m_systemInfo.dwUserRights = login.rights;
        return send(FocusRequests::bare(REQ_LOGIN_CONTINUE));
    }
    case RSP_LOGIN_CONTINUE:
        send(FocusRequests::deviceText());
        return send(FocusRequests::bare(REQ_DEVICE_INFO));
    case RSP_DEVICE_INFO:
        if (returnCode == kSuccess && FocusLogin::applyDeviceInfo(payload, m_protectedMask, &m_systemInfo)) {
            FocusLogin::applyAudioFormat(&m_systemInfo);
            m_cameraCount = m_systemInfo.btCameraCount;
            m_stream.setPal(m_systemInfo.btPAL != 0);
        }
        // Sent even if the device info was refused or could not be applied, so the login can still
        // complete. m_cameraCount then keeps its value, 0 after a connect, and run() sends no live
        // notifications.
        return send(FocusRequests::bare(REQ_CAMERA_STATUS));
    case RSP_CAMERA_STATUS:
        return onCameraStatus(returnCode, payload);
    case RSP_CHANNEL_OPEN: {
        const int channel = u8(payload, 0);
        // The channel becomes a shift count for a 32-bit mask, and a shift by 32 or more is
        // undefined.
        if (channel >= 32)
            return;
        // The open result is kept in the video loss mask: for channel 3, success clears 0x8 and
        // failure sets it. RequestLiveVideo() skips channels whose bit is set.
        if (returnCode == kSuccess) {
            m_videoLoss.dwChannelMask &= ~(1u << channel);
        } else {
            qCDebug(lcNet) << "===== Received Channel Open Error " << channel;
            m_videoLoss.dwChannelMask |= 1u << channel;
        }
        return;
    }
    case RSP_ALARM_STATUS:
        return onAlarmStatus(payload);
    case RSP_ALARM_SWITCH:
        qCDebug(lcNet) << "Alarm output switch result" << Qt::hex << returnCode;
        return;
    case RSP_DEVICE_TEXT:
        return onText(payload);
    case RSP_TWOWAY_AUDIO:
        return onTalkReply(returnCode);
    case RSP_LOG_LIST:
        return onLogList(returnCode, payload);
    case RSP_UNUSED_E0:
    case RSP_UNUSED_F0:
        qCDebug(lcNet) << "Error Unknown Pack Data" << QByteArray::number(code, 16).rightJustified(8, '0');
        return;
    default:
        return; // PTZ, keep-alive, channel close and notice replies need nothing
    }
}

void QClientSocketFocus::onCameraStatus(quint32 returnCode, QByteArrayView payload)
{
    if (returnCode != kSuccess)
        return;
    FocusLogin::applyCameraStatus(payload, &m_systemInfo);
    const unsigned short id = m_connection.deviceId;
    // This reply comes back after every keep-alive as well, so the flag limits the login event to
    // once per connection, while the loss and motion masks below are repeated each time.
    if (!m_loginSignalled) {
        m_loggedIn = true;
        m_loginSignalled = true;
        // m_loggedIn is already true here, so a handler can read frames at once. The pointer
        // refers to the member itself, whose contents are replaced on the next connect.
        emit sig_LiveLogInInfoEvent(id, &m_systemInfo);
    }
    emit sig_LiveReceiveNotifyVideoloss(id, m_videoLoss);
    emit sig_LiveReceiveNotifyMotion(id, m_motion);
}

void QClientSocketFocus::onText(QByteArrayView payload)
{
    // Besides sorting the text, classify() is given m_dualStream to update, so the call matters
    // even for texts that are then ignored.
    switch (FocusLogin::classify(payload, &m_dualStream)) {
    case FocusLogin::TextKind::DeviceText:
    case FocusLogin::TextKind::Other:
        return;
    case FocusLogin::TextKind::Events:
        break;
    }
    const FocusLogin::EventText events = FocusLogin::parseEvents(payload);
    const unsigned short id = m_connection.deviceId;
    // Before login, changed masks are stored but not signalled; onCameraStatus() sends them once
    // the login is complete.
    const bool signal = m_loggedIn.load();
    if (events.motion && *events.motion != m_motion.dwChannelMask) {
        m_motion.dwChannelMask = *events.motion;
        if (signal)
            emit sig_LiveReceiveNotifyMotion(id, m_motion);
    }
    if (events.videoLoss && *events.videoLoss != m_videoLoss.dwChannelMask) {
        m_videoLoss.dwChannelMask = *events.videoLoss;
        if (signal)
            emit sig_LiveReceiveNotifyVideoloss(id, m_videoLoss);
    }
}

void QClientSocketFocus::onAlarmStatus(QByteArrayView payload)
{
    // The first byte is a count and one byte per input follows. With 03 00 01 01, inputs 1 and 2
    // are active and the mask becomes 6. The cap of 32 keeps the shift within the mask.
    const int n = std::min<int>(u8(payload, 0), 32);
    quint32 mask = 0;
    for (int i = 0; i < n; ++i)
        if (u8(payload, 1 + i) != 0)
            mask |= 1u << i;
    // The status is polled every few seconds, so only a change is passed on.
    if (mask == m_alarm.dwChannelMask)
        return;
    m_alarm.dwChannelMask = mask;
    emit sig_LiveReceiveNotifyAlarm(m_connection.deviceId, m_alarm);
}

void QClientSocketFocus::onTalkReply(quint32 returnCode)
{
    const unsigned short id = m_connection.deviceId;
    if (returnCode != kSuccess)
        return emit sig_LiveTwoWayAudioErrorEvent(id, QString(), tr("The two-way audio is not available."));
    qCDebug(lcNet) << "ParsingTwowayAudioRsp = " << returnCode;
    // The recorder answers talk on and talk off with the same code, so the last request made
    // decides which event is meant.
    if (m_talkRequested)
        emit sig_LiveTwoWayAudioConnectedEvent(id);
    else
        emit sig_LiveTwoWayAudioDisconnectedEvent(id);
}

// ---- once a second: throughput, keep-alive and polls ----

void QClientSocketFocus::OnReceiveByteCheck()
{
    // The timer runs from construction, so the figures are also emitted, as zeros, while nothing
    // is connected. The byte count is clamped because the signal carries an int.
    emit sig_ReceiveBytesPerSecondEventLive(m_connection.deviceId, int(std::min<qint64>(m_bytes, INT_MAX)), m_frames);
    qCDebug(lcNet).noquote() << "Live Receive Data = " << m_connection.name << "Buffering = " << m_bytes
                             << "FPS = " << m_frames;
    m_bytes = 0;
    m_frames = 0;
    // During an upgrade no polls are sent, which keeps other packets out of the firmware transfer.
    if (!m_open || !m_loggedIn || m_upgrading)
        return;
    const qint64 now = m_clock();
    // The comparison is strict: a difference of exactly 5000 ms waits for the next one-second
    // tick. The camera status request sent along refreshes the masks.
    if (now - m_lastKeepAlive > kKeepAliveMs) {
        send(FocusRequests::bare(REQ_KEEP_ALIVE));
        send(FocusRequests::bare(REQ_CAMERA_STATUS));
        m_lastKeepAlive = now;
    }
    if (now - m_lastAlarmPoll > kAlarmPollMs) {
        send(FocusRequests::alarmStatus());
        m_lastAlarmPoll = now;
    }
}

// ---- requests ----

void QClientSocketFocus::RequestLiveVideo(int iStreamType, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestLiveVideo(iStreamType, iChannelBits); }))
        return;
    if (!IsLiveConnected())
        return;
    if (iStreamType == m_streamType && quint32(iChannelBits) == m_videoMask)
        return;
    // Channels the recorder did not list are dropped, so m_videoMask holds only bits within
    // dwCameraMask.
    const quint32 bits = quint32(iChannelBits) & m_systemInfo.dwCameraMask;
    const int cameras = m_systemInfo.btCameraCount;
    // Selector 10 is used only when the recorder has announced dual streams and the caller asks
    // for a type other than 0.
    const int selector = m_dualStream && iStreamType != 0 ? 10 : 0;
    // All open channels are closed before any is opened, even those staying selected, since the
    // stream type may have changed. Going from mask 0011 to 0110 with four cameras and no loss
    // closes 0 and 1, then opens 1 and 2.
    for (int c = 0; c < cameras; ++c)
        if (m_videoMask & (1u << c))
            send(FocusRequests::channelClose(c));
    for (int c = 0; c < cameras; ++c)
        if ((bits & (1u << c)) && !(m_videoLoss.dwChannelMask & (1u << c)))
            send(FocusRequests::channelOpen(c, selector));
    // Channels skipped for video loss stay in the stored mask, so they still count as selected.
    m_streamType = iStreamType;
    m_videoMask = bits;
}

void QClientSocketFocus::RequestLiveAudio(int iChannelBits)
{
    // Nothing is sent to the recorder. The atomic mask is applied by ReadLiveAudioFrame(), so this
    // needs no hand-over to the owner's thread.
    m_audioSelection = quint32(iChannelBits);
}

void QClientSocketFocus::RequestAlarmOut(unsigned char iAlarm, bool bOn)
{
    if (DeferToOwner([=, this] { RequestAlarmOut(iAlarm, bOn); }))
        return;
    send(FocusRequests::alarmSwitch(iAlarm, bOn));
}

void QClientSocketFocus::RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset)
{
    if (DeferToOwner([=, this] { RequestPTZControl(iCommand, iChannel, iSpeed, iSpeedRange, iPreset); }))
        return;
    for (const QByteArray& packet : m_ptz.map(iCommand, iChannel, iSpeed, iSpeedRange, iPreset)) {
        // Reads the second byte after the packet head, so each packet from map() must be at least
        // kHeadSize + 2 bytes long.
        qCDebug(lcNet) << "SendRequestPTZCommand" << " pPTZControl->btOperation = " << quint8(packet[kHeadSize + 1]);
        send(packet);
    }
}

void QClientSocketFocus::RequestLiveTwoWayAudioConnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioConnect(); }))
        return;
    m_talkRequested = true;
    send(FocusRequests::talk(true));
}

void QClientSocketFocus::RequestLiveTwoWayAudioDisconnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioDisconnect(); }))
        return;
    m_talkRequested = false;
    send(FocusRequests::talk(false));
}

void QClientSocketFocus::SendLiveTwoWayAudioSendData(const short* pData, int iLength)
{
    if (!pData || iLength <= 0)
        return;
    // iLength counts bytes although pData points to shorts: 320 means 160 samples. The copy also
    // keeps the data alive for a deferred call.
    const QByteArray encoded(reinterpret_cast<const char*>(pData), iLength);
    if (DeferToOwner([this, encoded] { SendLiveTwoWayAudioSendData(reinterpret_cast<const short*>(encoded.constData()),
                                                                   int(encoded.size())); }))
        return;
    send(FocusRequests::talkData(encoded));
}

// ---- receiving ----

void QClientSocketFocus::OnLiveReadyRead()
{
    m_repassQueued = false;
    // Runs on the first data after ConnectToServerLive() and not again until the next connect.
    if (!m_readerFresh) {
        m_readerFresh = true;
        m_receiver.reset();
        m_stream.reset();
    }
    // The recorder answers a firmware transfer with bare four-byte words, which the packet
    // receiver must not see.
    if (m_upgrading)
        return readUpgradeWords();
    // The pass is limited to what is buffered now, so data arriving meanwhile cannot prolong it.
    const qint64 budget = m_socket->bytesAvailable();
    if (budget <= 0 || m_receiver.failed())
        return;
    m_bytes += budget;
    QTcpSocket* socket = m_socket;
    const qint64 taken = m_receiver.receive([socket](char* dest, qint64 n) { return socket->read(dest, n); }, budget);
    // With 5000 bytes available and 3000 taken, 5000 was added above and 2000 comes off here,
    // leaving 3000 counted.
    m_bytes -= budget - taken; // what a pass leaves is counted by the pass that takes it
    // A burst longer than one pass may take: come back for the rest even if no more data arrives.
    if (m_socket->bytesAvailable() > 0 && !m_repassQueued && !m_receiver.failed()) {
        // Allows one queued pass at a time, however many readyRead signals arrive. The zero timer
        // returns to the event loop between passes, so requests and timers are served during a
        // long burst.
        m_repassQueued = true;
        QTimer::singleShot(0, this, &QClientSocketFocus::OnLiveReadyRead);
    }
}

void QClientSocketFocus::properties(QByteArrayView payload)
{
    m_stream.properties().read(payload);
}

char* QClientSocketFocus::mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length)
{
    // The receiver writes the unit straight into the returned memory, and mediaComplete() must
    // follow before the unit counts as stored.
    return m_stream.open(channel, unitFlags, timestamp, length);
}

void QClientSocketFocus::mediaComplete()
{
    // Only a stored video unit adds to the frame rate; other outcomes leave it alone.
    if (m_stream.complete() == FocusLiveStream::Stored::Video)
        ++m_frames;
}

// ---- frames to the window ----

const char* QClientSocketFocus::ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    return m_stream.videoRing().ReadCurrentFrame(iReader, pFrameHeader, kLagMs);
}

const char* QClientSocketFocus::ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    // The reader number indexes both m_groups and m_groupGeneration, so it is checked before
    // either is touched.
    if (!m_loggedIn || !pFrameHeader || iReader < 0 || iReader >= FrameRing::kReaders)
        return nullptr;
    FocusAudioGroup& group = m_groups[std::size_t(iReader)];
    // The group is reset here, in the reader's own call, so that connecting does not alter a group
    // the reader may be using.
    if (const int generation = m_generation.load(); generation != m_groupGeneration[std::size_t(iReader)]) {
        m_groupGeneration[std::size_t(iReader)] = generation;
        group.reset();
    }
    // Remaining pieces of a split unit go out before the ring is read again, which keeps the audio
    // in order.
    if (group.pending())
        return group.nextSplit(pFrameHeader);
    STREAM_FRAME_HEADER unit;
    const char* data = m_stream.audioRing().ReadFrame(iReader, &unit);
    if (!data)
        return nullptr;
    // The unit has already left the ring by now, so null from this method does not prove that the
    // ring is empty.
    if (unit.btChannel >= 32 || !(m_audioSelection.load() & (1u << unit.btChannel)))
        return nullptr; // not a channel the window listens to: passed over
    return group.take(unit, data, pFrameHeader);
}

int QClientSocketFocus::liveAudioPending()
{
    // Meant as a test for zero rather than an exact size: an empty ring with a split unit still
    // pending gives 1. It looks at reader 0 alone.
    return m_stream.audioRing().GetPendingBytes(0) + (m_groups[0].pending() ? 1 : 0);
}

bool QClientSocketFocus::liveAudioWanted() const
{
    return m_open.load() && m_cameraCount.load() != 0 && m_audioSelection.load() != 0;
}

// ---- client thread: paces the video notifications ----

void QClientSocketFocus::run()
{
    qint64 second = -1;
    int sent = 0;
    bool notifiedOnce = false;
    while (!isInterruptionRequested()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The budget starts afresh each second; -1 makes the first pass take this branch.
        if (now / 1000 != second) {
            second = now / 1000;
            sent = 0;
        }
        const int cameras = m_cameraCount.load();
        if (m_open.load() && m_loggedIn.load() && cameras > 0) {
            // The allowance grows through the second: at 500 ms with four cameras it is 500 / 30 =
            // 16 slots, times 4 = 64. Notifications are thus spread out instead of sent in one
            // burst.
            const int allowed = int(now % 1000 / kNotifySlotMs) * cameras;
            const unsigned short id = m_notifyId.load();
            // Stops at the allowance or once reader 0 has nothing pending, so a listener that
            // keeps up is not notified about an empty ring.
            while (sent < allowed && m_stream.videoRing().GetPendingBytes(0) > 0 && !isInterruptionRequested()) {
                emit sig_LiveReceiveNotifyVideo(id);
                ++sent;
                notifiedOnce = true;
                // Early in the second the notifications are spaced by a sleep. With four cameras
                // this lasts until 390 ms, where 13 * 4 = 52 passes the limit of 50 and only a
                // yield remains.
                if (allowed < kYieldAbove)
                    QThread::msleep(1);
                else
                    QThread::yieldCurrentThread();
            }
        }
        if (m_vod->isOpen() && m_vod->loggedIn()) {
            // Playback paces itself against the same counter, so live and playback notifications
            // share it, and it chooses the sleep for this pass.
            QThread::msleep(m_vod->pacePass(now, &sent));
            continue;
        }
        // Idles slowly while no cameras are known, polls every 5 ms until the first notification,
        // and every 1 ms after that.
        QThread::msleep(cameras == 0 ? 30 : (notifiedOnce ? 1 : 5));
    }
}

// ---- device log ----

void QClientSocketFocus::RequestLogList(TIMESTRUCT from, TIMESTRUCT to, int iLogTypeFlags, int iReserved)
{
    if (DeferToOwner([=, this] { RequestLogList(from, to, iLogTypeFlags, iReserved); }))
        return;
    m_logEntries.clear();
    m_logEntries.shrink_to_fit();
    m_logFrom = from;
    m_logTo = to;
    m_logKinds = iLogTypeFlags & 0x7F;
    m_logPosition = 0;
    // With no kind left after masking there is nothing to ask for, so the caller gets an empty
    // final page at once.
    if (m_logKinds == 0)
        return emit sig_ReceivedLogData(m_connection.deviceId, 0, nullptr, true);
    const QByteArray packet = FocusDeviceLog::request(0, from, to, m_logKinds);
    qCDebug(lcNet).noquote() << "RequestLogData" << packet.toHex(' ') << " Send Size = " << packet.size();
    send(packet);
}

void QClientSocketFocus::onLogList(quint32 returnCode, QByteArrayView payload)
{
    const unsigned short id = m_connection.deviceId;
    if (returnCode == 0xF00F0001)
        return emit sig_LiveSocketErrorEvent(id, m_socket->errorString(), tr("This model does not support logView."));
    if (returnCode != kSuccess)
        return;
    FocusDeviceLog::Page page = FocusDeviceLog::parse(payload, m_systemInfo.btCameraCount, m_systemInfo.btSensorCount);
    qCDebug(lcNet) << "pLogList->nResult" << page.result << "pLogList->nFlag" << page.flag << "pLogList->nLogCount"
                   << page.entries.size();
    m_logEntries = std::move(page.entries);
    const int count = int(m_logEntries.size());
    // Points into m_logEntries, so it is valid only until the next page or the next request
    // replaces that vector.
    const LOG_DATA* entries = count ? m_logEntries.data() : nullptr;
    // A page that moves the position on nothing would be asked for again and again: the list ends there.
    const bool stuck = !page.ok || count == 0 || page.lastPosition == m_logPosition;
    // The last page still delivers its entries, together with the end flag.
    if (page.last || stuck)
        return emit sig_ReceivedLogData(id, count, entries, true);
    emit sig_ReceivedLogData(id, count, entries, false);
    // Updated only after the comparison above. Starting at 0, a page ending at 120 leads to a
    // request from 120; if that page ends at 120 again, the list is finished.
    m_logPosition = page.lastPosition;
    send(FocusDeviceLog::request(m_logPosition, m_logFrom, m_logTo, m_logKinds));
}

// ---- firmware upgrade ----

void QClientSocketFocus::RequestUpgrade(QString strFirmwareFile)
{
    if (DeferToOwner([=, this] { RequestUpgrade(strFirmwareFile); }))
        return;
    const unsigned short id = m_connection.deviceId;
    m_firmware.clear();
    m_firmware.squeeze();
    // The operator's choice, read on this connection's thread: a FIFO or a device there is refused at once,
    // never waited on.
    QFile file;
    // Anything but a regular file that opens yields size 0 and is refused by the length check
    // below with status 106.
    const qint64 size = platform::RegularFile::open(strFirmwareFile, file, platform::RegularFile::Links::Followed)
            == platform::RegularFile::Status::Ok
        ? file.size()
        : 0;
    if (size < 5)
        return emit sig_UpgradeStatus(id, 106);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > FocusUpgrade::kMaxImageBytes) {
        qCDebug(lcNet) << "QClientSocketFocus: firmware file larger than any image of the family:" << strFirmwareFile
                       << size;
        return emit sig_UpgradeStatus(id, FocusUpgrade::kFileTooLarge);
    }
    // No more than the size found within the bound, should the file grow meanwhile.
    m_firmware = file.read(size);
    if (m_firmware.size() != size)
        return emit sig_UpgradeStatus(id, 106);
    // A non-zero result is itself the status to report; zero lets the transfer go ahead.
    if (const int refused = FocusUpgrade::check(m_firmware, m_systemInfo.btCameraCount))
        return emit sig_UpgradeStatus(id, refused);
    const QByteArray packet = FocusUpgrade::transfer(FocusUpgrade::fileName(strFirmwareFile), m_firmware);
    if (packet.isEmpty())
        return emit sig_UpgradeStatus(id, 106);
    // Set before the send, so that the first answer is already read as progress words and the
    // periodic polls stay silent.
    m_upgrading = true;
    m_upgradeWord.clear();
    m_upgrade.start();
    send(packet);
}

void QClientSocketFocus::readUpgradeWords()
{
    const QByteArray bytes = m_socket->readAll();
    m_bytes += bytes.size();
    m_upgradeWord += bytes;
    qsizetype at = 0;
    // Consumes whole words and keeps the rest. If 6 bytes arrive, one word is handled and 2 bytes
    // stay; the next 2 bytes complete the second word.
    for (; at + 4 <= m_upgradeWord.size(); at += 4) {
        const quint32 word = u32(QByteArrayView(m_upgradeWord).sliced(at, 4), 0);
        if (const std::optional<int> status = m_upgrade.onWord(word))
            emit sig_UpgradeStatus(m_connection.deviceId, *status);
    }
    m_upgradeWord.remove(0, at);
}

// ---- playback half ----

void QClientSocketFocus::ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT, bool)
{
    if (!pDeviceInfo)
        return;
    const DEVICEINFO device = *pDeviceInfo;
    // Only the start time matters here; the end time and the backup flag are unused, so the
    // deferred call passes placeholders.
    if (DeferToOwner([=, this] { ConnectToServerVod(&device, from, {}, false); }))
        return;
    // Shared with the live half: run() puts this id on its live video notifications.
    m_notifyId = device.wDeviceID;
    m_vod->connectTo(device, from);
}

void QClientSocketFocus::DisconnectToServerVod()
{
    if (DeferToOwner([this] { DisconnectToServerVod(); }))
        return;
    m_vod->disconnect();
}

const TIMESTRUCT_LIST* QClientSocketFocus::GetVodRecDates()
{
    // Answered directly on the caller's thread from what the link already holds;
    // RequestVodRecDates() is the call that asks for the list.
    return m_vod->recDates();
}

const RECORD_TABLE* QClientSocketFocus::GetVodRecHours(TIMESTRUCT)
{
    // The day argument is ignored, so the caller gets the table the link holds now;
    // RequestVodRecHours() is the call that names a day.
    return m_vod->recHours();
}

void QClientSocketFocus::RequestVodRecDates()
{
    if (DeferToOwner([this] { RequestVodRecDates(); }))
        return;
    m_vod->requestRecDates();
}

void QClientSocketFocus::RequestVodRecHours(TIMESTRUCT day)
{
    if (DeferToOwner([=, this] { RequestVodRecHours(day); }))
        return;
    m_vod->requestRecHours(day);
}

void QClientSocketFocus::RequestVodChannel(bool bFlag, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestVodChannel(bFlag, iChannelBits); }))
        return;
    m_vod->selectChannels(bFlag, quint32(iChannelBits));
}

void QClientSocketFocus::RequestVodAudio(int iChannelBits)
{
    // Passed on directly from the calling thread, without the hand-over used by the neighbouring
    // playback requests.
    m_vod->audio(quint32(iChannelBits));
}

void QClientSocketFocus::RequestVodPlayTime(TIMESTRUCT time)
{
    if (DeferToOwner([=, this] { RequestVodPlayTime(time); }))
        return;
    m_vod->playTime(time);
}

void QClientSocketFocus::RequestVodPlayControl(int iPlayCommand)
{
    if (DeferToOwner([=, this] { RequestVodPlayControl(iPlayCommand); }))
        return;
    m_vod->playControl(iPlayCommand);
}

void QClientSocketFocus::RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio)
{
    if (DeferToOwner([=, this] { RequestVodBackup(from, to, iChannelBits, bAudio); }))
        return;
    m_vod->backup(from, to, quint32(iChannelBits), bAudio);
}

const char* QClientSocketFocus::ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    return m_vod->readVideo(iReader, pFrameHeader);
}

const char* QClientSocketFocus::ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    return m_vod->readAudio(iReader, pFrameHeader);
}

bool QClientSocketFocus::IsVodHeldBack() const
{
    // m_vod is null until the constructor body creates the link; until then nothing counts as held
    // back.
    return m_vod && m_vod->heldBack();
}
