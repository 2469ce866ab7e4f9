/*
 * Runs the client side of a Pellam recorder over separate TCP connections for live video, live
 * audio, playback video, playback audio and commands. Bytes of a stream go from its socket through
 * readStream into that connection's PellamStreamReader, which calls back here for logins and
 * frames; accepted frames lie in a ring, a signal tells the windows, and they fetch them with the
 * ReadLive functions. Live and playback share the two rings, the device record and the system
 * information. A live session goes in order: connect, login record, channel selection, then audio
 * and camera movement, which use the stream id the login brought.
 */
#include "client/net/pellam/QClientSocketPellam.h"

#include "client/net/NetLog.h"
#include "client/net/TextField.h"
#include "platform/PeerInput.h"

#include <QDateTime>
#include <QTcpSocket>

#include <cstring>
#include <utility>

namespace {
constexpr std::uint8_t kLiveVideoRecord = 0x0A;
constexpr std::uint8_t kLiveAudioRecord = 0x02;
constexpr std::uint8_t kVodVideoRecord = 0x0B;
constexpr std::uint8_t kVodAudioRecord = 0x03;
// Caps the camera count of the login, which is one byte and could announce up to 255. It also
// bounds the loop that fills astCamera and the mask bits.
constexpr int kMaxCameras = 16;
constexpr int kTitleSlot = 13;
constexpr int kTitleStart = 6;
// Reported for each login alike: fillLogin takes no rights from the payload.
constexpr std::uint32_t kPellamRights = USER_PERMISSION_REMOTE_LIVE | USER_PERMISSION_REMOTE_SETUP
                                        | USER_PERMISSION_REMOTE_SEARCH | USER_PERMISSION_REMOTE_BACKUP
                                        | USER_PERMISSION_REMOTE_PTZ;
} // namespace

