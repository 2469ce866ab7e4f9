/*
 * Runs a recorder client over two TCP connections, one for live pictures and one for playback and
 * backup, both feeding the same video and audio rings. Requests move to the owner's thread, by
 * DeferToOwner or a queued signal, because the sockets work there. Received bytes pass through
 * readLink to the link's receiver and end up in a ring entry or in dispatch. A separate thread in
 * run announces waiting frames, and the window then fetches them with the Read methods. Those
 * return null until a login reply has set m_loggedIn, and a zero camera count keeps run idle.
 */
#include "client/net/velmar/QClientSocketVelmar.h"

#include "client/net/NetLog.h"
#include "client/net/QSecretDefaults.h"
#include "client/net/TextField.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginDigest.h"
#include "client/net/velmar/PrtcLoginInfo.h"
#include "client/net/velmar/VelmarLoginMapper.h"
#include "platform/PeerInput.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QSignalBlocker>
#include <QTcpSocket>

namespace {
// Period of OnReceiveByteCheck. Its byte and frame totals are reported as they are, so they are
// per-second figures just as long as this stays at 1000.
constexpr int kReceiveCheckMs = 1000;
// Tested once a second against m_clock, so a silent backup is ended between 20 and about 21
// seconds after its last stored picture.
constexpr qint64 kBackupQuietMs = 20000;
// Compared with the ordered firmware number of the login reply; above it, a playback connection
// goes through a second login step, see onLoginReply.
constexpr quint32 kFirstFirmwareWithPlayLogin = 0x01000003;
}

// Both sockets are children of this object, so Qt deletes them with it. Create it on a thread that
// has an event loop: the sockets, the timer and the queued slots work there, while run has a
// thread of its own.
QClientSocketVelmar::QClientSocketVelmar(QObject* parent)
    : QClientSocket(parent)
    , m_live(*this, VelmarLink::Kind::Live)
    , m_vod(*this, VelmarLink::Kind::Vod)
    , m_videoRing(kVideoRingBytes)
    , m_audioRing(kAudioRingBytes)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_live.socket = new QTcpSocket(this);
    m_vod.socket = new QTcpSocket(this);
    // Its receiver gives up a stream that loses its framing; what the recorder sends faster than it is taken
    // waits in the kernel, not here.
    m_live.socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    m_vod.socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_live.socket, &QTcpSocket::connected, this, &QClientSocketVelmar::OnLiveConnected);
    connect(m_live.socket, &QTcpSocket::disconnected, this, &QClientSocketVelmar::OnLiveDisconnected);
    connect(m_live.socket, &QTcpSocket::readyRead, this, &QClientSocketVelmar::OnLiveReadyRead);
    connect(m_live.socket, &QTcpSocket::errorOccurred, this, &QClientSocketVelmar::OnLiveSocketError);
    connect(m_vod.socket, &QTcpSocket::connected, this, &QClientSocketVelmar::OnVodConnected);
    connect(m_vod.socket, &QTcpSocket::disconnected, this, &QClientSocketVelmar::OnVodDisconnected);
    connect(m_vod.socket, &QTcpSocket::readyRead, this, &QClientSocketVelmar::OnVodReadyRead);
    connect(m_vod.socket, &QTcpSocket::errorOccurred, this, &QClientSocketVelmar::OnVodSocketError);

    // Queued so that the slots run from the owner's event loop, even when the signal comes from a
    // reader in ReadVodVideoFrame or from inside a receiver's pass. Closing a socket or resetting
    // its receiver right there would pull it away from code still using it.
    connect(this, &QClientSocketVelmar::sig_RequestDisconnectVod, this, &QClientSocketVelmar::OnRequestDisconnectVod,
            Qt::QueuedConnection);
    connect(this, &QClientSocketVelmar::sig_RequestDisconnectLive, this,
            &QClientSocketVelmar::OnRequestDisconnectLive, Qt::QueuedConnection);
    connect(this, &QClientSocketVelmar::sig_RequestConnectLive, this, &QClientSocketVelmar::OnRequestConnectLive,
            Qt::QueuedConnection);
    connect(this, &QClientSocketVelmar::sig_RequestUpgradeData, this, &QClientSocketVelmar::OnRequestUpgradeData,
            Qt::QueuedConnection);

    connect(&m_receiveCheck, &QTimer::timeout, this, &QClientSocketVelmar::OnReceiveByteCheck);
    m_receiveCheck.start(kReceiveCheckMs);
}

void QClientSocketVelmar::StartWorker()
{
    start(QThread::InheritPriority);
}

QClientSocketVelmar::~QClientSocketVelmar()
{
    // The thread has to end first, because run uses the rings and link flags that are destroyed
    // with this object.
    StopWorker();
    // The owner is going away: nothing more is reported to it.
    for (VelmarLink* link : {&m_live, &m_vod}) {
        // With the connections removed, abort cannot call OnLiveDisconnected or OnVodDisconnected
        // during destruction.
        link->socket->disconnect(this);
        link->socket->abort();
    }
    m_connection.password.fill(QChar(0));
}

// ---- connection and login ----

bool QClientSocketVelmar::IsLiveConnected()
{
    // Atomic because run polls the flag from its own thread. It says that the TCP connection is
    // up, not that the login succeeded.
    return m_live.open.load();
}

bool QClientSocketVelmar::IsVodConnected()
{
    return m_vod.open.load();
}

QString QClientSocketVelmar::GetLiveErrorString()
{
    return m_live.errorText;
}

QString QClientSocketVelmar::GetVodErrorString()
{
    return m_vod.errorText;
}

