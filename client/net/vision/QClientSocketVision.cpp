/*
 * Runs the live connection of a Vision camera. Once the socket connects it sends the login, and an
 * accepted login leads to a device information request, whose reply announces the camera, starts
 * the rate timer and opens the event connection. Incoming bytes go through the receiver, which
 * hands replies to onReply and announces frames stored in the ring; windows then fetch these with
 * ReadLiveVideoFrame. Our own disconnect, a disconnect by the camera and invalid data all end in
 * DisconnectToServerLive, which reports the end of a session once.
 */
#include "client/net/vision/QClientSocketVision.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"
#include "client/net/vision/VisionMediaHeader.h"

#include <QDateTime>
#include <climits>
#include <QTcpSocket>

using namespace VisionPacket;

namespace {
// The range includes both ends and relies on the reply commands being numbered without foreign
// ones between them.
bool IsLiveReply(std::uint32_t command)
{
    return command >= STREAM_RSP_RESULT && command <= STREAM_RSP_DATA;
}
} // namespace

// The receiver is given the address of the ring, so m_ring must stay declared before m_receiver.
QClientSocketVision::QClientSocketVision(QObject *parent)
    : QClientSocket(parent)
    , m_socket(new QTcpSocket(this))
    , m_ring(kVideoRingBytes, 0)
    , m_receiver(IsLiveReply, &m_ring)
{
    // With a bounded read buffer Qt stops reading from the network when it is full, so a fast
    // sender is slowed down by TCP instead of filling memory.
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &QClientSocketVision::OnLiveConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &QClientSocketVision::OnLiveDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &QClientSocketVision::OnLiveReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &QClientSocketVision::OnLiveSocketError);
    connect(&m_receiveCheck, &QTimer::timeout, this, &QClientSocketVision::OnReceiveByteCheck);
    m_receiver.setPacketHandler([this](std::uint32_t command, QByteArrayView payload) { onReply(command, payload); });
    // Counts the frame before announcing it. A directly connected window runs inside this call,
    // while the receiver is still at work.
    m_receiver.setFrameHandler([this] {
        ++m_framesThisSecond;
        emit sig_LiveReceiveNotifyVideo(m_connection.deviceId);
    });
}

// The event client goes first, while this object is still whole, and the socket is disconnected
// from our slots before abort, which could otherwise call OnLiveDisconnected and emit from a dying
// object.
QClientSocketVision::~QClientSocketVision()
{
    m_receiveCheck.stop();
    m_event.reset();
    // The owner is going away: nothing more is reported to it.
    m_socket->disconnect(this);
    m_socket->abort();
    m_connection.Wipe();
}

int QClientSocketVision::GetDeviceType() { return 0; }
bool QClientSocketVision::IsLiveConnected() { return m_socket->isOpen(); }
QString QClientSocketVision::GetLiveErrorString() { return m_socket->errorString(); }
const char *QClientSocketVision::ReadLiveAudioFrame(int, STREAM_FRAME_HEADER *) { return nullptr; }
bool QClientSocketVision::IsVodConnected() { return false; }
QString QClientSocketVision::GetVodErrorString() { return QString(); }

void QClientSocketVision::ConnectToServerLive(const DEVICEINFO *pDeviceInfo)
{
    if (!pDeviceInfo)
        return;
    // A new connection has no stream running. Without this reset, RequestLiveVideo would take the
    // same selection as before for a repeat and send no start request.
    m_channelBits = 0;
    m_connection.Wipe();
    m_connection = DeviceConnection::From(*pDeviceInfo);
    m_eventPort = pDeviceInfo->wEventPort;
    m_systemInfo = SYSTEMINFO_HEADER();
    // A connect request on a socket that is still connected is ignored by the socket itself.
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}

// Without a hook, a request made while the socket is not connected is dropped, not queued for
// later.
void QClientSocketVision::send(const QByteArray &request)
{
    if (m_sendHook) {
        m_sendHook(request);
        return;
    }
    // The socket buffers what the camera has not taken yet and reports a failed write as a socket error.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(request);
}

void QClientSocketVision::OnLiveConnected()
{
    // Set before the signal, so that a slot which disconnects at once still gets its disconnect
    // reported.
    m_sessionOpen = true;
    emit sig_LiveConnectedEvent(m_connection.deviceId);
    send(AuthRequest(m_connection.user, m_connection.password));
}

