/*
 * Runs a network client on its own thread and gives the owner's thread an asynchronous front to
 * it. Requests are posted to the client's event loop and return at once; its signals come back
 * queued, on the thread this object lives in. Requests therefore run in the order they were
 * posted.
 */
#include "plumosetup/CClientMgr.h"

#include "plumosetup/CClientVelmar.h"

CClientMgr::CClientMgr(QObject* parent, SetupClientCore::ClockFn clock, const QByteArray& loginConstant)
    : QObject(parent), m_client(new CClientVelmar(std::move(clock)))
{
    qRegisterMetaType<ClientEvent>();
    // Called directly, which is fine only while the client still belongs to this thread; after the
    // move, calls must be posted.
    m_client->setLoginConstant(loginConstant);
    m_thread.setObjectName(QStringLiteral("PlumoClient"));
    m_client->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_client, &QObject::deleteLater);
    connect(m_client, &CClientVelmar::clientEvent, this, &CClientMgr::clientEvent, Qt::QueuedConnection);
    connect(m_client, &CClientVelmar::connectFinished, this, &CClientMgr::connectFinished, Qt::QueuedConnection);
    connect(m_client, &CClientVelmar::commandRefused, this, &CClientMgr::commandRefused, Qt::QueuedConnection);
    m_thread.start();
}

CClientMgr::~CClientMgr()
{
    // Signals stop first, so nothing more is queued to an object being destroyed. Disconnect and
    // quit go behind the requests already posted, which still run before the thread ends.
    disconnect(m_client, nullptr, this, nullptr);
    CClientVelmar* client = m_client;
    QMetaObject::invokeMethod(client, [client] {
        client->Disconnect();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    m_thread.wait(QDeadlineTimer(10000));
}

void CClientMgr::ConnectDevice(const QString& address, int port, const QString& user, const QString& password)
{
    CClientVelmar* client = m_client;
    // The lambda captures copies, since the caller's references may be gone when it runs.
    QMetaObject::invokeMethod(client, [client, address, port, user, password] {
        client->ConnectDevice(address, port, user, password);
    }, Qt::QueuedConnection);
}

void CClientMgr::Disconnect()
{
    QMetaObject::invokeMethod(m_client, &CClientVelmar::Disconnect, Qt::QueuedConnection);
}

void CClientMgr::RequestLiveVideo(quint32 channelMask)
{
    // Looked up by name at run time, so renaming the method or changing its argument type still
    // compiles but the call fails.
    QMetaObject::invokeMethod(m_client, "SendRequestLiveStream", Qt::QueuedConnection, Q_ARG(quint32, channelMask));
}

void CClientMgr::RequestSetupInfo()
{
    QMetaObject::invokeMethod(m_client, &CClientVelmar::RequestSetupInfo, Qt::QueuedConnection);
}

void CClientMgr::SendSetupInfo(const QByteArray& image)
{
    QMetaObject::invokeMethod(m_client, "SendSetupInfo", Qt::QueuedConnection, Q_ARG(QByteArray, image));
}
