#pragma once

#include "plumosetup/ClientEvent.h"
#include "plumosetup/SetupClientCore.h"

#include <QObject>
#include <QString>

#include <memory>

class QTcpSocket;
class QTimer;

// The setup tool's one connection to a recorder. It lives on a worker thread of its own with its
// socket and timers; every call reaches it queued, and what it reports leaves as queued copies
// (ClientEvent), never as pointers into it.
class CClientVelmar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectLimitMs = 10000;

    explicit CClientVelmar(SetupClientCore::ClockFn clock = {}, QObject* parent = nullptr);
    ~CClientVelmar() override;

    // Replaces the login constant of the secrets settings (tests).
    void setLoginConstant(const QByteArray& constant) { m_loginConstant = constant; }

public slots:
    // Resolves, tries every address within 10 s, then logs in. connectFinished tells how it went.
    void ConnectDevice(const QString& address, int port, const QString& user, const QString& password);
    // End state 0; CE_CLOSED follows when a connection was up.
    void Disconnect();
    void SendRequestLiveStream(quint32 channelMask);
    void RequestSetupInfo();
    void SendSetupInfo(const QByteArray& image);
    // The keep-alive check; a timer calls it every second.
    void Tick();

signals:
    void clientEvent(const ClientEvent& event);
    void connectFinished(bool connected);
    // A request that could not go out (not connected, or a bad image): the command number.
    void commandRefused(int command);

private:
    void ensureObjects();
    void onConnected();
    void onSocketGone();
    void closeSocket();
    void afterCore();

    SetupClientCore::ClockFn m_clock;
    QByteArray m_loginConstant;
    std::unique_ptr<SetupClientCore> m_core;
    QTcpSocket* m_socket = nullptr; // children, made on the worker thread
    QTimer* m_connectTimer = nullptr;
    QTimer* m_keepAlive = nullptr;
    QString m_address;
    int m_port = 0;
    QString m_user;
    QString m_password;
    bool m_connecting = false;
};
