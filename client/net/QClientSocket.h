#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"

#include <QString>
#include <QThread>

#include <functional>

class ThreadMailbox;

class QAbstractSocket;

// The one interface through which every window reaches a recorder or camera, whatever its protocol family.
// A window never holds a client directly: its QClientMgr creates one per device, wires its signals and forwards
// requests to it. Every operation here does nothing and returns 0, false, null or an empty string; each family
// overrides what it implements. The live half serves live view, PTZ, alarm outputs, talk-back, device logs and
// firmware upgrade; the playback (Vod) half serves recorded days and minutes, playback and backup.
//
// Threads: the client, its sockets and timers belong to the GUI thread that creates it. Families with a worker
// thread override run() (it only paces frame notifications) and StartWorker(), which starts it; their destructor
// must call StopWorker() before releasing anything run() or a directly connected handler may touch.
class QClientSocket : public QThread
{
    Q_OBJECT

public:
    explicit QClientSocket(QObject *parent = nullptr);
    ~QClientSocket() override;

    // Starts the family's worker threads, the only ones that emit from outside the owner thread. A new client has
    // none running: whoever creates it calls this once, after connecting to its signals (QClientMgr does so when
    // it has wired the window), so no signal can reach a connection that is still being made.
    virtual void StartWorker();

    virtual int GetDeviceType();
    virtual void RequestDeviceType(unsigned short wDeviceID, QString strName, QString strAddress, int iPort,
                                   QString strUser, QString strPassword);
    virtual bool IsLiveConnected();
    virtual void ConnectToServerLive(const DEVICEINFO *pDeviceInfo);
    virtual QString GetLiveErrorString();
    virtual void RequestUpgrade(QString strFirmwareFile);
    virtual void RequestSetupInfo();
    // iLogTypeFlags: 1 system, 2 event, 4 setup, 8 network.
    virtual void RequestLogList(TIMESTRUCT from, TIMESTRUCT to, int iLogTypeFlags, int iReserved);
    virtual void RequestLiveVideo(int iStreamType, int iChannelBits);
    virtual void RequestLiveAudio(int iChannelBits);
    virtual void RequestAlarmOut(unsigned char iAlarm, bool bOn);
    virtual void RequestPTZControl(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset);
    // Frame reads copy the header and return the data inside the client's ring, or null (see FrameRing).
    virtual const char *ReadLiveVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader);
    virtual const char *ReadLiveAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader);
    virtual void RequestLiveTwoWayAudioConnect();
    virtual void SendLiveTwoWayAudioSendData(const short *pData, int iLength);
    virtual void RequestLiveTwoWayAudioDisconnect();
    virtual void DisconnectToServerLive();
    virtual bool IsVodConnected();
    virtual void ConnectToServerVod(const DEVICEINFO *pDeviceInfo, TIMESTRUCT from, TIMESTRUCT to, bool bBackup);
    virtual QString GetVodErrorString();
    // Owned by the client; valid after sig_VodReceiveNotifyRecDates. Only the date fields are meaningful.
    virtual const TIMESTRUCT_LIST *GetVodRecDates();
    // Owned by the client; valid after sig_VodReceiveNotifyRecHours.
    virtual const RECORD_TABLE *GetVodRecHours(TIMESTRUCT day);
    virtual void RequestVodChannel(bool bFlag, int iChannelBits);
    virtual void RequestVodAudio(int iChannelBits);
    virtual void RequestVodRecDates();
    virtual void RequestVodRecHours(TIMESTRUCT day);
    virtual void RequestVodPlayNearTime(TIMESTRUCT time);
    virtual void RequestVodReserved(TIMESTRUCT time);
    virtual void RequestVodPlayTime(TIMESTRUCT time);
    // 1 pause, 3 step backward, 4 fast backward, 5 play backward, 6 play forward, 7 fast forward, 8 step forward.
    virtual void RequestVodPlayControl(int iPlayCommand);
    virtual const char *ReadVodVideoFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader);
    virtual const char *ReadVodAudioFrame(int iReader, STREAM_FRAME_HEADER *pFrameHeader);
    virtual void RequestVodBackupIndex(TIMESTRUCT from, TIMESTRUCT to, int iValue, bool bFlag);
    virtual void RequestVodBackup(TIMESTRUCT from, TIMESTRUCT to, int iChannelBits, bool bAudio);
    virtual void DisconnectToServerVod();
    // The playback connection reads nothing until a backup's reader has made room in a ring (any thread).
    virtual bool IsVodHeldBack() const { return false; }

    // The client error of a backup one of whose frames the ring could not take (its reader a lap behind, or the
    // frame larger than the ring): such a backup is not complete, however far its pictures reach.
    static QString BackupFrameLostText();