QClientSocketPellam::QClientSocketPellam(QObject *parent)
    : QClientSocket(parent)
    , m_videoRing(kVideoRingBytes, 4)
    , m_audioRing(kAudioRingBytes, 4)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Starts the silence measurement at construction; left at zero, the first watchdog comparison
    // would see a huge gap.
    m_lastByteMs = now();
    connect(&m_receiveCheck, &QTimer::timeout, this, &QClientSocketPellam::OnReceiveByteCheck);
    m_receiveCheck.start(kReceiveCheckMs);
    // Single shot, so a further stop request while one is pending restarts the wait and one stop
    // goes out at its end.
    m_ptzStop.setSingleShot(true);
    m_ptzStop.setInterval(kPtzStopMs);
    connect(&m_ptzStop, &QTimer::timeout, this, &QClientSocketPellam::OnRequestPTZStop);
    m_soundWait.setSingleShot(true);
    connect(&m_soundWait, &QTimer::timeout, this, &QClientSocketPellam::onSoundWait);

    for (int c = 0; c < kConnections; ++c) {
        QTcpSocket *s = new QTcpSocket(this);
        // Bounds what Qt keeps unread. Once the buffer is full, TCP holds the device back, and
        // this is what makes leaving a socket unread in readStream slow the sender instead of
        // filling memory.
        s->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
        m_sockets[c] = s;
        connect(s, &QTcpSocket::connected, this, [this, c] { onConnected(Connection(c)); });
    }
    using S = QTcpSocket;
    using P = QClientSocketPellam;
    connect(m_sockets[LiveVideo], &S::disconnected, this, &P::OnLiveVideoDisconnected);
    connect(m_sockets[LiveVideo], &S::readyRead, this, &P::OnLiveVideoReadyRead);
    connect(m_sockets[LiveVideo], &S::errorOccurred, this, &P::OnLiveVideoSocketError);
    connect(m_sockets[LiveAudio], &S::disconnected, this, &P::OnLiveAudioDisconnected);
    connect(m_sockets[LiveAudio], &S::readyRead, this, &P::OnLiveAudioReadyRead);
    connect(m_sockets[LiveAudio], &S::errorOccurred, this, &P::OnLiveAudioSocketError);
    connect(m_sockets[VodVideo], &S::disconnected, this, &P::OnVodVideoDisconnected);
    connect(m_sockets[VodVideo], &S::readyRead, this, &P::OnVodVideoReadyRead);
    connect(m_sockets[VodVideo], &S::errorOccurred, this, &P::OnVodVideoSocketError);
    connect(m_sockets[VodAudio], &S::disconnected, this, &P::OnVodAudioDisconnected);
    connect(m_sockets[VodAudio], &S::readyRead, this, &P::OnVodAudioReadyRead);
    connect(m_sockets[Command], &S::disconnected, this, &P::OnPostDisconnected);
    connect(m_sockets[Command], &S::readyRead, this, &P::OnPostReadyRead);
    connect(m_sockets[Command], &S::errorOccurred, this, &P::OnPostSocketError);

    // The live and the playback reader of one medium write to the same ring. What tells their
    // frames apart later is the dwFrameKind that the frame handlers set, and readFrame filters by
    // it.
    m_readers[LiveVideo] = std::make_unique<PellamStreamReader>(kLiveVideoRecord, &m_videoRing);
    m_readers[LiveAudio] = std::make_unique<PellamStreamReader>(kLiveAudioRecord, &m_audioRing);
    m_readers[VodVideo] = std::make_unique<PellamStreamReader>(kVodVideoRecord, &m_videoRing);
    m_readers[VodAudio] = std::make_unique<PellamStreamReader>(kVodAudioRecord, &m_audioRing);

    m_readers[LiveVideo]->setControlHandler([this](std::uint8_t id, std::uint8_t type, QByteArrayView p) {
        onLiveVideoControl(id, type, p);
    });
    m_readers[LiveVideo]->setFrameHandler([this](const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out) {
        return takeLiveVideo(m, data, out);
    });
    m_readers[LiveVideo]->setStoredHandler([this] { emit sig_LiveReceiveNotifyVideo(m_connection.deviceId); });

    m_readers[LiveAudio]->setControlHandler([this](std::uint8_t, std::uint8_t type, QByteArrayView) {
        if (type == PellamStreamReader::kRefused)
            m_liveAudioError = tr("failed login");
        else
            m_liveAudioMask = 0;
    });
    m_readers[LiveAudio]->setFrameHandler([this](const PellamMediaHeader &m, char *, STREAM_FRAME_HEADER *out) {
        return takeAudio(m, FRAME_KIND_LIVE_AUDIO, out);
    });
    m_readers[LiveAudio]->setStoredHandler([this] { emit sig_LiveReceiveNotifyAudio(m_connection.deviceId); });

    m_readers[VodVideo]->setControlHandler([this](std::uint8_t id, std::uint8_t type, QByteArrayView p) {
        onVodVideoControl(id, type, p);
    });
    m_readers[VodVideo]->setFrameHandler([this](const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out) {
        return takeVodVideo(m, data, out);
    });
    // The frame is already in the ring here; a closed gate holds back only the notification.
    m_readers[VodVideo]->setStoredHandler([this] {
        if (vodGateOpen(true))
            emit sig_VodReceiveNotifyVideo(m_connection.deviceId);
    });

    m_readers[VodAudio]->setControlHandler([this](std::uint8_t, std::uint8_t type, QByteArrayView p) {
        if (type == PellamStreamReader::kRefused && !p.isEmpty() && (p[0] == 1 || p[0] == 2)) {
            m_vodAudioError = tr("failed login");
            emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), m_vodAudioError);
        }
    });
    m_readers[VodAudio]->setFrameHandler([this](const PellamMediaHeader &m, char *, STREAM_FRAME_HEADER *out) {
        if (!takeAudio(m, m_backup ? FRAME_KIND_BACKUP_AUDIO : FRAME_KIND_PLAY_AUDIO, out))
            return false;
        // Keeps the latest second seen, so a record that arrives out of order cannot move it back:
        // after 500, a record of second 498 leaves 500.
        if (m_backupRunning)
            m_backupLastSoundSec = std::max<std::int64_t>(m_backupLastSoundSec, m.seconds);
        return true;
    });
    m_readers[VodAudio]->setStoredHandler([this] {
        if (vodGateOpen(false))
            emit sig_VodReceiveNotifyAudio(m_connection.deviceId);
    });

    // A played frame lost to a reader a lap behind is followed by the next; a backup missing one is not complete.
    const auto refused = [this] { backupFrameLost(); };
    m_readers[VodVideo]->setRefusedHandler(refused);
    m_readers[VodAudio]->setRefusedHandler(refused);

    // Queued, so that connecting and disconnecting run after the calling operation has returned.
    connect(this, &P::sig_RequestConnectLive, this, &P::OnRequestConnectLive, Qt::QueuedConnection);
    connect(this, &P::sig_RequestDisconnectLive, this, &P::OnRequestDisconnectLive, Qt::QueuedConnection);
}

// Reports the first lost frame of a running backup and stays silent for later ones: exchange sets
// the flag and returns its old value. Without a running backup the test ends before the exchange,
// so losses in ordinary playback leave the flag alone.
void QClientSocketPellam::backupFrameLost()
{
    if (!m_backupRunning || std::exchange(m_backupFrameLost, true))
        return;
    qCWarning(lcNet) << "pellam: a frame of the backup was not kept";
    emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), BackupFrameLostText());
}

QClientSocketPellam::~QClientSocketPellam()
{
    m_receiveCheck.stop();
    m_ptzStop.stop();
    m_soundWait.stop();
    // Signals are cut before the abort. Otherwise abort would emit disconnected, and the slots
    // would try to send stop commands from an object that is being destroyed. The sockets are
    // children of this object, so QObject deletes them afterwards.
    for (QTcpSocket *s : m_sockets) {
        s->disconnect(this);
        s->abort();
    }
    m_connection.Wipe();
}

int QClientSocketPellam::GetDeviceType() { return int(m_systemInfo.dwDeviceType); }
bool QClientSocketPellam::IsLiveConnected() { return isOpen(LiveVideo); }
QString QClientSocketPellam::GetLiveErrorString() { return m_sockets[LiveVideo]->errorString(); }
bool QClientSocketPellam::IsVodConnected() { return isOpen(VodVideo); }
QString QClientSocketPellam::GetVodErrorString() { return QString(); }

