#pragma once

#include "client/net/FrameRing.h"
#include "client/net/PlaybackStepGate.h"
#include "client/net/QClientSocket.h"
#include "client/net/velmar/PrtcPtzControl.h"
#include "client/net/velmar/PrtcRequestBuilder.h"
#include "client/net/velmar/VelmarDeviceLog.h"
#include "client/net/velmar/VelmarFirmware.h"
#include "client/net/velmar/VelmarFrameHeaders.h"
#include "client/net/velmar/VelmarKeepAlive.h"
#include "client/net/velmar/VelmarLink.h"
#include "client/net/velmar/VelmarNotifyBudget.h"
#include "client/net/velmar/VelmarPlayback.h"
#include "client/net/velmar/VelmarSetupImage.h"
#include "client/net/velmar/VelmarStatusTracker.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>

// The client of the Velmar recorders (ModelType 8, PRTC frames). Two connections to the recorder's
// service port, one for live work and one for playback; frames go into a video ring and an audio
// ring, and the worker thread paces the notifications that tell the window to pull them.
//
// Threads: the object, its sockets and its timer belong to the thread that created it. Requests
// made from another thread are handed to that thread, so a socket is only ever written by its
// owner. The worker thread only reads ring positions and emits the frame notifications.
class QClientSocketVelmar : public QClientSocket
{
    Q_OBJECT

public:
    static constexpr int kVideoRingBytes = 0x400000;
    static constexpr int kAudioRingBytes = 0x20000;

    explicit QClientSocketVelmar(QObject* parent = nullptr);
    ~QClientSocketVelmar() override;

    void StartWorker() override;

