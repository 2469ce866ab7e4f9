/*
 * Declares the per-connection side of the simulator: a private command handler driven by the
 * socket's signals, which keeps its own input, login stage and upgrade data.
 */
#pragma once

#include <QByteArray>
#include <QObject>

class HdCorvoSim;
class QTcpSocket;

// One connection to the simulated HDCorvo recorder. `received`: bytes of the connection read before it came here.
class HdCorvoSimSession : public QObject
{
    Q_OBJECT
public:
    HdCorvoSimSession(QTcpSocket *socket, HdCorvoSim &sim, const QByteArray &received = {});

private:
    void onReadyRead();
    void handle(quint16 code, const QByteArray &body);
    void login(const QByteArray &body);
    void send(quint16 code, const QByteArray &payload);
    void sendLiveFrame(int channel);
    QByteArray dvrInfo() const;
    QByteArray nameList(int kind) const;
    QByteArray storage() const;
    QByteArray status() const;
    QByteArray facts() const;
    bool fault(const char *name) const;
    void upgradePiece(const QByteArray &body);

    // Also the QObject parent, so it outlives the session.
    QTcpSocket *m_socket;
    // Held by reference: the simulator has to outlive its sessions.
    HdCorvoSim &m_sim;
    QByteArray m_in;
    QByteArray m_nonce;
    bool m_opened = false;
    bool m_loggedIn = false;
    // Its size is the offset the next upgrade piece must have.
    QByteArray m_package;
};