// Both connections use this one record, so connecting either of them replaces the address,
// credentials and id for both. m_notifyId repeats the id for run, which works on another thread
// and must not read m_connection while it changes.
void QClientSocketVelmar::copyConnection(const DEVICEINFO& device)
{
    m_connection.deviceId = device.wDeviceID;
    m_notifyId = device.wDeviceID;
    m_connection.address = TextField::Get(device.szAddress, sizeof device.szAddress);
    m_connection.livePort = device.wLivePort;
    m_connection.user = TextField::Get(device.szUser, sizeof device.szUser);
    m_connection.password = TextField::Get(device.szPassword, sizeof device.szPassword);

}

// The structure is copied before deferring: the lambda carries its own DEVICEINFO and passes a
// pointer to that, so the caller's needs to be valid just during this call. The previous session's
// state is cleared here, and the socket is opened afterwards by OnRequestConnectLive.
void QClientSocketVelmar::ConnectToServerLive(const DEVICEINFO* pDeviceInfo)
{
    if (!pDeviceInfo)
        return;
    const DEVICEINFO device = *pDeviceInfo;
    if (DeferToOwner([this, device] { ConnectToServerLive(&device); }))
        return;
    copyConnection(device);
    m_live.receiver.reset();
    resetRings();
    m_frameHeaders.reset();
    // With the masks at zero, the first RequestLiveVideo with a nonzero mask differs from the
    // stored one and is sent, not taken for a repeat.
    m_liveVideoMask = 0;
    m_liveAudioMask = 0;
    m_systemInfo = SYSTEMINFO_HEADER {};
    m_cameraCount = 0;
    m_loggedIn = false;
    emit sig_RequestConnectLive();
}

void QClientSocketVelmar::DisconnectToServerLive()
{
    emit sig_RequestDisconnectLive();
}

void QClientSocketVelmar::closeQuietly(VelmarLink& link)
{
    // A connection replaced by a new request ends without news: the window asked for the new one and
    // would otherwise see its own request answered by a disconnection.
    if (link.socket->state() != QAbstractSocket::UnconnectedState) {
        // While signals are blocked the disconnected slots do not run, so the open flag is cleared
        // by hand below and the remaining cleanup is the caller's.
        const QSignalBlocker quiet(link.socket);
        link.socket->abort();
    }
    link.open = false;
}

void QClientSocketVelmar::OnRequestConnectLive()
{
    m_live.errorText.clear();
    closeQuietly(m_live);
    m_live.socket->connectToHost(m_connection.address, m_connection.livePort, QIODevice::ReadWrite);
}

void QClientSocketVelmar::OnRequestDisconnectLive()
{
    // disconnectFromHost lets data already written go out first; the session's state is cleared
    // later, in OnLiveDisconnected.
    if (m_live.socket->state() != QAbstractSocket::UnconnectedState)
        m_live.socket->disconnectFromHost();
}

void QClientSocketVelmar::OnRequestConnectVod() {}

void QClientSocketVelmar::OnRequestDisconnectVod()
{
    DisconnectToServerVod();
}

void QClientSocketVelmar::ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to,
                                             bool bBackup)
{
    if (!pDeviceInfo)
        return;
    const DEVICEINFO device = *pDeviceInfo;
    if (DeferToOwner([=, this] { ConnectToServerVod(&device, from, to, bBackup); }))
        return;
    // Clears what an earlier backup left behind, so that its rule of keeping unread frames and its
    // end request do not carry over into this session.
    m_playback.reset(from);
    m_backupEndAsked = false;
    keepBackupEntries(false, false);
    copyConnection(device);
    m_systemInfo = SYSTEMINFO_HEADER {};
    m_cameraCount = 0;
    m_loggedIn = false;
    m_frameHeaders.reset();
    closeQuietly(m_vod);
    // A frame half received on the old socket still occupies its ring. Unless it is given up,
    // m_openRing stays set and openMediaEntry refuses later frames from both connections.
    dropOpenEntry(m_vod);
    m_vod.receiver.reset();
    m_vod.errorText.clear();
    // readLink throws away incoming bytes while this is set, so a new connection has to clear it.
    m_vod.closing = false;
    m_vod.socket->connectToHost(m_connection.address, m_connection.livePort, QIODevice::ReadWrite);
}

void QClientSocketVelmar::DisconnectToServerVod()
{
    if (DeferToOwner([this] { DisconnectToServerVod(); }))
        return;
    // Closed without waiting: the disconnection arrives as an event and ends in sig_VodDisconnectedEvent.
    if (m_vod.socket->state() != QAbstractSocket::UnconnectedState) {
        // From here on readLink discards what the recorder still sends, so late frames do not
        // enter the rings emptied below.
        m_vod.closing = true;
        m_vod.socket->disconnectFromHost();
    }
    m_loggedIn = false;
    m_vod.receiver.reset();
    m_vodHeldBack = false;
    keepBackupEntries(false, false);
    resetRings();
}

// ---- device log and firmware upgrade ----

void QClientSocketVelmar::RequestLogList(TIMESTRUCT from, TIMESTRUCT to, int iLogTypeFlags, int)
{
    if (DeferToOwner([=, this] { RequestLogList(from, to, iLogTypeFlags, 0); }))
        return;
    // start returns the request for the first page; onLogPage asks for the following ones until a
    // page brings no further request.
    const QByteArray first = m_deviceLog.start(from, to, iLogTypeFlags);
    if (first.isEmpty()) {
        // A range that ends before it starts holds nothing: the viewer is told at once rather than left waiting.
        emit sig_ReceivedLogData(m_connection.deviceId, 0, nullptr, true);
        return;
    }
    send(m_live, first);
}

