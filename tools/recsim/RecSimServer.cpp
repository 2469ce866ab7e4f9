/*
 * Accepts loopback connections and has the port's SessionMaker turn each socket into a session.
 * All sessions share one camera bank and one state, and they must be made as direct children of
 * this server, because the destructor finds them that way.
 */
#include "tools/recsim/RecSimServer.h"
#include "tools/recsim/LoopbackListen.h"

#include "tools/recsim/SimSession.h"

#include <QTcpSocket>
#include <QTextStream>

RecSimServer::RecSimServer(const CameraBank::Options& cameras, int motionPeriodMs, QObject* parent)
    : QObject(parent), m_bank(cameras), m_state(cameras.channels, motionPeriodMs)
{
    connect(&m_bank, &CameraBank::failed, this,
            [](const QString& error) { QTextStream(stderr) << "recsim: " << error << Qt::endl; });
}

RecSimServer::~RecSimServer()
{
    // Sessions watch the cameras: end them before the bank goes.
    const auto sessions = findChildren<SimSession*>(Qt::FindDirectChildrenOnly);
    // The base class would delete its children only after m_bank and m_state are gone, yet a
    // session's destructor still uses both through watch(0, 0).
    qDeleteAll(sessions);
}

quint16 RecSimServer::listen(quint16 port, SessionMaker maker, QString* error)
{
    auto server = std::make_unique<QTcpServer>();
    if (!listenOnLoopback(*server, port)) {
        *error = server->errorString();
        return 0;
    }
    QTcpServer* raw = server.get();
    connect(raw, &QTcpServer::newConnection, this, [this, raw, maker = std::move(maker)] {
        // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
        while (QTcpSocket* socket = raw->nextPendingConnection()) {
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            SimSession* session = maker(socket, m_nextId++, m_bank, m_state, this);
            // Deletion is deferred because finished can be emitted from inside the session's own
            // calls.
            connect(session, &SimSession::finished, session, &QObject::deleteLater);
        }
    });
    m_servers.push_back(std::move(server));
    return raw->serverPort();
}
