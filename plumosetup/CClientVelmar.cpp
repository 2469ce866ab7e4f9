/*
 * Ties a TCP socket and two timers to a SetupClientCore, which sends its frames through a callback
 * that writes to the socket. Received bytes and the one-second tick go into the core, and
 * afterCore then closes the socket if the core has stopped running. m_connecting covers the time
 * from ConnectDevice to its outcome; the path that clears it reports connectFinished, so an
 * attempt is reported once even when several socket signals follow.
 */
#include "plumosetup/CClientVelmar.h"

#include "client/net/QSecretDefaults.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "platform/PeerInput.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

namespace {

qint64 monotonicSeconds()
{
    // The clock starts at the first call and does not follow changes of the system time, so
    // differences between two readings stay valid. Only whole seconds count: 1999 ms reads as 1.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed() / 1000;
}

void wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

}

CClientVelmar::CClientVelmar(SetupClientCore::ClockFn clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : SetupClientCore::ClockFn(monotonicSeconds))
{
    m_core = std::make_unique<SetupClientCore>(
        [this](const QByteArray& frame) {
            // A partial write counts as a failure. True means the socket has taken the whole frame
            // into its buffer, not that the recorder has received it.
            return m_socket && m_socket->state() == QAbstractSocket::ConnectedState
                && m_socket->write(frame) == frame.size();
        },
        [this](const ClientEvent& event) { emit clientEvent(event); }, m_clock);
}

CClientVelmar::~CClientVelmar()
{
    wipe(m_password);
}

void CClientVelmar::ensureObjects()
{
    // Made at the first ConnectDevice, because socket and timers belong to the thread that creates
    // them. Later calls keep the same objects, so no signal is connected twice.
    if (m_socket)
        return;
    m_socket = new QTcpSocket(this);
    // What the recorder sends faster than it is taken waits in the kernel, not here.
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    m_keepAlive = new QTimer(this);
    m_keepAlive->setInterval(1000);
    connect(m_socket, &QTcpSocket::connected, this, &CClientVelmar::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        if (!m_core->running())
            return;
        const QByteArray bytes = m_socket->readAll();
        m_core->receive(bytes);
        afterCore();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, &CClientVelmar::onSocketGone);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CClientVelmar::onSocketGone);
    connect(m_connectTimer, &QTimer::timeout, this, [this] {
        if (!m_connecting)
            return;
        // Aborting a socket that never got connected need not emit disconnected, so the handler is
        // called directly. If a signal did reach it first, m_connecting is already false and no
        // second result goes out.
        m_socket->abort();
        onSocketGone();
    });
    connect(m_keepAlive, &QTimer::timeout, this, &CClientVelmar::Tick);
}

void CClientVelmar::ConnectDevice(const QString& address, int port, const QString& user, const QString& password)
{
    // Must come before the new values are stored: it wipes the password of a pending attempt and
    // reports that attempt as failed.
    Disconnect();
    ensureObjects();
    m_address = address;
    m_port = port;
    m_user = user;
    m_password = password;
    m_connecting = true;
    m_connectTimer->start(kConnectLimitMs);
    // A host name is looked up and its addresses are tried in turn by the socket itself.
    m_socket->connectToHost(address, quint16(std::clamp(port, 0, 65535)));
}

void CClientVelmar::onConnected()
{
    if (!m_connecting)
        return;
    m_connecting = false;
    m_connectTimer->stop();
    const QByteArray constant = m_loginConstant.isEmpty() ? QSecretDefaults().PrtcLoginConstant() : m_loginConstant;
    m_core->start(m_address, m_port, m_user, m_password, constant);
    wipe(m_password);
    m_keepAlive->start();
    // Reports that the TCP link is up; the recorder's answer to the login is not awaited here.
    emit connectFinished(true);
    afterCore();
}

// One failure can arrive here through both errorOccurred and disconnected. The second pass finds
// neither a pending attempt nor a running core, and reports nothing more.
void CClientVelmar::onSocketGone()
{
    if (m_connecting) {
        m_connecting = false;
        m_connectTimer->stop();
        wipe(m_password);
        closeSocket();
        emit connectFinished(false);
        return;
    }
    // The recorder closed the connection or the link failed: not the orderly end the owner asked for.
    if (m_core->running())
        m_core->stop(END_FAILED);
    afterCore();
}

void CClientVelmar::afterCore()
{
    if (!m_core->running())
        closeSocket();
}

void CClientVelmar::closeSocket()
{
    if (!m_socket)
        return;
    m_keepAlive->stop();
    m_connectTimer->stop();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

void CClientVelmar::Disconnect()
{
    if (m_connecting) {
        m_connecting = false;
        wipe(m_password);
        closeSocket();
        emit connectFinished(false);
    }
    // Stopped before the socket closes, since the abort can run onSocketGone, which would report
    // END_FAILED for a core still running.
    m_core->stop(END_BY_CLIENT);
    closeSocket();
}

void CClientVelmar::SendRequestLiveStream(quint32 channelMask)
{
    if (!m_core->requestLive(channelMask))
        emit commandRefused(VLM_COMM_REQ_LIVE_STREAM);
}

void CClientVelmar::RequestSetupInfo()
{
    if (!m_core->requestSetup())
        emit commandRefused(VLM_COMM_REQ_SETUP_INFO);
}

void CClientVelmar::SendSetupInfo(const QByteArray& image)
{
    if (!m_core->sendSetup(image))
        emit commandRefused(VLM_COMM_REQ_SETUP_WRITE);
}

void CClientVelmar::Tick()
{
    m_core->tick();
    afterCore();
}