// The entries belong to the local page, so a slot has to copy them before it returns; with no
// entries the pointer is null. The next page is requested over the live connection if that is
// open, otherwise over the playback connection.
void QClientSocketVelmar::onLogPage(const PrtcHeader& header, QByteArrayView payload)
{
    const VelmarDeviceLog::Page page =
        m_deviceLog.onPage(header, payload, [this](int index) { return m_setup.userName(index); });
    const int count = int(page.entries.size());
    emit sig_ReceivedLogData(m_connection.deviceId, count, count ? page.entries.data() : nullptr, page.end);
    if (!page.next.isEmpty())
        send(m_live.open ? m_live : m_vod, page.next);
}

// Reads and parses the package, then sends just its info frame; the data follow in
// OnRequestUpgradeData once the recorder has accepted that. A failure is reported through
// sig_UpgradeStatus and leaves no package behind, as the old one is dropped first.
void QClientSocketVelmar::RequestUpgrade(QString strFirmwareFile)
{
    if (DeferToOwner([=, this] { RequestUpgrade(strFirmwareFile); }))
        return;
    m_firmware.reset();
    // The operator's choice, read on this connection's thread: a FIFO or a device there is refused at once,
    // never waited on.
    QFile file;
    QByteArray bytes;
    // A file that cannot be opened as a regular file counts as size 0 and takes the same path as
    // an empty one, ending in status 106.
    const qint64 size = platform::RegularFile::open(strFirmwareFile, file, platform::RegularFile::Links::Followed)
            == platform::RegularFile::Status::Ok
        ? file.size()
        : 0;
    if (size > VelmarFirmware::kMaxPackageBytes) {
        qCDebug(lcNet) << "QClientSocketVelmar: firmware file larger than any package of the family:"
                       << strFirmwareFile << size;
        return emit sig_UpgradeStatus(m_connection.deviceId, VelmarFirmware::kFileTooLarge);
    }
    // No more than the size found within the bound, should the file grow meanwhile.
    if (size > 0)
        bytes = file.read(size);
    // A short read counts as unreadable too: a file of 5000 bytes that yields 4096 is refused, not
    // parsed as a truncated package.
    if (bytes.isEmpty() || bytes.size() != size) {
        qCDebug(lcNet) << "QClientSocketVelmar: firmware file not readable:" << strFirmwareFile;
        return emit sig_UpgradeStatus(m_connection.deviceId, 106);
    }
    m_firmware = VelmarFirmware::parse(std::move(bytes), m_cameraCount.load());
    if (!m_firmware)
        return emit sig_UpgradeStatus(m_connection.deviceId, 106);
    // From now on OnReceiveByteCheck returns before its keep-alive, so no such frame gets between
    // the frames of the package.
    m_upgradeStarted = true;
    send(m_live, m_firmware->infoFrame(m_requests));
}

// The recorder answers the info frame first and the end of the transfer later, with zero at offset
// 12 meaning success. On the first answer zero starts the data and anything else gives status 104;
// on the last, zero gives 7 and anything else 100.
void QClientSocketVelmar::onUpgradeReply(const PrtcHeader& header)
{
    const unsigned short id = m_connection.deviceId;
    if (header.type() == VLM_COMM_RSP_UPGRADE_END)
        return emit sig_UpgradeStatus(id, header.u32(12) != 0 ? 100 : 7);
    if (header.u32(12) != 0)
        return emit sig_UpgradeStatus(id, 104);
    emit sig_RequestUpgradeData();
}

// Status 6 says that the frames were passed to send, not that the recorder has them; the outcome
// comes with VLM_COMM_RSP_UPGRADE_END. Without a parsed package, the upgrade end frame is sent
// alone.
void QClientSocketVelmar::OnRequestUpgradeData()
{
    emit sig_UpgradeStatus(m_connection.deviceId, 5);
    if (m_firmware) {
        for (const QByteArray& frame : m_firmware->dataFrames(m_requests))
            send(m_live, frame);
    } else {
        send(m_live, m_requests.upgradeEnd());
    }
    emit sig_UpgradeStatus(m_connection.deviceId, 6);
}

// The window is told of the connection before the login goes out. The session becomes usable
// later, when onLoginReply sets m_loggedIn.
void QClientSocketVelmar::OnLiveConnected()
{
    m_live.open = true;
    emit sig_LiveConnectedEvent(m_connection.deviceId);
    sendLogin(m_live);
}

void QClientSocketVelmar::OnVodConnected()
{
    m_vod.open = true;
    emit sig_VodConnectedEvent(m_connection.deviceId);
    sendLogin(m_vod);
}

// The password goes into the frame as a digest, not as text. Both local arrays are overwritten
// once send has handed the frame to the socket, so their memory is not released with the digest in
// it.
void QClientSocketVelmar::sendLogin(VelmarLink& link)
{
    QByteArray digest = PrtcLoginDigest::compute(QSecretDefaults().PrtcLoginConstant(), m_connection.password);
    QByteArray frame = m_requests.login(m_connection.user, digest);
    send(link, frame);
    digest.fill('\0');
    frame.fill('\0');
}

// Also reached through the abort in readLink when a stream has lost its framing, so both ways of
// losing the connection get the same cleanup. The zero camera count keeps run from announcing
// frames until the next login sets it.
void QClientSocketVelmar::OnLiveDisconnected()
{
    m_live.open = false;
    m_live.receiver.reset();
    m_loggedIn = false;
    m_cameraCount = 0;
    resetRings();
    m_live.socket->close();
    emit sig_LiveDisconnectedEvent(m_connection.deviceId);
}

void QClientSocketVelmar::OnVodDisconnected()
{
    m_vod.open = false;
    m_vod.receiver.reset();
    resetRings();
    emit sig_VodDisconnectedEvent(m_connection.deviceId);
}

