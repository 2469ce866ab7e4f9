#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/ExchangeRecords.h"

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <memory>

class QClientSocket;

// The only way a window reaches its devices. Every window that talks to recorders owns one manager: it creates
// the protocol client of a device's model type (QClientFactory), connects the client's signals to the window's
// slots of the same parameter lists according to what the window uses the connection for, forwards the window's
// requests to the client and deletes it again.
//
// Forwarders take the device id and the client pointer the window holds and act only when that pointer is the
// manager's current client for the id, so a request aimed at a replaced or deleted client is dropped. The manager
// lives on the GUI thread; the four frame-read forwarders are also called from clients' worker threads.
class QClientMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxDevices = 1024;

    // What the window uses a client for; selects the signal-to-slot table.
    enum ConnectType { CONNECT_LIVE = 1, CONNECT_SEARCH = 2, CONNECT_BACKUP = 3, CONNECT_UPGRADE = 4, CONNECT_LOG = 5 };

    explicit QClientMgr(QObject *parent = nullptr);
    ~QClientMgr() override;

    // The client of the device id: the existing one when the slot is occupied (whatever is asked now), otherwise
    // a new one of the model type, connected to pReceiver by the table of iConnectType, its worker started only
    // after that. Null for a model type without client class or an id above 1023.
    QClientSocket *CreateDeviceHandle(int iModelType, unsigned short wDeviceID, QObject *pReceiver, int iConnectType);
    // Disconnects what CreateDeviceHandle connected, deletes the client and empties the slot. False, doing
    // nothing, when pClient is not the slot's client.
    bool DeleteDeviceHandle(unsigned short wDeviceID, QClientSocket *pClient, QObject *pReceiver);
    bool IsValidDeviceHandle(unsigned short wDeviceID, QClientSocket *pClient) const;

    static bool IsSupportLogView(int iModelType);
    static bool IsSupportRemoteSearch(int iModelType);

    // The default device-list element of the model type (see DeviceTemplate); false and nothing written for a
    // model type without one.
    static bool GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength);

    // The stored form of a device password in the device-list file; the key is the device id.
    static void ScramblePassword(const char *in, int key, char *out);
    static void UnscramblePassword(const char *in, int key, char *out);

    // ---- forwarders (see QClientSocket) ----
    int GetDeviceType(unsigned short wDeviceID, QClientSocket *pClient);
    void RequestDeviceType(unsigned short wDeviceID, QClientSocket *pClient, QString strName, QString strAddress,
                           int iPort, QString strUser, QString strPassword);
    bool IsLiveConnected(unsigned short wDeviceID, QClientSocket *pClient);
    void ConnectToServerLive(unsigned short wDeviceID, QClientSocket *pClient, const DEVICEINFO *pDeviceInfo);
    void RequestUpgrade(unsigned short wDeviceID, QClientSocket *pClient, QString strFirmwareFile);
    void RequestSetupInfo(unsigned short wDeviceID, QClientSocket *pClient);
    void RequestLogList(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT from, TIMESTRUCT to,
                        int iLogTypeFlags, int iReserved);
    void RequestLiveVideo(unsigned short wDeviceID, QClientSocket *pClient, int iStreamType, int iChannelBits);
    void RequestLiveAudio(unsigned short wDeviceID, QClientSocket *pClient, int iChannelBits);
    void RequestAlarmOut(unsigned short wDeviceID, QClientSocket *pClient, unsigned char iAlarm, bool bOn);
    void RequestPTZControl(unsigned short wDeviceID, QClientSocket *pClient, int iCommand, int iChannel, int iSpeed,
                           int iSpeedRange, int iPreset);
    const char *ReadLiveVideoFrame(unsigned short wDeviceID, QClientSocket *pClient, int iReader,
                                   STREAM_FRAME_HEADER *pFrameHeader);
    const char *ReadLiveAudioFrame(unsigned short wDeviceID, QClientSocket *pClient, int iReader,
                                   STREAM_FRAME_HEADER *pFrameHeader);
    void RequestLiveTwoWayAudioConnect(unsigned short wDeviceID, QClientSocket *pClient);
    void SendLiveTwoWayAudioSendData(unsigned short wDeviceID, QClientSocket *pClient, const short *pData,
                                     int iLength);
    void RequestLiveTwoWayAudioDisconnect(unsigned short wDeviceID, QClientSocket *pClient);
    void DisconnectToServerLive(unsigned short wDeviceID, QClientSocket *pClient);
    bool IsVodConnected(unsigned short wDeviceID, QClientSocket *pClient);
    // The backup flag comes from the slot's connection kind (search: false, backup: true); any other kind
    // forwards nothing.
    void ConnectToServerVod(unsigned short wDeviceID, QClientSocket *pClient, const DEVICEINFO *pDeviceInfo,
                            TIMESTRUCT from, TIMESTRUCT to);
    const TIMESTRUCT_LIST *GetVodRecDates(unsigned short wDeviceID, QClientSocket *pClient);
    const RECORD_TABLE *GetVodRecHours(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT day);
    void RequestVodChannel(unsigned short wDeviceID, QClientSocket *pClient, bool bFlag, int iChannelBits);
    void RequestVodAudio(unsigned short wDeviceID, QClientSocket *pClient, int iChannelBits);
    void RequestVodRecDates(unsigned short wDeviceID, QClientSocket *pClient);
    void RequestVodRecHours(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT day);
    void RequestVodPlayNearTime(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT time);
    void RequestVodReserved(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT time);
    void RequestVodPlayTime(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT time);
    void RequestVodPlayControl(unsigned short wDeviceID, QClientSocket *pClient, int iPlayCommand);
    const char *ReadVodVideoFrame(unsigned short wDeviceID, QClientSocket *pClient, int iReader,
                                  STREAM_FRAME_HEADER *pFrameHeader);
    const char *ReadVodAudioFrame(unsigned short wDeviceID, QClientSocket *pClient, int iReader,
                                  STREAM_FRAME_HEADER *pFrameHeader);
    void RequestVodBackupIndex(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT from, TIMESTRUCT to,
                               int iValue, bool bFlag);
    void RequestVodBackup(unsigned short wDeviceID, QClientSocket *pClient, TIMESTRUCT from, TIMESTRUCT to,
                          int iChannelBits, bool bAudio);
    void DisconnectToServerVod(unsigned short wDeviceID, QClientSocket *pClient);

private:
    struct Slot
    {
        std::unique_ptr<QClientSocket> client;
        int connectType = 0;
        std::unique_ptr<QObject> gate;   // context of the client's connections to the window
    };
    // Read lock-free by the frame forwarders on worker threads; written on the GUI thread only.
    std::array<std::atomic<QClientSocket *>, kMaxDevices> m_current{};
    std::array<Slot, kMaxDevices> m_slots;
};
