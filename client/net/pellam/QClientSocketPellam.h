#pragma once

#include "client/net/DeviceConnection.h"
#include "client/net/FrameRing.h"
#include "client/net/QClientSocket.h"
#include "client/net/pellam/PellamPtz.h"
#include "client/net/pellam/PellamRecordList.h"
#include "client/net/pellam/PellamRequests.h"
#include "client/net/pellam/PellamStreamReader.h"

#include <QAbstractSocket>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;

// The client of Pellam recorders (ModelType 4), driven entirely by HTTP requests to the device's CGI on five
// connections: live video, live audio, playback video, playback audio and commands. Stream replies are records
// (PellamStreamReader) whose frames go into one video and one audio ring; the command connection carries the
// record list, transport, channel selection and PTZ.
//
// Threads: everything runs on the creating (GUI) thread and the worker thread is never started; windows
// connected directly read frames nested in the socket readers, on that same thread. Sockets are closed with
// abort() (never a blocking wait), and their own disconnect signals are kept from the client for those closes.
class QClientSocketPellam : public QClientSocket
{
    Q_OBJECT

public:
    enum Connection { LiveVideo, LiveAudio, VodVideo, VodAudio, Command, kConnections };

    static constexpr int kVideoRingBytes = 2 * 1024 * 1024;
    static constexpr int kAudioRingBytes = 512 * 1024;
    static constexpr int kReceiveCheckMs = 1000;
    static constexpr int kPtzStopMs = 250;
    static constexpr qint64 kSilenceMs = 10000;
    static constexpr qint64 kWatchdogPeriodMs = 5000;
    static constexpr qint64 kLateFrameMs = 500;
    // A backup's sound travels on its own connection and may still be on its way when the pictures' connection
    // ends. The backup then waits for the sound connection's end: no longer than kSoundSilenceMs after the last
    // sound byte, and no longer than kSoundWaitMs after the pictures' end.
    static constexpr int kSoundSilenceMs = 3000;
    static constexpr qint64 kSoundWaitMs = 60000;

    explicit QClientSocketPellam(QObject *parent = nullptr);
    ~QClientSocketPellam() override;