// Passes on the socket's own text and leaves errorText as it was; errors found by this client go
// through reportError instead.
void QClientSocketVelmar::OnLiveSocketError(QAbstractSocket::SocketError)
{
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_live.socket->errorString(), QString());
}

void QClientSocketVelmar::OnVodSocketError(QAbstractSocket::SocketError)
{
    emit sig_VodSocketErrorEvent(m_connection.deviceId, m_vod.socket->errorString(), QString());
}

// The text is stored before the signal goes out, so that a slot calling GetLiveErrorString or
// GetVodErrorString finds it. The connection is not closed here; that is left to the caller.
void QClientSocketVelmar::reportError(VelmarLink& link, const QString& socketError, const QString& clientError)
{
    link.errorText = clientError;
    if (link.kind() == VelmarLink::Kind::Live)
        emit sig_LiveSocketErrorEvent(m_connection.deviceId, socketError, clientError);
    else
        emit sig_VodSocketErrorEvent(m_connection.deviceId, socketError, clientError);
}

void QClientSocketVelmar::linkFailed(VelmarLink& link, const QString& reason)
{
    // The stream has lost its framing; nothing after this point can be trusted. The frame being
    // received is given up and the connection is closed once the receiver has returned.
    dropOpenEntry(link);
    qCDebug(lcNet) << "QClientSocketVelmar: closing the connection of device" << m_connection.deviceId << ":" << reason;
    reportError(link, QString(), tr("Invalid data from the device"));
}

// ---- sending ----

void QClientSocketVelmar::send(VelmarLink& link, const QByteArray& frame)
{
    if (link.socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (link.socket->write(frame) == frame.size())
        m_keepAlive.sent(m_clock());
}

// Repeating the current request sends nothing. The last mask equals the video mask for a nonzero
// stream type and is zero otherwise: channels 0x5 with type 1 end in 0x5, with type 0 they end in
// 0.
void QClientSocketVelmar::RequestLiveVideo(int iStreamType, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestLiveVideo(iStreamType, iChannelBits); }))
        return;
    if (!m_live.open || (iStreamType == m_liveStreamType && quint32(iChannelBits) == m_liveVideoMask))
        return;
    m_liveStreamType = iStreamType;
    m_liveVideoMask = quint32(iChannelBits);
    send(m_live, m_requests.liveStream(m_liveVideoMask, m_liveAudioMask, iStreamType ? m_liveVideoMask : 0));
}

// One frame carries the video and audio masks together, so the current video mask is repeated; a
// zero there would change the video request as well.
void QClientSocketVelmar::RequestLiveAudio(int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestLiveAudio(iChannelBits); }))
        return;
    m_liveAudioMask = quint32(iChannelBits);
    send(m_live, m_requests.liveStream(m_liveVideoMask, m_liveAudioMask, m_liveStreamType ? m_liveVideoMask : 0));
}

void QClientSocketVelmar::RequestAlarmOut(unsigned char iAlarm, bool bOn)
{
    if (DeferToOwner([=, this] { RequestAlarmOut(iAlarm, bOn); }))
        return;
    send(m_live, m_requests.alarmOut(iAlarm, bOn));
}

void QClientSocketVelmar::RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset)
{
    if (DeferToOwner([=, this] { RequestPTZControl(iCommand, iChannel, iSpeed, iSpeedRange, iPreset); }))
        return;
    // When map returns no command, the request is dropped without an error.
    if (const auto command = m_ptz.map(iCommand, iChannel, iSpeed, iSpeedRange, iPreset))
        send(m_live, m_requests.ptz(*command));
}

void QClientSocketVelmar::RequestSetupInfo()
{
    if (DeferToOwner([this] { RequestSetupInfo(); }))
        return;
    send(m_live, m_requests.setupInfo());
}

void QClientSocketVelmar::RequestLiveTwoWayAudioConnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioConnect(); }))
        return;
    // Whether the recorder agreed is reported by onTalkReply when its answer arrives.
    send(m_live, m_requests.audioOpen());
}

// iLength counts bytes, not samples: 160 samples of 16 bits need 320. The block is copied before
// deferring, because the caller may reuse its buffer as soon as this returns.
void QClientSocketVelmar::SendLiveTwoWayAudioSendData(const short* pData, int iLength)
{
    if (!pData || iLength <= 0)
        return;
    const QByteArray block(reinterpret_cast<const char*>(pData), iLength);
    if (DeferToOwner([this, block] { SendLiveTwoWayAudioSendData(reinterpret_cast<const short*>(block.constData()),
                                                                 int(block.size())); }))
        return;
    send(m_live, m_requests.audioData(block));
}

void QClientSocketVelmar::RequestLiveTwoWayAudioDisconnect()
{
    if (DeferToOwner([this] { RequestLiveTwoWayAudioDisconnect(); }))
        return;
    send(m_live, m_requests.audioClose());
    // The window is told at once, without waiting for an answer to the close request, and even if
    // the connection is already gone.
    emit sig_LiveTwoWayAudioDisconnectedEvent(m_connection.deviceId);
}

// ---- receiving ----

void QClientSocketVelmar::OnLiveReadyRead()
{
    readLink(m_live);
}

void QClientSocketVelmar::OnVodReadyRead()
{
    readLink(m_vod);
}

