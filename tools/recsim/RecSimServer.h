#pragma once

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/PrtcProfile.h"
#include "tools/recsim/RecorderState.h"

#include <QTcpServer>

// The simulated recorder: listens on the loopback interface only and gives every connection a
// session of the chosen protocol family.
class RecSimServer : public QObject
{
    Q_OBJECT
public:
    RecSimServer(const PrtcProfile& profile, const CameraBank::Options& cameras, QObject* parent = nullptr);

    bool listen(quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();

    PrtcProfile m_profile;
    CameraBank m_bank;
    RecorderState m_state;
    QTcpServer m_server;
    int m_nextId = 1;
};
