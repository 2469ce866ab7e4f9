#include "hdcorvo/app/InstanceGuard.h"

#include "platform/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>

namespace {
const char *const kLockKey = "OnceHDCorvo";
}

InstanceGuard::InstanceGuard(QObject *parent)
    : QObject(parent), m_lock(std::make_unique<platform::SingleInstance>(QString::fromLatin1(kLockKey)))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            socket->deleteLater();
            emit raiseRequested();
        }
    });
}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::serverName()
{
    // Beside the lock in the user's own runtime folder, so another user's tool is never reached.
    return QFileInfo(platform::SingleInstance::lockPath(QString::fromLatin1(kLockKey))).absolutePath()
        + QStringLiteral("/HD_CORVO.raise");
}

bool InstanceGuard::acquire()
{
    if (!m_lock->acquire())
        return false;
    // Holding the lock, any socket file left there is a crashed instance's.
    QLocalServer::removeServer(serverName());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(serverName());
    return true;
}

bool InstanceGuard::raiseFirst()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    const bool reached = socket.waitForConnected(2000);
    socket.disconnectFromServer();
    return reached;
}