// One pass over the bytes the socket held when it began. It feeds them to the receiver and
// arranges another pass if a frame is held back or bytes remain. repassQueued is cleared first so
// that this pass can queue the next one.
void QClientSocketVelmar::readLink(VelmarLink& link)
{
    link.repassQueued = false;
    QTcpSocket* socket = link.socket;
    if (link.closing) {
        socket->skip(socket->bytesAvailable());
        return;
    }
    const qint64 budget = socket->bytesAvailable();
    if (budget <= 0 || link.receiver.failed())
        return;
    const auto result = link.receiver.receive([socket](char* dest, qint64 n) { return socket->read(dest, n); },
                                              budget);
    m_bytesReceived += result.consumed; // a pass may stop early: what it leaves is counted by the next one
    if (result.failed) {
        // abort discards the unread bytes and leads to the disconnected slot, which resets the
        // failed receiver and the rings.
        socket->abort();
        return;
    }
    // A frame waits for room in its ring: the socket is left unread, so the recorder waits too, and is read
    // again shortly, the reader on its own thread making the room meanwhile.
    if (link.kind() == VelmarLink::Kind::Vod)
        m_vodHeldBack = link.receiver.held();
    if (link.receiver.held()) {
        if (!link.repassQueued) {
            link.repassQueued = true;
            // link refers to m_live or m_vod, members of this object, and the timer has this
            // object as its context, so the call is dropped if the object goes first.
            QTimer::singleShot(2, this, [this, &link] { readLink(link); });
        }
        return;
    }
    // More bytes than one pass may take: come back for them even if no more data arrives, so
    // the last frames of a burst are not left waiting in the socket.
    if (socket->bytesAvailable() > 0 && !link.repassQueued) {
        link.repassQueued = true;
        QTimer::singleShot(0, this, [this, &link] { readLink(link); });
    }
}

// While this is on, entries the window has not read keep their place, and holdMediaEntry makes the
// recorder wait for room. A backup needs that to be complete; live and played pictures may lose
// old frames to keep up.
void QClientSocketVelmar::keepBackupEntries(bool video, bool audio)
{
    m_videoRing.KeepUnread(FrameRing::kWindowReader, video);
    m_audioRing.KeepUnread(FrameRing::kWindowReader, audio);
}

// Returning true leaves the frame waiting until its ring has room. Live and played frames do not
// wait, as that would delay the picture. An invalid channel or an entry already open gives false
// too: openMediaEntry drops such a frame, so waiting for room would gain nothing.
bool QClientSocketVelmar::holdMediaEntry(VelmarLink& link, const PrtcHeader& header)
{
    if (link.kind() != VelmarLink::Kind::Vod || m_playback.mode() != VelmarPlayback::Backup || m_openRing
        || !VelmarFrameHeaders::channelValid(header))
        return false;
    const bool video = header.type() == VLM_COMM_RSP_LIVE_VIDEO || header.type() == VLM_COMM_RSP_PLAY_VIDEO;
    const FrameRing& ring = video ? m_videoRing : m_audioRing;
    return ring.KeepsUnread(FrameRing::kWindowReader) && !ring.RoomFor(int(header.payloadLength()));
}

// Called after a read, which may happen on the reader's thread, so the report goes through
// DeferToOwner and is made directly if that did not take it. The exchange stands last in the
// condition: it sets m_backupFrameLost just when a skip was found, and lets one report through per
// backup, counted together with openMediaEntry.
void QClientSocketVelmar::checkBackupSkips(int iReader)
{
    if (iReader != FrameRing::kWindowReader || m_playback.mode() != VelmarPlayback::Backup
        || !(m_videoRing.ReaderSkipped(iReader) || m_audioRing.ReaderSkipped(iReader)) || m_backupFrameLost.exchange(true))
        return;
    qCWarning(lcNet) << "QClientSocketVelmar: the ring moved the backup's reader past frames";
    const auto tell = [this] { reportError(m_vod, QString(), BackupFrameLostText()); };
    if (!DeferToOwner(tell))
        tell();
}

// Returns the place where the payload is to be written, or null to have the frame skipped. On
// success m_openRing and m_openLink name the entry until commitMediaEntry, dropOpenEntry or
// resetRings clears them.
char* QClientSocketVelmar::openMediaEntry(VelmarLink& link, const PrtcHeader& header)
{
    if (!VelmarFrameHeaders::channelValid(header))
        return nullptr;
    // Both connections share the rings; while one of them is receiving a frame into a ring, a frame
    // arriving on the other is dropped rather than opened over it.
    if (m_openRing)
        return nullptr;
    const bool video = header.type() == VLM_COMM_RSP_LIVE_VIDEO || header.type() == VLM_COMM_RSP_PLAY_VIDEO;
    FrameRing& ring = video ? m_videoRing : m_audioRing;
    if (!ring.OpenEntry(int(header.payloadLength()))) {
        // Larger than the ring, or its place still in use: the frame is skipped whole. Live and played pictures
        // go on with the next frames; a backup missing one is not complete.
        if (link.kind() == VelmarLink::Kind::Vod && m_playback.mode() == VelmarPlayback::Backup
            && !m_backupFrameLost.exchange(true)) {
            qCWarning(lcNet) << "QClientSocketVelmar: the ring refused a frame of the backup";
            reportError(link, QString(), BackupFrameLostText());
        }
        return nullptr;
    }
    m_openRing = &ring;
    m_openLink = &link;
    return ring.WriteCursor();
}

