/*
 * Implements the IDeviceNet interface over a single QTcpSocket. Public requests name their link by
 * handle, while the private methods take in what comes back, first as whole frames and then as
 * payloads by kind. The members hold the state both directions share: the current handle, the
 * login flags, the caller's buffers and log paths, and the facts known about the recorder.
 */
#pragma once

#include "hdcorvo/net/IDeviceNet.h"
#include "hdcorvo/net/NetEventQueue.h"
#include "hdcorvo/net/NetFrameReader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <memory>

class QTcpSocket;

// The network library over our own TCP link (PROTOCOL.md). One connection at a time; it lives on
// the thread that calls it, and its events come back on that thread through the queue.
class TcpDeviceNet : public QObject, public IDeviceNet
{
    Q_OBJECT
public:
    explicit TcpDeviceNet(QObject *parent = nullptr);
    // Defined out of line because QTcpSocket is only forward-declared here, and the unique_ptr in
    // m_socket needs the complete type to delete it.
    ~TcpDeviceNet() override;

    // How long a silent recorder is waited for before the link ends (30 s; shorter in tests).
    void setSilenceLimitMs(int ms) { m_silenceLimitMs = ms; }

    int Init_Network(int lowestVersion, int highestVersion, int flags) override;
    int NetworkCallback(EventCallback callback) override;
    int Release_Network() override;
    int Connect(const QString &address, int port, const QString &user, const QString &password, int flags) override;
    int Disconnect(int handle) override;
    int RequestDVRInfo(int handle, int argument) override;
    int RequestListName(int handle, int kind) override;
    int RequestStorageInfo(int handle) override;
    int RequestDVRStatus(int handle) override;
    int RequestLiveVideo(int handle, int channel, int stream, std::span<char> frameBuffer, int selection) override;
    int RequestLiveVideoStop(int handle, int channel) override;
    int RequestConfigData(int handle, std::span<char> transferBuffer) override;
    int RequestLogData(int handle, int fileIndex, const QString &path) override;
    int GetModel(int handle) override;
    int GetCPUType(int handle) override;
    int GetCameraType(int handle, int channel) override;
    QString GetMacAddress(int handle) override;
    QString GetProductDate(int handle) override;
    int GetDate(int handle) override;
    int GetTime(int handle) override;
    int SendConfigData(int handle, const QByteArray &bytes) override;
    int SendNTPSync(int handle, const QString &server) override;
    int SendAction(int handle, int action) override;
    int SendUpgradeData(int handle, const QByteArray &bytes, int length, int kind) override;
    int SendUpgradeStop(int handle) override;

    // Sizes the per-channel arrays, so valid indexes run from 0 to 15. The array's operator[] does
    // not check, so a channel number has to be in range before it is used.
    static constexpr int Channels = 16;
    static constexpr int LogFiles = 5;

private:
    struct Facts
    {
        int model = 0;
        int cpuType = 0;
        std::array<int, Channels> cameraTypes {};
        QString mac;
        QString productDate;
        QDateTime clock;
        // An elapsed timer is not disturbed when this computer's date is changed, unlike the
        // difference of two QDateTime values.
        QElapsedTimer since;
        bool repackWanted = false;
    };

    bool send(int handle, quint16 code, const QByteArray &payload = {});
    void onConnected();
    void onReadyRead();
    void onGone();
    bool handleFrame(const NetFrameReader::Frame &frame);
    void answerHello(const QByteArray &payload);
    void readFacts(const QByteArray &payload);
    void deliverLiveFrame(const QByteArray &payload);
    void deliverTransfer(const QByteArray &payload);
    void deliverLogFile(const QByteArray &payload);
    void endLink();
    QDateTime recorderNow() const;

    // Members are destroyed in reverse order, so the queue outlives the socket, the reader and the
    // timer declared after it.
    NetEventQueue m_queue;
    std::unique_ptr<QTcpSocket> m_socket;
    NetFrameReader m_reader;
    QTimer m_keepAlive;
    QElapsedTimer m_lastHeard;
    int m_silenceLimitMs = 30000;
    int m_lowestVersion = 0;
    int m_highestVersion = 0;
    int m_nextHandle = 0;
    int m_handle = -1;
    bool m_loggedIn = false;
    bool m_loginReported = false;
    QString m_user;
    QByteArray m_password;
    // Spans own nothing: the memory behind an entry must stay valid for as long as the entry is
    // used. Each starts empty, with size 0.
    std::array<std::span<char>, Channels> m_frameBuffers {};
    std::span<char> m_transferBuffer;
    std::array<QString, LogFiles> m_logPaths;
    Facts m_facts;
};