// Qt counts a socket as open from connectToHost on, so true does not yet mean connected or logged
// in. With a send hook no socket is used, and m_hookOpen, set on sending and cleared by
// closeQuietly, stands in for it.
bool QClientSocketPellam::isOpen(Connection c) const
{
    return m_sendHook ? m_hookOpen[c] : m_sockets[c]->isOpen();
}

PellamRequests::Target QClientSocketPellam::target() const
{
    return {m_connection.address, m_connection.port, m_connection.user, m_connection.password};
}

// The live half applies this to the video ring when it connects and when it disconnects. Playback
// stores its video there too, so its frames and readers are affected as well.
void QClientSocketPellam::ResetRing(FrameRing &ring)
{
    ring.Reset();
    for (int r = 0; r < FrameRing::kReaders; ++r)
        ring.ReleaseReader(r);
}

// ---- requests ----

void QClientSocketPellam::sendStream(Connection c, const QByteArray &request)
{
    // Must come before the new connection's first byte: a half-gathered record of the old one
    // would otherwise be continued with bytes that belong to a new reply.
    m_readers[c]->Reset();
    if (m_sendHook) {
        m_hookOpen[c] = true;
        m_sendHook(c, request);
        return;
    }
    // Each stream request starts a connection of its own; whatever the old one still carried is dropped.
    closeQuietly(c);
    // Stored after closeQuietly, which empties the pending write. connectToHost returns before the
    // connection stands, so onConnected does the writing.
    m_pendingWrites[c] = request;
    m_sockets[c]->connectToHost(m_connection.address, m_connection.port);
}

// Commands share one connection, unlike the streams, and it is opened on demand. What happens to
// the request depends on the socket's state: written at once, added to those waiting, or stored
// for a fresh connection.
void QClientSocketPellam::sendCommand(const QByteArray &request)
{
    if (m_sendHook) {
        m_hookOpen[Command] = true;
        m_sendHook(Command, request);
        return;
    }
    QTcpSocket *s = m_sockets[Command];
    switch (s->state()) {
    case QAbstractSocket::ConnectedState:
        s->write(request);
        return;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // Appended, not assigned: two commands given while the socket is still connecting are both
        // sent, in their order, by one write in onConnected. The two stop commands of
        // DisconnectToServerLive rely on this.
        m_pendingWrites[Command] += request;
        return;
    default:
        // The device closes the command connection after some replies: open it again for this command.
        closeQuietly(Command);
        m_pendingWrites[Command] = request;
        s->connectToHost(m_connection.address, m_connection.port);
    }
}

// Also drops a request that has not been written yet, so a new request has to be stored after this
// call. Callers that need the disconnect handling run it themselves, as endUnreadable does.
void QClientSocketPellam::closeQuietly(Connection c)
{
    m_pendingWrites[c].clear();
    m_hookOpen[c] = false;
    // Both tests are needed, because a socket whose peer has closed can be unconnected and still
    // open for reading.
    if (m_sockets[c]->state() != QAbstractSocket::UnconnectedState || m_sockets[c]->isOpen())
        AbortQuietly(m_sockets[c]);
}

// Writes the waiting request before the connected event goes out, so whatever a receiver of that
// event sends comes after it. Audio and command connections raise no event of their own.
void QClientSocketPellam::onConnected(Connection c)
{
    QTcpSocket *s = m_sockets[c];
    if (!m_pendingWrites[c].isEmpty()) {
        s->write(m_pendingWrites[c]);
        m_pendingWrites[c].clear();
    }
    if (c == LiveVideo)
        OnLiveVideoConnected();
    else if (c == VodVideo)
        OnVodVideoConnected();
}

// ---- live connection ----

void QClientSocketPellam::ConnectToServerLive(const DEVICEINFO *pDeviceInfo)
{
    if (!pDeviceInfo)
        return;
    // Everything the connect uses is set up before the signal at the end, because
    // OnRequestConnectLive runs later from the event loop and builds its request from these
    // members.
    m_liveChannelMask = 0;
    m_liveAudioMask = 0;
    m_connection.Wipe();
    m_connection = DeviceConnection::From(*pDeviceInfo);
    m_systemInfo = SYSTEMINFO_HEADER();
    m_dualStreamMode = DeviceDualStreamMode(*pDeviceInfo);
    // A device record without a mode is asked for with 2. RequestDeviceType goes round this and
    // sends 0.
    if (m_dualStreamMode == 0)
        m_dualStreamMode = 2;
    m_liveLoggedIn = false;
    m_readers[LiveVideo]->Reset();
    ResetRing(m_videoRing);
    m_frameIndex.fill(0);
    // With the old masks cleared, a condition that is still present on the new connection counts
    // as a change and is signalled again by raiseEvents.
    m_motion = {};
    m_sensor = {};
    m_videoLoss = {};
    emit sig_RequestConnectLive();
}

