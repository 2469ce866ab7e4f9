/*
 * Listens on the camera's event connection and turns its notifications into motion status signals.
 * The receiver cuts the bytes into packets, and onPacket passes motion events to m_motion, which
 * decides with the current time whether to signal a start. The end of motion does not come from a
 * packet: the check timer asks m_motion regularly and emits a zero mask when it says so. Errors
 * and disconnects are signalled to the owner, and nothing here reconnects.
 */
#include "client/net/vision/QClientSocketVisionEvent.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"
#include "client/net/vision/QClientSocketVision.h"

#include <QDateTime>
#include <QTcpSocket>

namespace {
enum : std::uint32_t { kEventMotion = 1, kEventAlarmIn = 2, kEventUser = 4 };
}

QClientSocketVisionEvent::QClientSocketVisionEvent()
    : m_socket(new QTcpSocket(this))
    , m_receiver([](std::uint32_t command) { return command == VisionPacket::VISION_EVENT_NOTIFY; }, nullptr)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &QClientSocketVisionEvent::OnEventConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &QClientSocketVisionEvent::OnEventDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &QClientSocketVisionEvent::OnEventReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &QClientSocketVisionEvent::OnEventSocketError);
    m_receiver.setPacketHandler([this](std::uint32_t, QByteArrayView payload) { onPacket(payload); });
    connect(&m_check, &QTimer::timeout, this, &QClientSocketVisionEvent::OnReceiveEventCheck);
    // The timer runs for the object's whole life, also after a disconnect, so motion that was on
    // when the link dropped can still be reported as over.
    m_check.start(kCheckMs);
}

QClientSocketVisionEvent::~QClientSocketVisionEvent()
{
    m_check.stop();
    // The owner is going away: no signal, and no wait on its thread.
    m_socket->disconnect(this);
    m_socket->abort();
}

void QClientSocketVisionEvent::ConnectToServerEvent(unsigned short wDeviceID, const QString &, const QString &strAddress,
                                                    int, int iEventPort, const QByteArray &, const QByteArray &)
{
    // The event port needs no login: the name, service port and credentials are not used on it.
    m_deviceId = wDeviceID;
    m_address = strAddress;
    m_eventPort = quint16(iEventPort);
    // Drops any partial packet of an earlier connection, so the new stream starts at a packet
    // boundary.
    m_receiver.Reset();
    m_socket->connectToHost(m_address, m_eventPort, QIODevice::ReadWrite);
}

bool QClientSocketVisionEvent::IsOpen() const
{
    return m_socket->isOpen();
}

void QClientSocketVisionEvent::DisconnectToServerEvent()
{
    m_receiver.Reset();
    // The receiver is reset in either case, but the signal is sent only when there was an open
    // socket to close.
    if (!m_socket->isOpen())
        return;
    // Closed without waiting on the GUI thread; the signal is ours, not the socket's, so it comes once.
    const QSignalBlocker quiet(m_socket);
    m_socket->disconnectFromHost();
    // Unlike the live connection, this one aborts without looking at unsent bytes, since it never
    // writes a request.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_socket->close();
    emit sig_EventDisconnectedEvent(m_deviceId);
}

// Nothing needs to be sent here; the client just waits for notifications.
void QClientSocketVisionEvent::OnEventConnected() {}

void QClientSocketVisionEvent::OnEventDisconnected()
{
    DisconnectToServerEvent();
}

void QClientSocketVisionEvent::OnEventReadyRead()
{
    // Cleared on entry so that this turn can queue the next one if it also leaves bytes behind.
    m_resumeQueued = false;
    const qint64 budget = m_socket->bytesAvailable();
    const qint64 taken =
        m_receiver.Receive([this](char *dest, qint64 n) { return m_socket->read(dest, n); }, budget);
    if (m_receiver.Overrun()) {
        qCWarning(lcNet) << "vision event: no packet in" << VisionReceiver::kMaxGapBytes << "bytes, closing it";
        m_lastError = QClientSocketVision::tr("Invalid data from the device"); // the camera's one wording
        emit sig_EventSocketErrorEvent(m_deviceId, m_lastError);
        DisconnectToServerEvent();
        return;
    }
    // The receiver stops after a bounded number of reads; the rest is taken in a later turn of the event loop.
    if (taken < budget && taken > 0 && !m_resumeQueued) {
        m_resumeQueued = true;
        QMetaObject::invokeMethod(this, &QClientSocketVisionEvent::OnEventReadyRead, Qt::QueuedConnection);
    }
}

void QClientSocketVisionEvent::OnEventSocketError(QAbstractSocket::SocketError)
{
    m_lastError = m_socket->errorString();
    emit sig_EventSocketErrorEvent(m_deviceId, m_lastError);
}

void QClientSocketVisionEvent::OnReceiveEventCheck()
{
    // This is the one place that reports motion as over, so the end is noticed at a timer tick, up
    // to one check interval late.
    if (m_motion.Check(m_clock()))
        emitMotion(0);
}

void QClientSocketVisionEvent::onPacket(QByteArrayView payload)
{
    // Two 32-bit words are read, the event type and its value, so 8 bytes are the minimum;
    // anything after them is ignored.
    if (payload.size() < 8) {
        qCDebug(lcNet) << "vision event: short notification dropped";
        return;
    }
    const WireReader r(payload.data(), Endian::Little);
    const std::uint32_t type = r.u32(0);
    const std::uint32_t value = r.u32(4);
    switch (type) {
    case kEventMotion:
        // Not every motion packet gives a signal; those for which OnMotion returns false are
        // neither signalled nor logged.
        if (m_motion.OnMotion(m_clock())) {
            emitMotion(1);
            qCDebug(lcNet) << "VISION_EVENT_TYPE_MOTION" << value;
        }
        break;
    // Alarm input and user events are only logged; no signal is raised for them.
    case kEventAlarmIn:
        qCDebug(lcNet) << "VISION_EVENT_TYPE_ALARMIN" << value;
        break;
    case kEventUser:
        qCDebug(lcNet) << "VISION_EVENT_TYPE_USER" << value;
        break;
    default:
        break;
    }
}

// The camera is channel 0, so the mask is 1 when motion starts and 0 when it ends.
void QClientSocketVisionEvent::emitMotion(std::uint32_t mask)
{
    MOTION_STATUS_HEADER status;
    status.dwChannelMask = mask;
    emit sig_EventMotionStatusEvent(m_deviceId, status);
}