void QClientSocketVision::onReply(std::uint32_t command, QByteArrayView payload)
{
    switch (command) {
    case STREAM_RSP_AUTH:
        // The login is accepted when the first four bytes are a zero result code; a reply too
        // short to hold one counts as refused.
        if (payload.size() >= 4 && WireReader(payload.data(), Endian::Little).u32(0) == 0) {
            send(Request(STREAM_REQ_GETDEVICE_INFO));
        } else {
            // Other families report a refused login; the connection stays open as theirs do.
            emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), tr("failed login"));
        }
        break;
    case STREAM_RSP_GETDEVICE_INFO:
        onDeviceInfo(payload);
        break;
    default:
        break;
    }
}

void QClientSocketVision::onDeviceInfo(QByteArrayView payload)
{
    // The furthest field read is the byte at offset 64, so 65 bytes is the least that can be
    // decoded.
    if (payload.size() < 65) {
        qCDebug(lcNet) << "vision: short device information dropped";
        return;
    }
    const WireReader r(payload.data(), Endian::Little);
    m_systemInfo.btCameraCount = 1;
    m_systemInfo.btAudioCount = r.u8(64);
    m_systemInfo.btSensorCount = std::uint8_t(r.u32(56));
    m_systemInfo.btAlarmCount = std::uint8_t(r.u32(60));
    m_systemInfo.btPAL = 0;
    m_systemInfo.dwCameraMask = 1;
    m_receiveCheck.start(kReceiveCheckMs);
    emit sig_LiveLogInInfoEvent(m_connection.deviceId, &m_systemInfo);
    qCDebug(lcNet) << "COMMAND_MODEL_INFO"
                   << "IsPal" << m_systemInfo.btPAL << "CameraMask" << m_systemInfo.dwCameraMask << "CameraCount"
                   << m_systemInfo.btCameraCount << "AudioCount" << m_systemInfo.btAudioCount << "SensorCount"
                   << m_systemInfo.btSensorCount << "AlarmCount" << m_systemInfo.btAlarmCount;
    m_systemInfo.btAudioType = 0;
    m_systemInfo.btASampleType = 1;
    m_systemInfo.btAudioChannels = 1;
    m_systemInfo.btBitsPerSample = 16;
    m_systemInfo.wSamplesPerSec = 8000;

    // A repeated device information reply replaces the event client; the old one closes its socket
    // in its destructor without emitting a signal.
    m_event = std::make_unique<QClientSocketVisionEvent>();
    connect(m_event.get(), &QClientSocketVisionEvent::sig_EventMotionStatusEvent, this,
            &QClientSocketVision::OnEventMotionStatusEvent);
    connect(m_event.get(), &QClientSocketVisionEvent::sig_EventSensorStatusEvent, this,
            &QClientSocketVision::OnEventSensorStatusEvent);
    m_event->ConnectToServerEvent(m_connection.deviceId, m_connection.name, m_connection.address,
                                  m_connection.port, m_eventPort, m_connection.user, m_connection.password);
}

// A change is always sent as a stop followed, if any channel is wanted, by a start. The camera has
// one stream, so only whether iChannelBits is zero matters to the requests: going from 1 to 0
// sends just the stop.
void QClientSocketVision::RequestLiveVideo(int iStreamType, int iChannelBits)
{
    if (iStreamType == m_streamType && iChannelBits == m_channelBits)
        return;
    send(Request(STREAM_REQ_STOP));
    if (iChannelBits != 0)
        send(StartRequest(std::uint32_t(iStreamType)));
    m_streamType = iStreamType;
    m_channelBits = iChannelBits;
}

qint64 QClientSocketVision::receive(const VisionReceiver::ReadFn &read, qint64 budget)
{
    // Adds at most what is left up to INT_MAX, so the counter stops there instead of overflowing.
    m_bytesThisSecond += int(std::min<qint64>(budget, INT_MAX - m_bytesThisSecond));
    return m_receiver.Receive(read, budget);
}

void QClientSocketVision::OnLiveReadyRead()
{
    m_resumeQueued = false;
    const qint64 budget = m_socket->bytesAvailable();
    const qint64 taken = receive([this](char *dest, qint64 n) { return m_socket->read(dest, n); }, budget);
    if (m_receiver.Overrun()) {
        qCWarning(lcNet) << "vision: no packet in" << VisionReceiver::kMaxGapBytes << "bytes, closing the connection";
        emit sig_LiveSocketErrorEvent(m_connection.deviceId, QString(), tr("Invalid data from the device"));
        DisconnectToServerLive();
        return;
    }
    // The receiver stops after a bounded number of reads so the window stays responsive; the rest follows in a
    // later turn of the event loop (the socket announces only new bytes).
    if (taken < budget && taken > 0 && !m_resumeQueued) {
        // The whole budget was counted in advance, so the unread part is taken off and counted
        // when it is read: with 1000 offered and 600 taken, 400 is subtracted now and added again
        // in the next turn.
        m_bytesThisSecond -= int(budget - taken);
        m_resumeQueued = true;
        QMetaObject::invokeMethod(this, &QClientSocketVision::OnLiveReadyRead, Qt::QueuedConnection);
    }
}