// Finds out the device type by opening an ordinary live connection. The login makes
// onLiveVideoControl select the channels, the first video record brings the type, and
// takeLiveVideo then reports it and asks for the disconnect. No frame is stored on the way.
void QClientSocketPellam::RequestDeviceType(unsigned short wDeviceID, QString strName, QString strAddress, int iPort,
                                            QString strUser, QString strPassword)
{
    m_probe = true;
    m_probeReported = false;
    m_connection.Wipe();
    // Kept within the sizes of the device record's fields, as every other connect is.
    m_connection = DeviceConnection();
    m_connection.deviceId = wDeviceID;
    m_connection.name = QString::fromUtf8(TextField::CutUtf8(strName.toUtf8(), sizeof(DEVICEINFO::szDeviceName) - 1));
    m_connection.address = QString::fromUtf8(TextField::CutUtf8(strAddress.toUtf8(), sizeof(DEVICEINFO::szAddress) - 1));
    m_connection.port = quint16(iPort);
    m_connection.user = TextField::CutUtf8(strUser.toUtf8(), sizeof(DEVICEINFO::szUser) - 1);
    m_connection.password = TextField::CutUtf8(strPassword.toUtf8(), sizeof(DEVICEINFO::szPassword) - 1);
    strPassword.fill(QChar(0));
    m_dualStreamMode = 0;
    emit sig_RequestConnectLive();
}

void QClientSocketPellam::OnRequestConnectLive()
{
    // -1 stands for no selection made yet: RequestLiveVideo then sends no channel command, and the
    // watchdog, which wants a mask above zero, stays off.
    m_liveChannelMask = -1;
    sendStream(LiveVideo, PellamRequests::LiveVideo(target(), m_dualStreamMode));
}

void QClientSocketPellam::OnLiveVideoConnected() { emit sig_LiveConnectedEvent(m_connection.deviceId); }

// Passes a pointer to the member itself. A later login, and the device type of each live video
// record, change the structure in place, so a receiver that needs a lasting state has to copy it.
void QClientSocketPellam::OnRequestLogin() { emit sig_LiveLogInInfoEvent(m_connection.deviceId, &m_systemInfo); }

// Fills the system information from a login record. Only the camera count in byte 0 and the titles
// come from the payload; the other values are fixed for this device family. Live and playback
// logins write the same structure, and a playback login leaves the audio format fields as they
// are.
void QClientSocketPellam::fillLogin(QByteArrayView payload, bool playback)
{
    SYSTEMINFO_HEADER &s = m_systemInfo;
    // The cast matters where char is signed: a byte of 0xFF would become -1 and slip under the
    // upper limit, whereas read as 255 it is cut to 16. An empty payload counts as no cameras.
    const int announced = payload.isEmpty() ? 0 : std::uint8_t(payload[0]);
    const int cameras = std::min(announced, kMaxCameras);
    s.btAudioCount = 4;
    s.btCameraCount = std::uint8_t(cameras);
    s.btSensorCount = 4;
    s.btAlarmCount = playback ? 1 : 0;
    s.dwVideoLossMask = 0;
    s.dwDeviceValue = 0;
    s.dwFirmwareVersion = 0;
    s.dwReserved224 = 0;
    s.dwUserRights = kPellamRights;
    s.btPAL = 0;
    if (!playback) {
        s.btAudioType = 4;
        s.btASampleType = 1;
        s.btAudioChannels = 1;
        s.btBitsPerSample = 16;
        s.wSamplesPerSec = 8000;
    }
    for (int i = 0; i < 4; ++i)
        s.astCamera[i].btAudio = 1;
    s.dwCameraMask = 0;
    for (int i = 0; i < cameras; ++i) {
        // Camera 2 has its title at 6 + 2 * 13 = 32. If the payload ends after 40 bytes, its slot
        // is shortened to the 8 bytes present, and camera 3, which would start at 45, gets an
        // empty title instead of a read past the end.
        const qsizetype at = kTitleStart + qsizetype(i) * kTitleSlot;
        const QByteArrayView slot = at < payload.size() ? payload.sliced(at, std::min<qsizetype>(kTitleSlot, payload.size() - at))
                                                        : QByteArrayView();
        // A title that fills its slot has no terminator; indexOf then gives -1 and the whole slot
        // is taken.
        const qsizetype end = slot.indexOf('\0');
        const QString title = QString::fromLatin1(end < 0 ? slot : slot.first(end));
        TextField::Set(s.astCamera[i].szTitle, sizeof s.astCamera[i].szTitle, title);
        s.astCamera[i].btPTZ = 1;
        // Three cameras give the mask 7. raiseEvents later uses it to ignore video loss on inputs
        // that have no camera.
        s.dwCameraMask |= 1u << i;
    }
}

void QClientSocketPellam::onLiveVideoControl(std::uint8_t id, std::uint8_t type, QByteArrayView payload)
{
    if (type == PellamStreamReader::kRefused) {
        const int reason = payload.isEmpty() ? 0 : std::uint8_t(payload[0]);
        // Other reasons, and a refusal without a payload, which reads as 0, are passed over
        // without an event.
        if (reason != 1 && reason != 2)
            return;
        m_liveError = reason == 1 ? tr("Unknown User") : tr("Password miss");
        emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), m_liveError);
        return;
    }
    fillLogin(payload, false);
    // These members have to be set before the branch below. RequestLiveVideo gives up unless the
    // login is noted, and with the mask at -1 it sends no command but only remembers the
    // selection.
    m_liveChannelMask = -1;
    m_liveAudioMask = 0;
    m_liveStreamId = id;
    m_liveLoggedIn = true;
    qCDebug(lcNet) << "pellam: live login, cameras" << m_systemInfo.btCameraCount << "stream" << m_liveStreamId;
    // For a probe this selection also sets a mask above zero, which arms the silence watchdog; a
    // recorder that logs in but sends no video does not keep the probe open for good.
    if (m_probe)
        RequestLiveVideo(0, 0xFFFF);
    else
        OnRequestLogin();
}