// Completes the entry that openMediaEntry opened. It does nothing if that was refused, if
// resetRings has taken the entry away meanwhile, or if the entry belongs to the other connection.
void QClientSocketVelmar::commitMediaEntry(VelmarLink& link, const PrtcHeader& header)
{
    FrameRing* ring = m_openRing;
    if (!ring || m_openLink != &link)
        return;
    m_openRing = nullptr;
    m_openLink = nullptr;
    ring->Advance(int(header.bodyLength()));
    const bool live = link.kind() == VelmarLink::Kind::Live;
    if (ring == &m_audioRing) {
        const bool stored =
            ring->CommitEntry(VelmarFrameHeaders::audio(header, live ? FRAME_KIND_LIVE_AUDIO : FRAME_KIND_PLAY_AUDIO));
        // Backup sound is announced here, as backup pictures are below; live and played sound is
        // left to notify.
        if (stored && !live && m_playback.mode() == VelmarPlayback::Backup)
            emit sig_VodReceiveNotifyAudio(m_connection.deviceId);
        return;
    }
    const bool backup = !live && m_playback.mode() == VelmarPlayback::Backup;
    // The kind steers the reader: ReadVodVideoFrame puts FRAME_KIND_PLAY_VIDEO through the step
    // gate, while backup pictures carry their own kind and pass without it.
    const std::uint32_t kind = live ? FRAME_KIND_LIVE_VIDEO : (backup ? FRAME_KIND_BACKUP_VIDEO : FRAME_KIND_PLAY_VIDEO);
    STREAM_FRAME_HEADER frame = m_frameHeaders.video(header, kind, m_systemInfo.btPAL != 0);
    if (!live) {
        // The window shows the transport state the picture was played in.
        frame.btPlayMode = quint8(m_playback.mode());
        frame.btPlaySpeed = VelmarPlayback::speedCode(m_playback.speed());
    }
    const bool stored = ring->CommitEntry(frame);
    if (stored && live)
        ++m_framesStored;
    if (stored && !live) {
        m_playback.pictureStored(header.sequence());
        // A backup takes frames as fast as they come: the window is told here, not by the pacing thread.
        if (backup) {
            // Restarts the silence that OnReceiveByteCheck measures. Stored pictures count for it,
            // sound does not.
            m_backupHeardAt = m_clock();
            emit sig_VodReceiveNotifyVideo(m_connection.deviceId);
        }
    }
}

// Sends a received frame to its handler by type. Types not listed are ignored, so an unknown one
// does not end the connection.
void QClientSocketVelmar::dispatch(VelmarLink& link, const PrtcHeader& header, QByteArrayView payload)
{
    switch (header.type()) {
    case VLM_COMM_RSP_LOGIN:
        return onLoginReply(link, header, payload);
    case VLM_COMM_RSP_STATUS:
        return onStatus(header);
    case VLM_COMM_RSP_DVR_STATUS:
        // The log line reads 8 bytes from offset 16, up to 24, so a shorter payload must not reach
        // it.
        if (payload.size() >= 24)
            qCDebug(lcNet) << "QClientSocketVelmar: record state" << quint8(payload[0]) << "disk usage"
                           << quint8(payload[1]) << "disk states" << payload.sliced(8, 8).toByteArray().toHex()
                           << "temperatures" << payload.sliced(16, 8).toByteArray().toHex();
        return;
    case VLM_COMM_RSP_SETUP_INFO:
        return m_setup.store(payload);
    case VLM_COMM_RSP_AUDIO_OPEN:
        return onTalkReply(header);
    case VLM_COMM_RSP_PLAY_INFO:
    case VLM_COMM_RSP_MONTH_OF_DAY:
    case VLM_COMM_RSP_DAY_OF_HOURS:
        return onPlayReply(header, payload);
    case VLM_COMM_RSP_LOG_LIST:
        return onLogPage(header, payload);
    case VLM_COMM_RSP_UPGRADE_INFO:
    case VLM_COMM_RSP_UPGRADE_END:
        return onUpgradeReply(header);
    case VLM_COMM_RSP_PLAY_LOGIN:
        // Second step of a playback login, requested by onLoginReply on newer firmware. There
        // m_loggedIn stays false until this answer brings a zero.
        if (header.u32(12) != 0)
            return reportError(link, QString(), tr("Client limit"));
        m_loggedIn = true;
        return emit sig_VodLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
    default:
        return;
    }
}

// A refused login is reported and the connection stays open. An accepted one fills m_systemInfo
// before m_cameraCount, since a nonzero count lets run start announcing frames. A live connection
// is then ready at once, as is playback on older firmware; on newer firmware playback sends one
// more request and waits for its answer.
void QClientSocketVelmar::onLoginReply(VelmarLink& link, const PrtcHeader& header, QByteArrayView payload)
{
    const PrtcLoginInfo info = PrtcLoginInfo::parse(header, payload);
    switch (info.result) {
    case PrtcLoginInfo::Accepted:
        break;
    case PrtcLoginInfo::ClientLimit:
        return reportError(link, QString(), tr("Client limit"));
    case PrtcLoginInfo::UnknownUser:
        return reportError(link, QString(), tr("Unknown User"));
    case PrtcLoginInfo::WrongPassword:
        return reportError(link, QString(), tr("Password miss"));
    default:
        return reportError(link, QString(), tr("Unknown error"));
    }
    VelmarLoginMapper::fill(info, &m_systemInfo);
    m_cameraCount = m_systemInfo.btCameraCount;
    if (link.kind() == VelmarLink::Kind::Live) {
        m_loggedIn = true;
        emit sig_LiveLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
    } else if (info.firmwareOrdered() > kFirstFirmwareWithPlayLogin) {
        send(link, m_requests.playLogin());
    } else {
        m_loggedIn = true;
        emit sig_VodLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
    }
}

// Recorded dates come in steps: the play info reply may call for further requests, and the month
// replies go to onMonth, which returns true when the window is to be told. A day map that
// m_playback rejects is logged and dropped, and the window hears nothing of it.
void QClientSocketVelmar::onPlayReply(const PrtcHeader& header, QByteArrayView payload)
{
    const unsigned short id = m_connection.deviceId;
    switch (header.type()) {
    case VLM_COMM_RSP_PLAY_INFO: {
        const VelmarPlayback::DatesAnswer answer = m_playback.onPlayInfo(header.u32(12), header.u32(16));
        sendVod(answer.requests);
        if (answer.notifyNow)
            emit sig_VodReceiveNotifyRecDates(id);
        return;
    }
    case VLM_COMM_RSP_MONTH_OF_DAY:
        if (m_playback.onMonth(header))
            emit sig_VodReceiveNotifyRecDates(id);
        return;
    case VLM_COMM_RSP_DAY_OF_HOURS:
        if (m_playback.onDayMap(header, payload, m_cameraCount.load()))
            emit sig_VodReceiveNotifyRecHours(id, header.u16(12), header.u8(14), header.u8(15));
        else
            qCDebug(lcNet) << "QClientSocketVelmar: day map of" << payload.size() << "bytes dropped";
        return;
    default:
        return;
    }
}

