#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/QClientSocket.h"
#include "client/net/brenik/BrenikAudioGather.h"
#include "client/net/brenik/BrenikLiveStream.h"
#include "client/net/brenik/BrenikLogin.h"
#include "client/net/brenik/BrenikPtz.h"
#include "client/net/brenik/BrenikReceiver.h"
#include "client/net/brenik/BrenikVodLink.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>

class QTcpSocket;

// The client of the Brenik recorders (ModelType 2): one live connection to the service port carrying replies and
// live-data frames. Video and audio go straight into their rings; the worker thread paces the video
// notifications. A live connection that drops, or stays silent for 10 s while video is wanted, is opened again
// after a second and the wanted channels are asked for again, without a new login signal to the window.
//
// Threads: the object, its socket and its timers belong to the thread that created it; requests from another
// thread are handed to that thread. The worker thread only reads ring positions and emits notifications.
class QClientSocketBrenik : public QClientSocket, private BrenikReceiver::Sink
{
    Q_OBJECT

public:
    static constexpr int kReconnectMs = 1000;
    static constexpr int kReceiveCheckMs = 1000;
    static constexpr qint64 kStatusPollMs = 5000;
    static constexpr qint64 kVideoSilenceMs = 10000;

    explicit QClientSocketBrenik(QObject* parent = nullptr);
    ~QClientSocketBrenik() override;

    void StartWorker() override;

    bool IsLiveConnected() override;
    void ConnectToServerLive(const DEVICEINFO* pDeviceInfo) override;
    QString GetLiveErrorString() override;
    void RequestLiveVideo(int iStreamType, int iChannelBits) override;
    void RequestLiveAudio(int iChannelBits) override;
    void RequestAlarmOut(unsigned char iAlarm, bool bOn) override;
    void RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iValue) override;
    const char* ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    const char* ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    void RequestLiveTwoWayAudioConnect() override;
    void SendLiveTwoWayAudioSendData(const short* pData, int iLength) override;
    void RequestLiveTwoWayAudioDisconnect() override;
    void DisconnectToServerLive() override;

    bool IsVodConnected() override;
    void ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup) override;
    QString GetVodErrorString() override;
    // Valid on the owner thread after the matching notification.
    const TIMESTRUCT_LIST* GetVodRecDates() override;
    const RECORD_TABLE* GetVodRecHours(TIMESTRUCT day) override;
    void RequestVodChannel(bool bFlag, int iChannelBits) override;
    void RequestVodAudio(int iChannelBits) override;
    void RequestVodRecDates() override;
    void RequestVodRecHours(TIMESTRUCT day) override;
    void RequestVodPlayNearTime(TIMESTRUCT time) override;
    void RequestVodPlayTime(TIMESTRUCT time) override;
    void RequestVodPlayControl(int iPlayCommand) override;
    const char* ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    const char* ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    void RequestVodBackupIndex(TIMESTRUCT from, TIMESTRUCT to, int iValue, bool bAudio) override;
    void RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio) override;
    void DisconnectToServerVod() override;
    // The recorded minute nearest to t on its day (the record table of that day must be there).
    TIMESTRUCT FindNearRecordMinute(TIMESTRUCT t) const;
    BrenikVodLink& VodForTest() { return *m_vod; }

    // Tests drive the status poll and the video watchdog with their own clock (milliseconds since 1970).
    void SetClockForTest(std::function<qint64()> clock) { m_clock = std::move(clock); }
    bool WordSwappedForTest() const { return m_stream.wordSwapped(); }

signals:
    void sig_RequestConnectLive();
    void sig_RequestDisconnectLive();
    void sig_RequestDisconnectVod();

public slots:
    void OnRequestConnectLive();
    void OnRequestDisconnectLive();
    void OnLiveConnected();
    void OnLiveDisconnected();
    void OnLiveReadyRead();
    void OnLiveSocketError(QAbstractSocket::SocketError error);
    void OnTimerConnectLive();
    void OnReceiveByteCheckLive();

protected:
    void run() override;

private:
    void send(const QByteArray& frame);
    void replyFrame(QByteArrayView frame) override;
    char* streamBuffer(const char* streamHead, int length) override;
    void streamComplete(const char* streamHead) override;
    void streamBroken() override;
    // The connection brought no frame in the receiver's limit: it ends with the family's error.
    void endUnreadable();
    bool replyFailed(QByteArrayView frame);
    void loginStep(QByteArrayView frame);
    void loginComplete();
    void onDvrStatus(QByteArrayView frame);
    void onValidChannels();
    void onTalkStatus(QByteArrayView frame);
    void reportError(const QString& clientError);
    void resetLive();

    DeviceConnection m_connection;
    QTcpSocket* m_socket = nullptr;
    QTimer m_reconnect;
    QTimer m_receiveCheck;
    BrenikReceiver m_receiver;
    BrenikLiveStream m_stream;
    BrenikLogin m_login;
    BrenikPtz m_ptz;
    SYSTEMINFO_HEADER m_systemInfo;
    MOTION_STATUS_HEADER m_motion;
    SENSOR_STATUS_HEADER m_sensor;
    ALARM_STATUS_HEADER m_alarm;
    VIDEOLOSS_STATUS_HEADER m_videoLoss;
    QString m_errorText;
    std::function<qint64()> m_clock;

    bool m_ready = false;
    bool m_reconnectPending = false;
    bool m_disconnectRequested = false;
    bool m_readerFresh = false;
    bool m_repassQueued = false;
    quint32 m_videoMask = 0;
    int m_streamType = 0;
    quint32 m_audioMask = 0;
    qint64 m_pollMark = 0;
    qint64 m_lastVideo = 0;
    qint64 m_bytes = 0;
    int m_frames = 0;

    // Shared with the worker thread and the readers.
    std::atomic<bool> m_open {false};
    std::atomic<bool> m_loggedIn {false};
    std::atomic<int> m_cameraCount {0};
    std::atomic<unsigned short> m_notifyId {0};
    std::atomic<int> m_audioModel {0};
    std::atomic<int> m_audioType {0};
    std::array<std::atomic<quint8>, BrenikLogin::kAudioMapSize> m_audioMap {};
    std::array<BrenikAudioGather, FrameRing::kReaders> m_gather;
    BrenikVodLink* m_vod = nullptr; // child
};