// Returns the picture data behind the media header, or null for a bad reader, a null header or no
// new frame. No copy is made here; the pointer lies inside the entry the ring returned.
const char *QClientSocketVision::ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader)
{
    if (iReader < 0 || iReader >= FrameRing::kReaders || !pFrameHeader)
        return nullptr;
    STREAM_FRAME_HEADER stored;
    // A reader meeting the wrap marker moves to the ring's start; the frame there is its answer to this call.
    const char *entry = m_ring.ReadFrame(iReader, &stored);
    if (!entry)
        entry = m_ring.ReadFrame(iReader, &stored);
    if (!entry)
        return nullptr;
    const char *media = entry;
    // Each reader counts for itself, as readers may be at different frames. A key frame is 0 and
    // the frames after it 1, 2 and so on.
    int &index = m_framesSinceKey[size_t(iReader)];
    index = IsVisionKeyFrame(media) ? 0 : index + 1;
    ApplyVisionMediaHeader(media, pFrameHeader);
    // The time is this computer's clock at the moment of reading, so two readers of one frame can
    // get different times. A clock of 5250 ms gives 5 seconds and 250 milliseconds.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    pFrameHeader->dwSeconds = std::uint32_t(now / 1000);
    pFrameHeader->wMilliseconds = std::uint16_t(now % 1000);
    pFrameHeader->wFrameIndex = std::uint16_t(index);
    // Readers copy dwDataSize bytes: a size word claiming more than the packet carried must not reach past it.
    const std::uint32_t storedData = stored.dwEntrySize - std::uint32_t(FrameRing::kHeaderSize + kMediaHeaderSize);
    pFrameHeader->dwDataSize = std::min(pFrameHeader->dwDataSize, storedData);
    return media + kMediaHeaderSize;
}

void QClientSocketVision::OnReceiveByteCheck()
{
    emit sig_ReceiveBytesPerSecondEventLive(m_connection.deviceId, m_bytesThisSecond, m_framesThisSecond);
    // The counters start again after each report, which makes them totals of one timer interval.
    m_bytesThisSecond = 0;
    m_framesThisSecond = 0;
}

// The receiver and ring are emptied together, so a half-received packet or an old frame cannot run
// into the next connection's data. Frame indexes start again as well.
void QClientSocketVision::resetReceive()
{
    m_receiver.Reset();
    m_ring.Reset();
    m_framesSinceKey = {};
}

void QClientSocketVision::DisconnectToServerLive()
{
    m_receiveCheck.stop();
    resetReceive();
    if (m_event && m_event->IsOpen())
        m_event->DisconnectToServerEvent();
    // With neither an open socket nor a session there is nothing to report, so a second call ends
    // here without a signal.
    if (!m_socket->isOpen() && !m_sessionOpen)
        return;
    // Closed without waiting on the GUI thread: what is still queued is flushed, then the link drops.
    {
        // The socket's own disconnected signal would come back here through OnLiveDisconnected, so
        // it is blocked while the socket closes.
        const QSignalBlocker quiet(m_socket);
        m_socket->disconnectFromHost();
        // Abort discards unsent bytes, so it is used only when none are waiting.
        if (m_socket->state() != QAbstractSocket::UnconnectedState && m_socket->bytesToWrite() == 0)
            m_socket->abort();
        m_socket->close();
    }
    // Cleared before the signal, so a slot that calls disconnect again finds no session and the
    // event is not repeated.
    m_sessionOpen = false;
    emit sig_LiveDisconnectedEvent(m_connection.deviceId);
}

void QClientSocketVision::OnLiveDisconnected()
{
    DisconnectToServerLive();
}

// Only records and reports the error. Cleaning up is left to the disconnect path.
void QClientSocketVision::OnLiveSocketError(QAbstractSocket::SocketError)
{
    m_lastError = m_socket->errorString();
    emit sig_LiveSocketErrorEvent(m_connection.deviceId, m_lastError, QString());
}

void QClientSocketVision::OnEventMotionStatusEvent(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader)
{
    emit sig_LiveReceiveNotifyMotion(wDeviceID, motionStatusHeader);
}

void QClientSocketVision::OnEventSensorStatusEvent(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader)
{
    emit sig_LiveReceiveNotifySensor(wDeviceID, sensorStatusHeader);
}