    int GetDeviceType() override;
    void RequestDeviceType(unsigned short wDeviceID, QString strName, QString strAddress, int iPort, QString strUser,
                           QString strPassword) override;
    bool IsLiveConnected() override;
    void ConnectToServerLive(const DEVICEINFO *pDeviceInfo) override;
    QString GetLiveErrorString() override;
    void RequestLiveVideo(int iStreamType, int iChannelBits) override;
    void RequestLiveAudio(int iChannelBits) override;
    void RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset) override;
    const char *ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    const char *ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    void DisconnectToServerLive() override;
    bool IsVodConnected() override;
    bool IsVodHeldBack() const override { return m_vodHeld[0].load() || m_vodHeld[1].load(); }
    void ConnectToServerVod(const DEVICEINFO *pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup) override;
    QString GetVodErrorString() override;
    const TIMESTRUCT_LIST *GetVodRecDates() override;
    const RECORD_TABLE *GetVodRecHours(TIMESTRUCT day) override;
    void RequestVodChannel(bool bFlag, int iChannelBits) override;
    void RequestVodAudio(int iChannelBits) override;
    void RequestVodRecDates() override;
    void RequestVodRecHours(TIMESTRUCT day) override;
    void RequestVodPlayNearTime(TIMESTRUCT time) override;
    void RequestVodPlayTime(TIMESTRUCT time) override;
    void RequestVodPlayControl(int iPlayCommand) override;
    const char *ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    const char *ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader) override;
    void RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio) override;
    void DisconnectToServerVod() override;

    const SYSTEMINFO_HEADER &LoginInfo() const { return m_systemInfo; }
    // Where a failed socket read is told to the user ("ReadError"); without one it is only logged.
    void SetReadErrorNotifier(std::function<void(const QString &title, const QString &text)> notify)
    {
        m_readErrorNotifier = std::move(notify);
    }

    // ---- test seams ----
    // Requests go here in place of the sockets; a stream request then counts as an open connection.
    void SetSendHookForTest(std::function<void(Connection, const QByteArray &)> hook) { m_sendHook = std::move(hook); }
    void SetClockForTest(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Bytes of one notification of a connection, as its socket would give them.
    qint64 ReceiveForTest(Connection c, const PellamStreamReader::ReadFn &read, qint64 budget);
    // The command connection's reply as the device closes it.
    void ReceiveRecordListForTest(const QByteArray &reply);
    const QTimer &PtzStopTimerForTest() const { return m_ptzStop; }
    int PlayStateForTest() const { return m_playState; }
    // True while a backup whose pictures have ended waits for the end of its sound.
    bool WaitsForSoundForTest() const { return m_backupPicturesEnded; }
    // What the sound wait's timer does when it fires.
    void SoundWaitTimeoutForTest() { onSoundWait(); }

signals:
    void sig_RequestDisconnectLive();
    void sig_RequestConnectLive();

public slots:
    void OnRequestPTZStop();
    void OnRequestLogin();
    void OnRequestConnectLive();
    void OnRequestDisconnectLive();
    void OnReceiveByteCheck();
    void OnLiveVideoConnected();
    void OnLiveVideoDisconnected();
    void OnLiveVideoReadyRead();
    void OnLiveVideoSocketError(QAbstractSocket::SocketError sockError);
    void OnLiveAudioDisconnected();
    void OnLiveAudioReadyRead();
    void OnLiveAudioSocketError(QAbstractSocket::SocketError sockError);
    void OnVodVideoConnected();
    void OnVodVideoDisconnected();
    void OnVodVideoReadyRead();
    void OnVodVideoSocketError(QAbstractSocket::SocketError sockError);
    void OnVodAudioDisconnected();
    void OnVodAudioReadyRead();
    void OnPostDisconnected();
    void OnPostReadyRead();
    void OnPostSocketError(QAbstractSocket::SocketError sockError);

private:
    qint64 now() const { return m_clock(); }
    bool isOpen(Connection c) const;
    PellamRequests::Target target() const;
    void sendStream(Connection c, const QByteArray &request);
    void sendCommand(const QByteArray &request);
    void closeQuietly(Connection c);
    void onConnected(Connection c);
    void readStream(Connection c);
    // Takes everything a connection's socket still holds (the device closed it, or the backup ends).
    void drainStream(Connection c);
    // A stream connection that brought no record in the reader's limit: it ends with the family's error.
    void endUnreadable(Connection c);
    // Empties a ring for a new stream. Every reader runs on this thread and is done with what it was handed, so
    // its pin goes too: a pin left on the old frames would keep the writer from the start of the ring.
    static void ResetRing(FrameRing &ring);
    // A frame of the running backup is lost (refused by its ring, or passed over by its reader): told once.
    void backupFrameLost();
    void checkBackupSkips(const FrameRing &ring, int iReader);

    // Stream records.
    void onLiveVideoControl(std::uint8_t id, std::uint8_t type, QByteArrayView payload);
    void onVodVideoControl(std::uint8_t id, std::uint8_t type, QByteArrayView payload);
    void fillLogin(QByteArrayView payload, bool playback);
    bool takeLiveVideo(const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out);
    bool takeVodVideo(const PellamMediaHeader &m, char *data, STREAM_FRAME_HEADER *out);
    // The next playback picture waiting for the reader is one a paused device sent.
    bool pausedPictureNext(int iReader);
    bool takeAudio(const PellamMediaHeader &m, std::uint32_t kind, STREAM_FRAME_HEADER *out);
    bool buildVideoHeader(const PellamMediaHeader &m, char *data, std::uint32_t kind, STREAM_FRAME_HEADER *out);
    void raiseEvents(const PellamMediaHeader &m);
    const char *readFrame(FrameRing &ring, int iReader, STREAM_FRAME_HEADER *out, std::uint32_t kind);

    // Playback.
    void finishRecordList();
    void sendVodVideoRequest();
    void resetVodVideo();
    bool vodGateOpen(bool video) const;
    void reportVodDisconnected();
    // A running backup's sound connection was asked for and has not ended.
    bool soundStillComing() const;
    void onSoundWait();
    void stopSoundWait();
    // The device has sent the whole backup (or as much as it will): judge it and report its end.
    void endBackup();
    void sendPtz(int command, int camera, int value, int scale, int preset);

    std::array<QTcpSocket *, kConnections> m_sockets{};
    std::array<QByteArray, kConnections> m_pendingWrites;
    std::array<bool, kConnections> m_hookOpen{};
    std::array<bool, kConnections> m_resumeQueued{};
    std::array<std::atomic<bool>, 2> m_vodHeld{}; // the playback picture and sound connections wait for room
    FrameRing m_videoRing;
    FrameRing m_audioRing;
    std::array<std::unique_ptr<PellamStreamReader>, 4> m_readers;

    DeviceConnection m_connection;
    int m_dualStreamMode = 0;
    SYSTEMINFO_HEADER m_systemInfo;
    MOTION_STATUS_HEADER m_motion;
    SENSOR_STATUS_HEADER m_sensor;
    VIDEOLOSS_STATUS_HEADER m_videoLoss;

    QTimer m_receiveCheck;
    QTimer m_ptzStop;
    QTimer m_soundWait;
    std::function<qint64()> m_clock;
    std::function<void(Connection, const QByteArray &)> m_sendHook;
    std::function<void(const QString &, const QString &)> m_readErrorNotifier;

    bool m_liveLoggedIn = false;
    bool m_probe = false;
    bool m_probeReported = false;
    int m_liveStreamId = -1;
    int m_liveChannelMask = 0;
    int m_liveStreamType = 0;
    int m_liveAudioMask = 0;
    std::array<std::uint16_t, 16> m_frameIndex{};

    qint64 m_bytesThisSecond = 0;
    qint64 m_lastWatchdogMs = 0;
    qint64 m_lastByteMs = 0;

    PellamPtz m_ptz;
    int m_ptzStopCamera = 0;

    QString m_liveError;
    QString m_liveAudioError;
    QString m_vodVideoError;
    QString m_vodAudioError;

    // Playback.
    TIMESTRUCT m_vodStart;
    TIMESTRUCT m_vodEnd;
    bool m_backup = false;
    bool m_recordListMode = false;
    bool m_vodLoggedIn = false;
    bool m_vodReady = false;
    bool m_backupRunning = false;
    bool m_backupPicturesEnded = false; // the device closed the pictures' connection; the sound may follow
    bool m_backupFrameLost = false;     // a ring refused a frame of the running backup: told once
    bool m_backupSoundEnded = false;    // the device closed the sound connection of the running backup
    qint64 m_picturesEndedMs = 0;
    qint64 m_lastSoundByteMs = 0;
    bool m_restarting = false;
    bool m_vodDisconnectReported = false;
    bool m_vodReadsHeld = true;
    // The last transport command was a step backward: some recorders report its picture as backward play.
    bool m_vodStepBackward = false;
    int m_vodStreamId = 0;
    int m_vodChannelMask = 0;
    int m_vodAudioMask = 0;
    int m_playState = 1;
    int m_playSpeed = 7;
    std::int64_t m_backupLastFrameSec = 0;
    std::int64_t m_backupLastSoundSec = 0; // the newest sound stamp of the running backup; 0: none yet
    QByteArray m_recordBytes;
    PellamRecordList m_recordList;
    RECORD_TABLE m_table;
    bool m_recordsPresent = false;
};