// Sends the stop commands first and leaves closing the streams to the queued slot. Without a
// stream id there is nothing to stop, so only the close is asked for.
void QClientSocketPellam::DisconnectToServerLive()
{
    if (m_liveStreamId != -1) {
        sendCommand(PellamRequests::StopLiveAudio(target(), m_liveStreamId));
        sendCommand(PellamRequests::StopLiveVideo(target(), m_liveStreamId));
    }
    emit sig_RequestDisconnectLive();
}

// The command connection is left open on purpose of order: the stop commands may still be waiting
// there for the connect, and closing it would drop them. The event comes last, when sockets,
// readers and ring are ready for a new connect.
void QClientSocketPellam::OnRequestDisconnectLive()
{
    closeQuietly(LiveAudio);
    closeQuietly(LiveVideo);
    m_liveLoggedIn = false;
    m_readers[LiveVideo]->Reset();
    m_readers[LiveAudio]->Reset();
    ResetRing(m_videoRing);
    emit sig_LiveDisconnectedEvent(m_connection.deviceId);
}

// Reached from the socket's signal, from the watchdog when a send hook is in use, and from
// endUnreadable, which closes the socket itself first.
void QClientSocketPellam::OnLiveVideoDisconnected()
{
    // The device closed the stream: the usual disconnect follows, stop commands included.
    m_liveLoggedIn = false;
    m_probe = false;
    DisconnectToServerLive();
}

void QClientSocketPellam::OnLiveAudioDisconnected()
{
    m_probe = false;
    m_probeReported = false;
    m_readers[LiveAudio]->Reset();
}

// Socket errors travel in the second argument of the event; refused logins and unreadable data use
// the third. A receiver has to look at both.
void QClientSocketPellam::OnLiveVideoSocketError(QAbstractSocket::SocketError)
{
    m_liveError = m_sockets[LiveVideo]->errorString();
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_liveError, QString());
}

void QClientSocketPellam::OnLiveAudioSocketError(QAbstractSocket::SocketError)
{
    m_liveAudioError = m_sockets[LiveAudio]->errorString();
}

void QClientSocketPellam::OnReceiveByteCheck()
{
    // The counter is 64 bits wide and the signal carries an int, hence the limit. The count is
    // that of all streams since the last timer tick, as the reset at the end shows.
    emit sig_ReceiveBytesPerSecondEventLive(m_connection.deviceId, int(std::min<qint64>(m_bytesThisSecond, INT_MAX)), 0);
    const qint64 t = now();
    if (t - m_lastWatchdogMs > kWatchdogPeriodMs) {
        m_lastWatchdogMs = t;
        // Silence counts only after a channel selection: -1 and 0 both fail the test, so a login
        // without a selection is not cut off for sending nothing.
        if (IsLiveConnected() && m_liveChannelMask > 0 && t - m_lastByteMs > kSilenceMs) {
            qCDebug(lcNet) << "pellam: live stream silent, disconnecting";
            // With a hook there is no real socket to emit disconnected, so the slot is called
            // directly. Otherwise disconnectFromHost leads to the same slot through the signal.
            if (m_sendHook)
                OnLiveVideoDisconnected();
            else
                m_sockets[LiveVideo]->disconnectFromHost();
        }
    }
    m_bytesThisSecond = 0;
}

// ---- reading ----

void QClientSocketPellam::OnLiveVideoReadyRead() { readStream(LiveVideo); }
void QClientSocketPellam::OnLiveAudioReadyRead() { readStream(LiveAudio); }
void QClientSocketPellam::OnVodVideoReadyRead() { readStream(VodVideo); }
void QClientSocketPellam::OnVodAudioReadyRead() { readStream(VodAudio); }

// Does for a supplied read function what readStream does for a socket, including the end of an
// overrun connection, but queues no further turn; the caller has to call again for the rest.
qint64 QClientSocketPellam::ReceiveForTest(Connection c, const PellamStreamReader::ReadFn &read, qint64 budget)
{
    m_bytesThisSecond += budget;
    m_lastByteMs = now();
    if (c == VodAudio)
        m_lastSoundByteMs = m_lastByteMs;
    const qint64 taken = m_readers[c]->Receive(read, budget);
    if (m_readers[c]->Overrun())
        endUnreadable(c);
    return taken;
}