signals:
    void sig_ReceiveBytesPerSecondEventLive(unsigned short wDeviceID, int iBytesPerSecond, int iFramesPerSecond);
    void sig_ReceiveBytesPerSecondEventVod(unsigned short wDeviceID, int iBytesPerSecond, int iFramesPerSecond);
    void sig_ReceivedDeviceType(unsigned short wDeviceID);
    void sig_LiveConnectedEvent(unsigned short wDeviceID);
    // The record belongs to the client; receivers copy it before returning.
    void sig_LiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void sig_LiveReceiveNotifyVideo(unsigned short wDeviceID);
    void sig_LiveReceiveNotifyAudio(unsigned short wDeviceID);
    void sig_LiveReceiveNotifyAlarm(unsigned short wDeviceID, ALARM_STATUS_HEADER alarmStatusHeader);
    void sig_LiveReceiveNotifyVideoloss(unsigned short wDeviceID, VIDEOLOSS_STATUS_HEADER videolossStatusHeader);
    void sig_LiveReceiveNotifyMotion(unsigned short wDeviceID, MOTION_STATUS_HEADER motionStatusHeader);
    void sig_LiveReceiveNotifySensor(unsigned short wDeviceID, SENSOR_STATUS_HEADER sensorStatusHeader);
    void sig_LiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void sig_LiveTwoWayAudioConnectedEvent(unsigned short wDeviceID);
    void sig_LiveTwoWayAudioErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void sig_LiveTwoWayAudioDisconnectedEvent(unsigned short wDeviceID);
    void sig_LiveDisconnectedEvent(unsigned short wDeviceID);
    void sig_VodConnectedEvent(unsigned short wDeviceID);
    void sig_VodReceiveNotifyRecDates(unsigned short wDeviceID);
    void sig_VodReceiveNotifyRecHours(unsigned short wDeviceID, int iYear, int iMonth, int iDay);
    void sig_VodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSystemInfoHeader);
    void sig_VodReceiveNotifyVideo(unsigned short wDeviceID);
    void sig_VodReceiveNotifyAudio(unsigned short wDeviceID);
    void sig_VodReceiveBackupSize(unsigned short wDeviceID, unsigned long long *pullReceiveMB);
    void sig_VodCompleteBackup(unsigned short wDeviceID);
    void sig_VodSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void sig_VodDisconnectedEvent(unsigned short wDeviceID);
    void sig_UpgradeStatus(unsigned short wDeviceID, int iStatus);
    // The entries belong to the client and are valid only during the delivery.
    void sig_ReceivedLogData(unsigned short wDeviceID, int iListCount, const LOG_DATA *astLogData, bool bEndList);

protected:
    // Asks run() to end (isInterruptionRequested()), ends the thread's event loop and waits for it.
    void StopWorker();
    // Hands the call to the thread the client belongs to when made from another one; true when it was handed
    // over (the caller then returns). Sockets are only ever used by their owner thread.
    bool DeferToOwner(std::function<void()> call);
    // Drops a connection without its signals reaching the client (a new connect replaces an old one).
    static void AbortQuietly(QAbstractSocket* socket);

private:
    ThreadMailbox* m_ownerCalls;
};