void QClientSocketVelmar::sendVod(const QList<QByteArray>& frames)
{
    for (const QByteArray& frame : frames)
        send(m_vod, frame);
}

// ---- playback requests ----

const TIMESTRUCT_LIST* QClientSocketVelmar::GetVodRecDates()
{
    // The list belongs to m_playback, so the caller must not delete it.
    // sig_VodReceiveNotifyRecDates tells when it is worth reading.
    return &m_playback.dates();
}

const RECORD_TABLE* QClientSocketVelmar::GetVodRecHours(TIMESTRUCT)
{
    return &m_playback.table();
}

void QClientSocketVelmar::RequestVodChannel(bool bFlag, int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestVodChannel(bFlag, iChannelBits); }))
        return;
    send(m_vod, m_playback.channels(quint32(iChannelBits)));
}

void QClientSocketVelmar::RequestVodAudio(int iChannelBits)
{
    if (DeferToOwner([=, this] { RequestVodAudio(iChannelBits); }))
        return;
    send(m_vod, m_playback.audio(quint32(iChannelBits)));
}

void QClientSocketVelmar::RequestVodRecDates()
{
    if (DeferToOwner([this] { RequestVodRecDates(); }))
        return;
    send(m_vod, m_requests.playInfo());
}

void QClientSocketVelmar::RequestVodRecHours(TIMESTRUCT day)
{
    if (DeferToOwner([=, this] { RequestVodRecHours(day); }))
        return;
    send(m_vod, m_playback.dayRequest(day));
}

void QClientSocketVelmar::RequestVodPlayTime(TIMESTRUCT time)
{
    if (DeferToOwner([=, this] { RequestVodPlayTime(time); }))
        return;
    // Forgets which pictures were shown, so that those from the new time are not judged against
    // the old position.
    m_shown.reset();
    sendVod(m_playback.playTime(time));
}

// The gate learns the direction before the command is sent, so that pictures arriving in answer
// are judged by it: 1 for the two forward commands, -1 for the two backward ones, and stop for the
// others.
void QClientSocketVelmar::RequestVodPlayControl(int iPlayCommand)
{
    if (DeferToOwner([=, this] { RequestVodPlayControl(iPlayCommand); }))
        return;
    if (iPlayCommand == VelmarPlayback::Forward || iPlayCommand == VelmarPlayback::FastForward)
        m_shown.playOn(1);
    else if (iPlayCommand == VelmarPlayback::Backward || iPlayCommand == VelmarPlayback::FastBackward)
        m_shown.playOn(-1);
    else
        m_shown.stop();
    sendVod(m_playback.playControl(iPlayCommand));
}

// Flags and rings are prepared before the requests go out, so the first frames already find unread
// entries kept. Sound is kept just when bAudio is set, as sound nobody reads would fill its ring
// and hold up the connection. Without a fresh m_backupHeardAt, an old time could end the backup at
// the next check.
void QClientSocketVelmar::RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio)
{
    if (DeferToOwner([=, this] { RequestVodBackup(from, to, iChannelBits, bAudio); }))
        return;
    m_backupEndAsked = false;
    m_backupFrameLost = false;
    m_backupHeardAt = m_clock();
    keepBackupEntries(true, bAudio);
    m_shown.reset();
    sendVod(m_playback.backup(from, to, quint32(iChannelBits), bAudio));
}

// Null has several causes: no login, no frame in the ring, a picture past the backup's end, or one
// the gate skips. It does not prove that the ring is empty.
const char* QClientSocketVelmar::ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    const char* data = m_videoRing.ReadFrame(iReader, pFrameHeader);
    checkBackupSkips(iReader);
    if (data && m_playback.pastBackupEnd(pFrameHeader->dwSeconds)) {
        // The window's reader ends the backup; a spare reader ahead of it only reads.
        if (iReader == FrameRing::kWindowReader && !m_backupEndAsked.exchange(true))
            emit sig_RequestDisconnectVod();
        return nullptr;
    }
    if (data && pFrameHeader->dwFrameKind == FRAME_KIND_PLAY_VIDEO) {
        // Widened before multiplying: 1700000000 seconds and 250 milliseconds give 1700000000250,
        // far more than 32 bits hold.
        const qint64 ms = qint64(pFrameHeader->dwSeconds) * 1000 + pFrameHeader->wMilliseconds;
        if (m_shown.verdict(pFrameHeader->btChannel, ms) == PlaybackStepGate::Verdict::Skip)
            return nullptr;
        // A spare reader does not record the picture as shown; otherwise the window's reader,
        // coming to the same picture later, could have it skipped.
        if (iReader == FrameRing::kWindowReader)
            m_shown.shown(pFrameHeader->btChannel, ms);
    }
    return data;
}

const char* QClientSocketVelmar::ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    const char* data = m_audioRing.ReadFrame(iReader, pFrameHeader);
    checkBackupSkips(iReader);
    return data;
}

