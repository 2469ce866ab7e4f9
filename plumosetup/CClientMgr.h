#pragma once

#include "plumosetup/ClientEvent.h"
#include "plumosetup/SetupClientCore.h"

#include <QObject>
#include <QThread>

class CClientVelmar;

// What the main dialog calls: one setup client on a worker thread of its own. Every call returns at
// once; results come back as queued signals on the owner's thread.
class CClientMgr : public QObject
{
    Q_OBJECT
public:
    explicit CClientMgr(QObject* parent = nullptr, SetupClientCore::ClockFn clock = {},
                        const QByteArray& loginConstant = {});
    // Disconnects and waits at most 10 s for the worker.
    ~CClientMgr() override;

    void ConnectDevice(const QString& address, int port, const QString& user, const QString& password);
    void Disconnect();
    // Channels the login did not allow are taken out; mask 0 stops live video.
    void RequestLiveVideo(quint32 channelMask);
    void RequestSetupInfo();
    void SendSetupInfo(const QByteArray& image);

signals:
    void clientEvent(const ClientEvent& event);
    void connectFinished(bool connected);
    void commandRefused(int command);

private:
    QThread m_thread;
    CClientVelmar* m_client; // deleted on its own thread when the thread ends
};
