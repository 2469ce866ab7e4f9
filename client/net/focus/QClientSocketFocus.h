#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/QClientSocket.h"
#include "client/net/focus/FocusAudioGroup.h"
#include "client/net/focus/FocusDeviceLog.h"
#include "client/net/focus/FocusLiveStream.h"
#include "client/net/focus/FocusPtz.h"
#include "client/net/focus/FocusReceiver.h"
#include "client/net/focus/FocusUpgrade.h"
#include "client/net/focus/FocusVodLink.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>

class QClientSocketFocusAudioThread;
class QTcpSocket;

// The client of the Focus recorders (ModelTypes 5, 6 and 7): one live connection to the service port carrying
// big-endian packets. Video and audio units go straight into their rings; the client thread paces the video
// notifications, the audio thread the audio notifications.
//
// Threads: the object, its socket and its timer belong to the thread that created it; every request made from
// another thread is handed to that thread, so the socket is only written by its owner.
class QClientSocketFocus : public QClientSocket, private FocusReceiver::Sink
{
    Q_OBJECT

public:
    static constexpr int kReceiveCheckMs = 1000;
    static constexpr qint64 kKeepAliveMs = 5000;
    static constexpr qint64 kAlarmPollMs = 2000;
    static constexpr int kLagMs = 1000;

    explicit QClientSocketFocus(QObject* parent = nullptr);
    ~QClientSocketFocus() override;

    void StartWorker() override;

    bool IsLiveConnected() override;
    void ConnectToServerLive(const DEVICEINFO* pDeviceInfo) override;
    void RequestLiveVideo(int iStreamType, int iChannelBits) override;
    void RequestLiveAudio(int iChannelBits) override;
    void RequestAlarmOut(unsigned char iAlarm, bool bOn) override;
    void RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset) override;
    const char* ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    const char* ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    void RequestLiveTwoWayAudioConnect() override;
    void SendLiveTwoWayAudioSendData(const short* pData, int iLength) override;
    void RequestLiveTwoWayAudioDisconnect() override;
    void DisconnectToServerLive() override;
    void RequestUpgrade(QString strFirmwareFile) override;
    void RequestLogList(TIMESTRUCT from, TIMESTRUCT to, int iLogTypeFlags, int iReserved) override;

    // The playback half: its own connection and login, the recorded days and minutes.
    void ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup) override;
    void DisconnectToServerVod() override;
    bool IsVodHeldBack() const override;
    const TIMESTRUCT_LIST* GetVodRecDates() override;
    const RECORD_TABLE* GetVodRecHours(TIMESTRUCT day) override;
    void RequestVodRecDates() override;
    void RequestVodRecHours(TIMESTRUCT day) override;
    void RequestVodChannel(bool bFlag, int iChannelBits) override;
    void RequestVodAudio(int iChannelBits) override;
    void RequestVodPlayTime(TIMESTRUCT time) override;
    void RequestVodPlayControl(int iPlayCommand) override;
    const char* ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    const char* ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    void RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio) override;
    FocusVodLink& VodForTest() { return *m_vod; }

    // Tests drive the keep-alive and the alarm poll with their own clock (milliseconds since 1970).
    void SetClockForTest(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void sig_RequestConnectLive();
    void sig_RequestDisconnectLive();

public slots:
    void OnRequestConnectLive();
    void OnRequestDisconnectLive();
    void OnLiveConnected();
    void OnLiveDisconnected();
    void OnLiveReadyRead();
    void OnLiveSocketError(QAbstractSocket::SocketError error);
    void OnReceiveByteCheck();

protected:
    void run() override;

private:
    friend class QClientSocketFocusAudioThread;

    void send(const QByteArray& packet);
    bool loggedIn() const override { return m_loggedIn.load(); }
    void reply(quint32 code, quint32 returnCode, QByteArrayView payload) override;
    void properties(QByteArrayView payload) override;
    char* mediaBuffer(int channel, quint8 unitFlags, quint32 timestamp, int length) override;
    void mediaComplete() override;
    void unknownBeforeLogin(quint32 code) override;
    void protocolError(const QString& reason) override;
    void onCameraStatus(quint32 returnCode, QByteArrayView payload);
    void onText(QByteArrayView payload);
    void onAlarmStatus(QByteArrayView payload);
    void onTalkReply(quint32 returnCode);
    void onLogList(quint32 returnCode, QByteArrayView payload);
    void readUpgradeWords();
    int liveAudioPending();
    bool liveAudioWanted() const;

    DeviceConnection m_connection;
    QTcpSocket* m_socket = nullptr;
    QTimer m_receiveCheck;
    FocusReceiver m_receiver;
    FocusLiveStream m_stream;
    FocusPtz m_ptz;
    SYSTEMINFO_HEADER m_systemInfo;
    MOTION_STATUS_HEADER m_motion;
    ALARM_STATUS_HEADER m_alarm;
    VIDEOLOSS_STATUS_HEADER m_videoLoss;
    std::function<qint64()> m_clock;
    quint32 m_protectedMask = 0;
    // Device log paging: the request's range and kinds, the last entry's position, the current page.
    TIMESTRUCT m_logFrom, m_logTo;
    int m_logKinds = 0;
    quint64 m_logPosition = 0;
    std::vector<LOG_DATA> m_logEntries;
    FocusUpgrade m_upgrade;
    QByteArray m_firmware;
    QByteArray m_upgradeWord;       // bytes of a progress word not yet complete
    bool m_loginSignalled = false;
    bool m_dualStream = false;      // for the life of the object
    bool m_upgrading = false;
    bool m_readerFresh = false;
    bool m_repassQueued = false;
    bool m_talkRequested = false;
    int m_streamType = 0;
    quint32 m_videoMask = 0;
    qint64 m_lastKeepAlive = 0;
    qint64 m_lastAlarmPoll = 0;
    qint64 m_bytes = 0;
    int m_frames = 0;

    // Shared with the client thread, the audio thread and the readers.
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_open {false};
    std::atomic<bool> m_loggedIn {false};
    std::atomic<int> m_cameraCount {0};
    std::atomic<unsigned short> m_notifyId {0};
    std::atomic<quint32> m_audioSelection {0};
    std::atomic<int> m_generation {0};           // a new connection: readers drop their audio groups
    std::array<FocusAudioGroup, FrameRing::kReaders> m_groups;
    std::array<int, FrameRing::kReaders> m_groupGeneration {};
    QClientSocketFocusAudioThread* m_audioThread = nullptr;
    FocusVodLink* m_vod = nullptr; // child
};