    bool IsLiveConnected() override;
    void ConnectToServerLive(const DEVICEINFO* pDeviceInfo) override;
    QString GetLiveErrorString() override;
    void RequestSetupInfo() override;
    void RequestUpgrade(QString strFirmwareFile) override;
    void RequestLogList(TIMESTRUCT from, TIMESTRUCT to, int iLogTypeFlags, int iReserved) override;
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
    bool IsVodConnected() override;
    void ConnectToServerVod(const DEVICEINFO* pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup) override;
    void DisconnectToServerVod() override;
    bool IsVodHeldBack() const override { return m_vodHeldBack.load(); }
    QString GetVodErrorString() override;
    // Valid on the owner thread after the matching notification.
    const TIMESTRUCT_LIST* GetVodRecDates() override;
    const RECORD_TABLE* GetVodRecHours(TIMESTRUCT day) override;
    void RequestVodChannel(bool bFlag, int iChannelBits) override;
    void RequestVodAudio(int iChannelBits) override;
    void RequestVodRecDates() override;
    void RequestVodRecHours(TIMESTRUCT day) override;
    void RequestVodPlayTime(TIMESTRUCT time) override;
    void RequestVodPlayControl(int iPlayCommand) override;
    void RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio) override;
    // During a backup a frame at or past the end of the range is not handed out; it asks for the disconnection.
    const char* ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;
    const char* ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER* pFrameHeader) override;

    // The play mode the recorder last confirmed (VelmarPlayback::Mode).
    int VodPlayMode() const { return m_playback.mode(); }

    // The device's user names from its setup data (after RequestSetupInfo), by index 0..15.
    QByteArray UserName(int index) const { return m_setup.userName(index); }

    // Tests drive the keep-alive with their own clock (milliseconds since 1970).
    void SetClockForTest(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void sig_RequestConnectVod();
    void sig_RequestDisconnectVod();
    void sig_RequestConnectLive();
    void sig_RequestDisconnectLive();
    void sig_RequestUpgradeData();

public slots:
    void OnRequestUpgradeData();
    void OnRequestConnectLive();
    void OnRequestDisconnectLive();
    void OnRequestConnectVod();
    void OnRequestDisconnectVod();
    void OnReceiveByteCheck();
    void OnLiveConnected();
    void OnLiveDisconnected();
    void OnLiveReadyRead();
    void OnLiveSocketError(QAbstractSocket::SocketError error);
    void OnVodConnected();
    void OnVodDisconnected();
    void OnVodReadyRead();
    void OnVodSocketError(QAbstractSocket::SocketError error);

protected:
    void run() override;

private:
    friend class VelmarLink;

    struct Connection {
        unsigned short deviceId = 0;
        QString address;
        quint16 livePort = 0;
        QString user;
        QString password;
    };

    void copyConnection(const DEVICEINFO& device);
    void send(VelmarLink& link, const QByteArray& frame);
    void sendLogin(VelmarLink& link);
    void closeQuietly(VelmarLink& link);
    void readLink(VelmarLink& link);
    void dispatch(VelmarLink& link, const PrtcHeader& header, QByteArrayView payload);
    void onLoginReply(VelmarLink& link, const PrtcHeader& header, QByteArrayView payload);
    void onStatus(const PrtcHeader& header);
    void onTalkReply(const PrtcHeader& header);
    void linkFailed(VelmarLink& link, const QString& reason);
    void reportError(VelmarLink& link, const QString& socketError, const QString& clientError);
    char* openMediaEntry(VelmarLink& link, const PrtcHeader& header);
    // A backup's frame that its ring has no room for yet: the playback connection waits for the reader.
    bool holdMediaEntry(VelmarLink& link, const PrtcHeader& header);
    // The rings keep what the window's reader has not read while a backup runs (its sound's too when asked for).
    void keepBackupEntries(bool video, bool audio);
    // A ring moved the window's reader past frames of the backup: the backup is not complete. Any thread.
    void checkBackupSkips(int iReader);
    void dropOpenEntry(VelmarLink& link);
    void commitMediaEntry(VelmarLink& link, const PrtcHeader& header);
    void resetRings();
    void notify(bool vod, qint64 nowMs);
    void sendVod(const QList<QByteArray>& frames);
    void onPlayReply(const PrtcHeader& header, QByteArrayView payload);
    void onLogPage(const PrtcHeader& header, QByteArrayView payload);
    void onUpgradeReply(const PrtcHeader& header);

    Connection m_connection;
    SYSTEMINFO_HEADER m_systemInfo;
    VelmarStatusTracker m_status;
    VelmarLink m_live;
    VelmarLink m_vod;
    QTimer m_receiveCheck;
    FrameRing m_videoRing;
    FrameRing m_audioRing;
    FrameRing* m_openRing = nullptr; // the ring and connection of the frame being received, if any
    VelmarLink* m_openLink = nullptr;
    VelmarFrameHeaders m_frameHeaders;
    PrtcRequestBuilder m_requests;
    VelmarPlayback m_playback {m_requests};
    // The pictures each camera shows: a faster speed or a new direction starts at the key picture of the current
    // second, behind the picture shown, and what comes up to it is passed over.
    PlaybackStepGate m_shown;
    std::atomic<bool> m_backupEndAsked {false};
    std::atomic<bool> m_backupFrameLost {false}; // a frame of the running backup was lost: told once
    std::atomic<bool> m_vodHeldBack {false};     // the playback connection waits for room in a ring
    PrtcPtzControl m_ptz;
    VelmarKeepAlive m_keepAlive;
    VelmarSetupImage m_setup;
    VelmarDeviceLog m_deviceLog {m_requests};
    std::optional<VelmarFirmware> m_firmware;
    std::function<qint64()> m_clock;
    std::atomic<qint64> m_backupHeardAt {0}; // m_clock() of the backup's last picture, or of its request

    // Shared with the worker thread.
    std::atomic<unsigned short> m_notifyId {0};
    VelmarNotifyBudget m_notifyBudget; // the worker's own
    std::atomic<bool> m_loggedIn {false};
    std::atomic<int> m_cameraCount {0};
    std::atomic<quint32> m_liveAudioMask {0};
    int m_liveStreamType = 0;
    quint32 m_liveVideoMask = 0;
    bool m_upgradeStarted = false;
    qint64 m_bytesReceived = 0;
    int m_framesStored = 0;
};