// Takes one turn's worth of bytes from a stream and decides how the rest is fetched. Receive runs
// the login and frame handlers before it returns, so they may have reset the reader or closed the
// connection by the time the code below it runs.
void QClientSocketPellam::readStream(Connection c)
{
    // Cleared at the start so that this turn can queue the next one. If it stayed set, a stream
    // with bytes left over would stop being read until the device sent more.
    m_resumeQueued[c] = false;
    QTcpSocket *s = m_sockets[c];
    const qint64 budget = s->bytesAvailable();
    if (budget <= 0)
        return;
    m_bytesThisSecond += budget;
    m_lastByteMs = now();
    if (c == VodAudio)
        m_lastSoundByteMs = m_lastByteMs;
    const qint64 taken = m_readers[c]->Receive([s](char *dest, qint64 n) { return s->read(dest, n); }, budget);
    if (taken < 0) {
        if (c == LiveVideo || c == VodVideo) {
            qCWarning(lcNet) << "pellam: read from the recorder failed on connection" << c << s->state() << s->bytesAvailable();
            if (m_readErrorNotifier)
                m_readErrorNotifier(QStringLiteral("ReadError"), QStringLiteral("ReadError"));
        }
        return;
    }
    // Gives back what was counted in advance but not taken: of 5,000 bytes available with 3,000
    // taken, 2,000 are subtracted and counted in the turn that reads them.
    m_bytesThisSecond -= budget - taken;
    if (m_readers[c]->Overrun())
        return endUnreadable(c);
    // A record waits for the backup's reader to make room: the socket is left unread, so the device waits too,
    // and is read again shortly.
    if (c == VodVideo || c == VodAudio)
        m_vodHeld[c == VodAudio] = m_readers[c]->Held();
    if (m_readers[c]->Held()) {
        if (!m_resumeQueued[c]) {
            m_resumeQueued[c] = true;
            // A timer is needed because readyRead announces new data only. With the buffer full
            // and unread nothing new arrives, so no signal would ever restart the reading.
            QTimer::singleShot(2, this, [this, c] { readStream(c); });
        }
        return;
    }
    // One notification holds the thread for at most 100 reads; the rest is taken in a later turn.
    if (s->bytesAvailable() > 0 && !m_resumeQueued[c]) {
        m_resumeQueued[c] = true;
        // Queued rather than looped, so timers, windows and the other sockets get their turn in
        // between. As above, bytes already buffered bring no further readyRead.
        QMetaObject::invokeMethod(this, [this, c] { readStream(c); }, Qt::QueuedConnection);
    }
}

void QClientSocketPellam::drainStream(Connection c)
{
    // Each pass reads at most what the reader takes in one turn; stop when a pass takes nothing more (a reader
    // given up on, or a handler that closed the connection).
    QTcpSocket *s = m_sockets[c];
    for (qint64 left = s->bytesAvailable(); left > 0;) {
        readStream(c);
        const qint64 after = s->bytesAvailable();
        // A reader that holds a record for want of ring space ends the loop here too, since it
        // takes nothing; the retry queued by readStream carries on from there.
        if (after >= left)
            break;
        left = after;
    }
}

void QClientSocketPellam::endUnreadable(Connection c)
{
    qCWarning(lcNet) << "pellam: no record in" << PellamStreamReader::kMaxGapBytes << "bytes on connection" << c
                     << "- closing it";
    const QString text = tr("Invalid data from the device");
    // Clears the overrun state as well, so the reader can serve the next connection.
    m_readers[c]->Reset();
    switch (c) {
    case LiveVideo:
        m_liveError = text;
        // The error goes out before the disconnect event, so the windows know the reason when the
        // connection ends. Unreadable audio, below, closes only its own connection and the picture
        // goes on.
        emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), text);
        closeQuietly(LiveVideo);
        OnLiveVideoDisconnected();
        return;
    case LiveAudio:
        m_liveAudioError = text;
        closeQuietly(LiveAudio);
        OnLiveAudioDisconnected();
        return;
    case VodVideo:
        // The whole playback connection ends, as the client's own disconnect ends it.
        m_vodVideoError = text;
        emit sig_VodSocketErrorEvent(m_connection.deviceId, QString(), text);
        DisconnectToServerVod();
        return;
    case VodAudio:
        m_vodAudioError = text;
        closeQuietly(VodAudio);
        OnVodAudioDisconnected();
        return;
    default:
        return;
    }
}