void QClientSocketVelmar::onStatus(const PrtcHeader& header)
{
    // update flags which of the four states changed, so the window hears of a change and not of
    // each status frame.
    const auto changes = m_status.update(header.u32(12), header.u32(16), header.u32(20), header.u32(24));
    const unsigned short id = m_connection.deviceId;
    if (changes.motion)
        emit sig_LiveReceiveNotifyMotion(id, m_status.motion());
    if (changes.sensor)
        emit sig_LiveReceiveNotifySensor(id, m_status.sensor());
    if (changes.alarm)
        emit sig_LiveReceiveNotifyAlarm(id, m_status.alarm());
    if (changes.videoLoss)
        emit sig_LiveReceiveNotifyVideoloss(id, m_status.videoLoss());
}

void QClientSocketVelmar::onTalkReply(const PrtcHeader& header)
{
    if (header.u32(12) == 0)
        return emit sig_LiveTwoWayAudioConnectedEvent(m_connection.deviceId);
    m_live.errorText = tr("The two-way audio is not available.");
    emit sig_LiveTwoWayAudioErrorEvent(m_connection.deviceId, QString(), m_live.errorText);
}

// Does nothing unless this link owns the open entry, so a failure on one connection leaves a frame
// arriving on the other alone.
void QClientSocketVelmar::dropOpenEntry(VelmarLink& link)
{
    if (m_openLink != &link)
        return;
    m_openRing->AbortEntry();
    m_openRing = nullptr;
    m_openLink = nullptr;
}

// Empties the rings for live and playback alike, since both use them. The receiver is told to skip
// the rest of its frame while m_openLink still names it; commitMediaEntry then finds no open entry
// and returns.
void QClientSocketVelmar::resetRings()
{
    // A frame still arriving on either connection must not go on writing into the emptied ring.
    if (m_openLink)
        m_openLink->receiver.skipCurrentFrame();
    m_openRing = nullptr;
    m_openLink = nullptr;
    m_videoRing.Reset();
    m_audioRing.Reset();
}

// ---- once a second: throughput and keep-alive ----

void QClientSocketVelmar::OnReceiveByteCheck()
{
    // The total has 64 bits and the signal carries an int, so it is capped at INT_MAX before the
    // cast.
    emit sig_ReceiveBytesPerSecondEventLive(m_connection.deviceId, int(std::min<qint64>(m_bytesReceived, INT_MAX)),
                                            m_framesStored);
    m_bytesReceived = 0;
    m_framesStored = 0;

    // Before a login and once an upgrade has started, the timer reports throughput and does
    // nothing more.
    if (!m_loggedIn || m_upgradeStarted)
        return;
    // The recorder says nothing when a backup's range holds no (more) recordings: a backup that has heard no
    // picture for a long while is over, and the owner learns it from the disconnect like any other end.
    if (m_vod.open && m_playback.mode() == VelmarPlayback::Backup && !m_backupEndAsked.load()
        && m_clock() - m_backupHeardAt > kBackupQuietMs) {
        // Set before the signal, which is queued: until the slot has run, the flag keeps the next
        // tick and ReadVodVideoFrame from asking again.
        m_backupEndAsked = true;
        emit sig_RequestDisconnectVod();
    }
    // With both connections open, the keep-alive goes over the live one; frames sent on either
    // count as activity.
    VelmarLink& link = m_live.open ? m_live : m_vod;
    if (link.open && m_keepAlive.due(m_clock()))
        send(link, m_requests.keepAlive());
}

// ---- frames to the window ----

const char* QClientSocketVelmar::ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    // Waiting sound goes first, so audio is never starved by video.
    if (m_liveAudioMask.load() != 0 && m_audioRing.GetPendingBytes(0) > 0)
        return nullptr;
    return m_videoRing.ReadCurrentFrame(iReader, pFrameHeader);
}

const char* QClientSocketVelmar::ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader)
{
    if (!m_loggedIn || !pFrameHeader)
        return nullptr;
    return m_audioRing.ReadFrame(iReader, pFrameHeader);
}

// Emits at most allowance notices for sound and as many for pictures, stopping once reader 0 has
// nothing pending. Notices are not a count of frames: with an allowance of 4 and one unread
// picture, up to 4 go out until the window has read it. Pictures alone are charged to the budget.
// The pause at the end keeps the thread from spinning.
void QClientSocketVelmar::notify(bool vod, qint64 nowMs)
{
    const int allowance = m_notifyBudget.allowance(nowMs, m_cameraCount.load());
    const unsigned short id = m_notifyId.load();
    bool video = false;
    for (int k = allowance; k > 0 && m_audioRing.GetPendingBytes(0) > 0; --k)
        vod ? emit sig_VodReceiveNotifyAudio(id) : emit sig_LiveReceiveNotifyAudio(id);
    int sent = 0;
    for (; sent < allowance && m_videoRing.GetPendingBytes(0) > 0; ++sent) {
        vod ? emit sig_VodReceiveNotifyVideo(id) : emit sig_LiveReceiveNotifyVideo(id);
        video = true;
    }
    m_notifyBudget.spent(sent);
    QThread::msleep(video ? 1 : 2);
}

// Polls instead of waiting for events: every 30 ms while no connection is open or no login has
// given a camera count, and every 2 ms in playback modes 0 and 16, in which it announces nothing.
// An open playback connection takes precedence over live. Interruption is tested once per round,
// so a longer pause would also delay the thread's end.
void QClientSocketVelmar::run()
{
    while (!isInterruptionRequested()) {
        const bool vod = m_vod.open.load();
        if (!vod && !m_live.open.load()) {
            QThread::msleep(30);
            continue;
        }
        if (m_cameraCount.load() == 0) {
            QThread::msleep(30);
            continue;
        }
        const int mode = m_playback.mode();
        if (vod && (mode == 16 || mode == 0)) {
            QThread::msleep(2);
            continue;
        }
        notify(vod, QDateTime::currentMSecsSinceEpoch());
    }
}
