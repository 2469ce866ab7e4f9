#pragma once

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/RecorderState.h"

#include <QTcpServer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;
class SimSession;

// The simulated recorder: its cameras and shared state, and one or more listening ports on the
// loopback interface only, each giving every connection a session of the family that port speaks.
class RecSimServer : public QObject
{
    Q_OBJECT
public:
    using SessionMaker = std::function<SimSession*(QTcpSocket* socket, int id, CameraBank& bank,
                                                   RecorderState& state, QObject* parent)>;

    RecSimServer(const CameraBank::Options& cameras, int motionPeriodMs, QObject* parent = nullptr);
    ~RecSimServer() override;

    // Listens on 127.0.0.1:port (0: any free port); returns the port, 0 on failure.
    quint16 listen(quint16 port, SessionMaker maker, QString* error);

    CameraBank& bank() { return m_bank; }
    RecorderState& state() { return m_state; }

private:
    CameraBank m_bank;
    RecorderState m_state;
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
    int m_nextId = 1;
};