// Turns the device's header into the client's frame header and, for some key frames, completes the
// data in place. The data starts with a prefix area of kPrefixBytes, and the stream follows it.
// False means the frame is dropped, and then neither the frame index nor the event masks have
// changed.
bool QClientSocketPellam::buildVideoHeader(const PellamMediaHeader &m, char *data, std::uint32_t kind,
                                           STREAM_FRAME_HEADER *out)
{
    const int t = m.frameType;
    if (t == PellamMediaHeader::AudioFrame || m.dataLength < PellamMediaHeader::kPrefixBytes)
        return false;
    const int streamLength = PellamMedia::StreamLength(data);
    // Without this test a reader of the ring would be told to read past the bytes the record
    // really brought.
    if (streamLength > m.dataLength - PellamMediaHeader::kPrefixBytes) {
        qCDebug(lcNet) << "pellam: frame longer than its record dropped";
        return false;
    }
    STREAM_FRAME_HEADER &h = *out;
    h.dwFrameKind = kind;
    h.btChannel = m.channel;
    h.dwSeconds = m.seconds;
    // 999,999 microseconds give 999. A device value beyond one second, such as 1,500,000, is held
    // at 999 and not carried into the seconds.
    h.wMilliseconds = std::uint16_t(std::min<std::uint32_t>(m.microseconds / 1000, 999));
    h.btVideoCodec = t == PellamMediaHeader::JpegPicture ? 4 : std::uint8_t(PellamMedia::VideoCodecOf(m.deviceType));
    // Counts per channel from the last key frame: key, other, other, key gives 0, 1, 2, 0. The
    // reader has already dropped records with a channel of 16 or above, so the channel can serve
    // as an index.
    std::uint16_t &index = m_frameIndex[m.channel];
    index = t == PellamMediaHeader::KeyFrame ? 0 : std::uint16_t(index + 1);
    h.wFrameIndex = index;
    int width = 0;
    int height = 0;
    PellamMedia::SizeOf(m.sizeCode(), &width, &height);
    h.wWidth = std::uint16_t(width);
    h.wHeight = std::uint16_t(height);
    h.wDataOffset = PellamMediaHeader::kPrefixBytes;
    h.dwDataSize = std::uint32_t(streamLength);
    if (t == PellamMediaHeader::KeyFrame && (h.btVideoCodec == 1 || h.btVideoCodec == 2)) {
        // The device leaves them out; a decoder starting at this frame needs them. They fit in the prefix area.
        const QByteArray sets = h.btVideoCodec == 2 ? PellamMedia::H264ParameterSets(width, height)
                                                    : PellamMedia::Mpeg4Header(width, height);
        // The sets are placed at the end of the prefix area, directly before the stream, so both
        // form one block without moving the frame. With 20 bytes of sets, a stream of 5,000 bytes
        // starts 20 bytes earlier and has a size of 5,020. The stream length was read beforehand,
        // because this overwrites part of the prefix.
        std::memcpy(data + PellamMediaHeader::kPrefixBytes - sets.size(), sets.constData(), size_t(sets.size()));
        h.wDataOffset = std::uint16_t(PellamMediaHeader::kPrefixBytes - sets.size());
        h.dwDataSize += std::uint32_t(sets.size());
    }
    h.btGopID = 0;
    h.btFlags = m_systemInfo.btPAL & 1;
    return true;
}

// Signals a mask only when it changes, not with each frame. Motion and sensor states belong to the
// record's own channel: with mask 1, motion on channel 2 gives 5 and one signal, and the next
// record with motion there gives none.
void QClientSocketPellam::raiseEvents(const PellamMediaHeader &m)
{
    const std::uint32_t bit = 1u << m.channel;
    const std::uint32_t motion = m.motion() ? m_motion.dwChannelMask | bit : m_motion.dwChannelMask & ~bit;
    if (motion != m_motion.dwChannelMask) {
        m_motion.dwChannelMask = motion;
        emit sig_LiveReceiveNotifyMotion(m_connection.deviceId, m_motion);
    }
    const std::uint32_t sensor = m.sensor() ? m_sensor.dwChannelMask | bit : m_sensor.dwChannelMask & ~bit;
    if (sensor != m_sensor.dwChannelMask) {
        m_sensor.dwChannelMask = sensor;
        emit sig_LiveReceiveNotifySensor(m_connection.deviceId, m_sensor);
    }
    // Video loss comes as a mask of all inputs in each record, so it replaces the old one whole.
    // With four cameras, 0xFFFF is cut to 0x000F.
    const std::uint32_t loss = m.videoLoss & m_systemInfo.dwCameraMask;
    if (loss != m_videoLoss.dwChannelMask) {
        m_videoLoss.dwChannelMask = loss;
        emit sig_LiveReceiveNotifyVideoloss(m_connection.deviceId, m_videoLoss);
    }
}

bool QClientSocketPellam::takeLiveVideo(const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out)
{
    // Taken from each record, even one that is dropped below, because the camera movement commands
    // are worded for this device type.
    m_systemInfo.dwDeviceType = m.deviceType;
    if (m_probe) {
        // The device type was all the probe wanted; the frame is not kept.
        if (!m_probeReported) {
            // The disconnect is queued, so more frames can arrive before it runs; the flag keeps
            // the type from being reported again.
            m_probeReported = true;
            emit sig_ReceivedDeviceType(m_connection.deviceId);
            emit sig_RequestDisconnectLive();
        }
        return false;
    }
    if (!buildVideoHeader(m, data, FRAME_KIND_LIVE_VIDEO, out))
        return false;
    raiseEvents(m);
    return true;
}

// Serves live, playback and backup sound, which differ only in the kind. Channel, time and block
// size come from the record, the sound format is fixed.
bool QClientSocketPellam::takeAudio(const PellamMediaHeader &m, std::uint32_t kind, STREAM_FRAME_HEADER *out)
{
    if (m.frameType != PellamMediaHeader::AudioFrame || m.dataLength == 0)
        return false;
    STREAM_FRAME_HEADER &h = *out;
    h.dwFrameKind = kind;
    h.btChannel = m.channel;
    h.dwSeconds = m.seconds;
    h.wMilliseconds = std::uint16_t(std::min<std::uint32_t>(m.microseconds / 1000, 999));
    h.btAudioType = 4;
    h.wDataOffset = 0;
    h.btAudioChannels = 1; // the login announces one channel per audio stream
    h.btBitsPerSample = 16;
    h.wSamplesPerSec = 8000;
    h.btASampleType = 1;
    h.wAudioBufferSize = 32000;
    h.wBlockCount = 1;
    // Uses the low 16 bits of the announced size, but no more than the data present: an announced
    // 320 with 160 bytes of data gives 160.
    h.wBlockSize = std::uint16_t(std::min<std::uint32_t>(m.frameSize & 0xFFFF, std::uint32_t(m.dataLength)));
    return true;
}

