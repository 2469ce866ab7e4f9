#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/FrameRing.h"
#include "client/net/QClientSocket.h"
#include "client/net/vision/QClientSocketVisionEvent.h"
#include "client/net/vision/VisionReceiver.h"

#include <QAbstractSocket>
#include <QTimer>

#include <array>
#include <memory>

class QTcpSocket;

// The client of Vision network cameras (ModelType 3): one camera, one compressed video stream, motion over a
// second connection (QClientSocketVisionEvent). No audio, PTZ, alarm output, talk-back, playback or logs.
//
// Threads: the worker thread is never started. Socket, timers and slots run on the creating (GUI) thread, and a
// window connected directly to sig_LiveReceiveNotifyVideo reads frames nested in the socket reader, on that
// same thread.
class QClientSocketVision : public QClientSocket
{
    Q_OBJECT

public:
    static constexpr int kVideoRingBytes = 1 << 20;
    static constexpr int kReceiveCheckMs = 1000;

    explicit QClientSocketVision(QObject *parent = nullptr);
    ~QClientSocketVision() override;

    int GetDeviceType() override;
    bool IsLiveConnected() override;
    void ConnectToServerLive(const DEVICEINFO *pDeviceInfo) override;
    QString GetLiveErrorString() override;
    void RequestLiveVideo(int iStreamType, int iChannelBits) override;
    const char *ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    const char *ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    void DisconnectToServerLive() override;
    bool IsVodConnected() override;
    QString GetVodErrorString() override;

    // The login information of the last device-information reply.
    const SYSTEMINFO_HEADER &LoginInfo() const { return m_systemInfo; }
    QClientSocketVisionEvent *EventClient() const { return m_event.get(); }
    // The bytes of one live notification, as the socket would give them (tests and fuzzing).
    qint64 ReceiveForTest(const VisionReceiver::ReadFn &read, qint64 budget) { return receive(read, budget); }
    // Requests are written here in place of the socket when set (tests).
    void SetSendHookForTest(std::function<void(const QByteArray &)> hook) { m_sendHook = std::move(hook); }

public slots:
    void OnReceiveByteCheck();
    void OnLiveConnected();
    void OnLiveDisconnected();
    void OnLiveReadyRead();
    void OnLiveSocketError(QAbstractSocket::SocketError error);
    void OnEventMotionStatusEvent(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader);
    void OnEventSensorStatusEvent(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader);

private:
    qint64 receive(const VisionReceiver::ReadFn &read, qint64 budget);
    void onReply(std::uint32_t command, QByteArrayView payload);
    void onDeviceInfo(QByteArrayView payload);
    void send(const QByteArray &request);
    void resetReceive();

    QTcpSocket *m_socket;
    DeviceConnection m_connection;
    quint16 m_eventPort = 0;
    SYSTEMINFO_HEADER m_systemInfo;
    FrameRing m_ring;
    VisionReceiver m_receiver;
    std::array<int, FrameRing::kReaders> m_framesSinceKey{};
    QTimer m_receiveCheck;
    std::unique_ptr<QClientSocketVisionEvent> m_event;
    std::function<void(const QByteArray &)> m_sendHook;
    int m_bytesThisSecond = 0;
    int m_framesThisSecond = 0;
    int m_streamType = 0;
    int m_channelBits = 0;
    QString m_lastError;
    bool m_sessionOpen = false; // between connected() and our own close, so the disconnect is reported once
    bool m_resumeQueued = false;
};
