#include "tools/recsim/RecSimServer.h"

#include "tools/recsim/PrtcSession.h"

#include <QTcpSocket>
#include <QTextStream>

RecSimServer::RecSimServer(const PrtcProfile& profile, const CameraBank::Options& cameras, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_bank(cameras)
    , m_state(cameras.channels, profile.motionPeriodMs)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RecSimServer::onNewConnection);
    connect(&m_bank, &CameraBank::failed, this,
            [](const QString& error) { QTextStream(stderr) << "recsim: " << error << Qt::endl; });
}

bool RecSimServer::listen(quint16 port, QString* error)
{
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    *error = m_server.errorString();
    return false;
}

void RecSimServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto* session = new PrtcSession(socket, m_nextId++, m_profile, m_bank, m_state, this);
        connect(session, &PrtcSession::finished, session, &QObject::deleteLater);
    }
}