// Gives the reader its next frame of the wanted kind, or null. The header in out is also an input,
// as its codec is used when a frame has none, so a caller should pass the same structure from call
// to call. On null it is left unchanged.
const char *QClientSocketPellam::readFrame(FrameRing &ring, int iReader, STREAM_FRAME_HEADER *out, std::uint32_t kind)
{
    // Both halves share the rings; a frame of the other half (left from before a reconnect) is passed over.
    for (int skipped = 0; skipped < 64; ++skipped) {
        STREAM_FRAME_HEADER h;
        FrameRing::Entry e;
        if (!ring.Peek(iReader, &h, &e))
            return nullptr;
        // An entry said to end beyond the ring cannot be used; the reader gives up its position
        // instead of following it.
        if (e.nextPos >= ring.Size()) {
            ring.ReleaseReader(iReader);
            ring.ResetReader(iReader);
            return nullptr;
        }
        if (h.dwFrameKind != kind) {
            ring.Consume(iReader, e);
            continue;
        }
        if (kind == FRAME_KIND_LIVE_VIDEO) {
            const std::int64_t newest = ring.NewestStoredMs();
            const std::int64_t frameMs = std::int64_t(h.dwSeconds) * 1000 + h.wMilliseconds;
            // A live reader that has fallen behind abandons its position instead of showing old
            // pictures. Playback has no such limit, since its frames are old by nature.
            if (newest != 0 && newest - frameMs > kLateFrameMs) {
                ring.ReleaseReader(iReader);
                ring.ResetReader(iReader);
                return nullptr;
            }
        }
        // Has to happen before out is overwritten, since that is where the codec of the previous
        // frame is kept.
        if (!IsAudioFrameKind(kind) && h.btVideoCodec == 0)
            h.btVideoCodec = out->btVideoCodec;
        ring.Consume(iReader, e);
        *out = h;
        return e.data;
    }
    return nullptr;
}

const char *QClientSocketPellam::ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader)
{
    return pFrameHeader ? readFrame(m_videoRing, iReader, pFrameHeader, FRAME_KIND_LIVE_VIDEO) : nullptr;
}

const char *QClientSocketPellam::ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader)
{
    return pFrameHeader ? readFrame(m_audioRing, iReader, pFrameHeader, FRAME_KIND_LIVE_AUDIO) : nullptr;
}

// ---- live commands ----

void QClientSocketPellam::RequestLiveVideo(int iStreamType, int iChannelBits)
{
    // The socket already counts as open while it is connecting, so the login is tested separately.
    if (!IsLiveConnected() || !m_liveLoggedIn)
        return;
    // The stream opened at login already carries every channel: the first selection is only remembered.
    if (m_liveChannelMask != -1 && m_liveStreamId != -1)
        sendCommand(PellamRequests::LiveChannels(target(), m_liveStreamId, iChannelBits));
    m_liveChannelMask = iChannelBits;
    m_liveStreamType = iStreamType;
}

// The first call opens the audio connection with the channels in its request; later ones change
// the channels by a command on the command connection, without interrupting the sound.
void QClientSocketPellam::RequestLiveAudio(int iChannelBits)
{
    if (!IsLiveConnected())
        return;
    m_liveAudioMask = iChannelBits;
    if (isOpen(LiveAudio)) {
        if (m_liveStreamId != -1)
            sendCommand(PellamRequests::LiveAudioChannel(target(), m_liveStreamId, iChannelBits));
    } else {
        sendStream(LiveAudio, PellamRequests::LiveAudio(target(), m_dualStreamMode, iChannelBits, m_liveStreamId));
    }
}

void QClientSocketPellam::RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset)
{
    if (PellamPtz::IsStop(iCommand)) {
        // The stop is not sent now but when the timer fires, and the camera is remembered for that
        // moment. A movement of camera 3 cancels a pending stop for camera 3, while one of camera
        // 5 lets it go out.
        m_ptzStopCamera = iChannel;
        m_ptzStop.start();
        return;
    }
    // A new movement of the camera whose stop is pending must not be cut short by that stop.
    if (m_ptzStop.isActive() && iChannel == m_ptzStopCamera)
        m_ptzStop.stop();
    sendPtz(iCommand, iChannel, iSpeed, iSpeedRange, iPreset);
}

void QClientSocketPellam::OnRequestPTZStop()
{
    // Tested again here because the connection may have ended while the stop was waiting.
    if (!IsLiveConnected())
        return;
    const QByteArray text = m_ptz.Stop(m_systemInfo.dwDeviceType);
    if (!text.isEmpty())
        sendCommand(PellamRequests::Ptz(target(), m_liveStreamId, m_ptzStopCamera, text));
}

void QClientSocketPellam::sendPtz(int command, int camera, int value, int scale, int preset)
{
    if (!IsLiveConnected())
        return;
    const QByteArray text = m_ptz.Command(command, value, scale, preset, m_systemInfo.dwDeviceType);
    // An empty text means there is no wording for this command on this device type, and nothing is
    // sent.
    if (!text.isEmpty())
        sendCommand(PellamRequests::Ptz(target(), m_liveStreamId, camera, text));
}
