/*
 * Keeps one slot per device id with the protocol client, its connection kind and the gate object
 * its window connections depend on. CreateDeviceHandle fills a slot in a fixed order: make the
 * client, wire it, publish its pointer in m_current, start its worker. DeleteDeviceHandle and the
 * destructor withdraw the pointer first, then free the client and the gate. The forwarders compare
 * the caller's pointer with the published one through IsValidDeviceHandle and drop the call on a
 * mismatch. Worker threads may read m_current, while m_slots is left to the GUI thread.
 */
#include "client/net/QClientMgr.h"

#include "client/net/DeviceTemplate.h"
#include "client/net/ModelType.h"
#include "client/net/NetLog.h"
#include "client/net/PasswordScramble.h"
#include "client/net/QClientFactory.h"
#include "client/net/QClientSocket.h"
#include "client/net/QClientWiring.h"

#include <QDebug>

namespace {

// The id is unsigned, so the upper bound alone is enough to protect the array index: 1023 passes,
// 1024 does not.
bool validId(unsigned short wDeviceID) { return wDeviceID < QClientMgr::kMaxDevices; }

} // namespace

QClientMgr::QClientMgr(QObject *parent)
    : QObject(parent)
{
    RegisterExchangeRecordMetaTypes();
}

QClientMgr::~QClientMgr()
{
    // Done by hand because automatic destruction runs in reverse order of declaration: it would
    // free each gate before its client, while m_current still held the old pointers and the
    // workers could still be running.
    for (int i = 0; i < kMaxDevices; ++i) {
        m_current[i].store(nullptr, std::memory_order_release);
        m_slots[i].client.reset();
        m_slots[i].gate.reset();
    }
}

QClientSocket *QClientMgr::CreateDeviceHandle(int iModelType, unsigned short wDeviceID, QObject *pReceiver,
                                              int iConnectType)
{
    if (!validId(wDeviceID))
        return nullptr;
    Slot &slot = m_slots[wDeviceID];
    // An occupied slot is returned untouched: pReceiver is not connected and the stored connection
    // kind stays as it was. To change the model type or the receiver, call DeleteDeviceHandle
    // first.
    if (slot.client)
        return slot.client.get();
    std::unique_ptr<QClientSocket> client = QClientFactory::Create(iModelType);
    if (!client) {
        qCWarning(lcNet) << "Can not Create Device Handle DeviceID = " << wDeviceID;
        return nullptr;
    }
    slot.client = std::move(client);
    // Kept for ConnectToServerVod, which derives its backup flag from it.
    slot.connectType = iConnectType;
    if (pReceiver) {
        // The gate is moved to the receiver's thread so that connections using it as context
        // deliver there, and it can be deleted without touching the window. Without a receiver
        // there is no gate and nothing is connected, but the client is still created and started.
        slot.gate = std::make_unique<QObject>();
        slot.gate->moveToThread(pReceiver->thread());
        QClientWiring::Connect(slot.client.get(), pReceiver, iConnectType, slot.gate.get());
    }
    // The release store pairs with the acquire load in IsValidDeviceHandle: a worker thread that
    // sees this pointer also sees the fully constructed and wired client behind it.
    m_current[wDeviceID].store(slot.client.get(), std::memory_order_release);
    // Only now may the client emit from its worker threads: the window's connections and the slot entry its frame
    // handlers read through are complete.
    slot.client->StartWorker();
    return slot.client.get();
}

bool QClientMgr::DeleteDeviceHandle(unsigned short wDeviceID, QClientSocket *pClient, QObject *)
{
    // The id is checked first because the second test indexes the array with it. A null pClient
    // equals the content of an empty slot, so that call returns true with nothing to delete.
    if (!validId(wDeviceID) || pClient != m_slots[wDeviceID].client.get())
        return false;
    Slot &slot = m_slots[wDeviceID];
    // The entry goes first: a frame handler still running on the client's worker thread then gets null. Deleting
    // the client stops that thread and, with the client, its connections; deleting the gate afterwards discards
    // the queued signals not yet delivered. So the window hears nothing more from this client.
    m_current[wDeviceID].store(nullptr, std::memory_order_release);
    slot.client.reset();
    slot.gate.reset();
    return true;
}

bool QClientMgr::IsValidDeviceHandle(unsigned short wDeviceID, QClientSocket *pClient) const
{
    // Null is rejected first, since an empty slot also holds null and would match it. The pointer
    // is only compared, never dereferenced, so callers may pass one whose client has already been
    // deleted.
    return pClient && validId(wDeviceID) && m_current[wDeviceID].load(std::memory_order_acquire) == pClient;
}

bool QClientMgr::IsSupportLogView(int iModelType)
{
    // A plain numeric range with both ends included, so the answer depends on the order of the
    // model type constants: a value added between these two is accepted without a change here.
    return iModelType >= DEVICE_SERIES_MB40NN && iModelType <= DEVICE_SERIES_VELMAR;
}

bool QClientMgr::IsSupportRemoteSearch(int iModelType)
{
    return IsKnownModelType(iModelType) && iModelType != DEVICE_SERIES_VISION;
}

bool QClientMgr::GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength)
{
    return DeviceTemplate::GetDefaultDeviceInfo(iModelType, pBuffer, piLength);
}

void QClientMgr::ScramblePassword(const char *in, int key, char *out)
{
    PasswordScramble::Scramble(in, key, out);
}

void QClientMgr::UnscramblePassword(const char *in, int key, char *out)
{
    PasswordScramble::Unscramble(in, key, out);
}

// ---------------------------------------------------------------- forwarders

int QClientMgr::GetDeviceType(unsigned short id, QClientSocket *c)
{
    // Like the other forwarders, this checks the handle before touching c, which may be gone. A
    // dropped call returns 0, the same as a client that does not implement the operation, so the
    // caller cannot tell the two apart.
    return IsValidDeviceHandle(id, c) ? c->GetDeviceType() : 0;
}

void QClientMgr::RequestDeviceType(unsigned short id, QClientSocket *c, QString strName, QString strAddress,
                                   int iPort, QString strUser, QString strPassword)
{
    // The only forwarder that also hands the device id on to the client.
    if (IsValidDeviceHandle(id, c))
        c->RequestDeviceType(id, strName, strAddress, iPort, strUser, strPassword);
}

bool QClientMgr::IsLiveConnected(unsigned short id, QClientSocket *c)
{
    return IsValidDeviceHandle(id, c) && c->IsLiveConnected();
}

void QClientMgr::ConnectToServerLive(unsigned short id, QClientSocket *c, const DEVICEINFO *pDeviceInfo)
{
    if (IsValidDeviceHandle(id, c))
        c->ConnectToServerLive(pDeviceInfo);
}

void QClientMgr::RequestUpgrade(unsigned short id, QClientSocket *c, QString strFirmwareFile)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestUpgrade(strFirmwareFile);
}

void QClientMgr::RequestSetupInfo(unsigned short id, QClientSocket *c)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestSetupInfo();
}

void QClientMgr::RequestLogList(unsigned short id, QClientSocket *c, TIMESTRUCT from, TIMESTRUCT to,
                                int iLogTypeFlags, int iReserved)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestLogList(from, to, iLogTypeFlags, iReserved);
}

void QClientMgr::RequestLiveVideo(unsigned short id, QClientSocket *c, int iStreamType, int iChannelBits)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestLiveVideo(iStreamType, iChannelBits);
}

void QClientMgr::RequestLiveAudio(unsigned short id, QClientSocket *c, int iChannelBits)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestLiveAudio(iChannelBits);
}

void QClientMgr::RequestAlarmOut(unsigned short id, QClientSocket *c, unsigned char iAlarm, bool bOn)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestAlarmOut(iAlarm, bOn);
}

void QClientMgr::RequestPTZControl(unsigned short id, QClientSocket *c, int iCommand, int iChannel, int iSpeed,
                                   int iSpeedRange, int iPreset)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestPTZControl(iCommand, iChannel, iSpeed, iSpeedRange, iPreset);
}

const char *QClientMgr::ReadLiveVideoFrame(unsigned short id, QClientSocket *c, int iReader, STREAM_FRAME_HEADER *h)
{
    // May run on a client's worker thread, so the check relies on the atomic m_current and never
    // reads m_slots. The returned data lies inside the client and must not be used once the client
    // is deleted.
    return IsValidDeviceHandle(id, c) ? c->ReadLiveVideoFrame(iReader, h) : nullptr;
}

const char *QClientMgr::ReadLiveAudioFrame(unsigned short id, QClientSocket *c, int iReader, STREAM_FRAME_HEADER *h)
{
    return IsValidDeviceHandle(id, c) ? c->ReadLiveAudioFrame(iReader, h) : nullptr;
}

void QClientMgr::RequestLiveTwoWayAudioConnect(unsigned short id, QClientSocket *c)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestLiveTwoWayAudioConnect();
}

void QClientMgr::SendLiveTwoWayAudioSendData(unsigned short id, QClientSocket *c, const short *pData, int iLength)
{
    if (IsValidDeviceHandle(id, c))
        c->SendLiveTwoWayAudioSendData(pData, iLength);
}

void QClientMgr::RequestLiveTwoWayAudioDisconnect(unsigned short id, QClientSocket *c)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestLiveTwoWayAudioDisconnect();
}

void QClientMgr::DisconnectToServerLive(unsigned short id, QClientSocket *c)
{
    if (IsValidDeviceHandle(id, c))
        c->DisconnectToServerLive();
}

bool QClientMgr::IsVodConnected(unsigned short id, QClientSocket *c)
{
    return IsValidDeviceHandle(id, c) && c->IsVodConnected();
}

void QClientMgr::ConnectToServerVod(unsigned short id, QClientSocket *c, const DEVICEINFO *pDeviceInfo,
                                    TIMESTRUCT from, TIMESTRUCT to)
{
    // The check also proves that id is within range, so m_slots can be indexed below it.
    if (!IsValidDeviceHandle(id, c))
        return;
    // A slot created with CONNECT_SEARCH (2) connects with the backup flag false, one with
    // CONNECT_BACKUP (3) with true. For CONNECT_LIVE (1) the call ends here without any signal or
    // error, so the kind given to CreateDeviceHandle decides whether playback can be opened at
    // all.
    const int kind = m_slots[id].connectType;
    if (kind == CONNECT_SEARCH || kind == CONNECT_BACKUP)
        c->ConnectToServerVod(pDeviceInfo, from, to, kind == CONNECT_BACKUP);
}

const TIMESTRUCT_LIST *QClientMgr::GetVodRecDates(unsigned short id, QClientSocket *c)
{
    // Null for a dropped call as well as for a client without recorded dates to offer, so callers
    // must test it. The list belongs to the client and goes with it.
    return IsValidDeviceHandle(id, c) ? c->GetVodRecDates() : nullptr;
}

const RECORD_TABLE *QClientMgr::GetVodRecHours(unsigned short id, QClientSocket *c, TIMESTRUCT day)
{
    return IsValidDeviceHandle(id, c) ? c->GetVodRecHours(day) : nullptr;
}

void QClientMgr::RequestVodChannel(unsigned short id, QClientSocket *c, bool bFlag, int iChannelBits)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodChannel(bFlag, iChannelBits);
}

void QClientMgr::RequestVodAudio(unsigned short id, QClientSocket *c, int iChannelBits)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodAudio(iChannelBits);
}

void QClientMgr::RequestVodRecDates(unsigned short id, QClientSocket *c)
{
    // Returns no result: the dates are read with GetVodRecDates once sig_VodReceiveNotifyRecDates
    // has arrived.
    if (IsValidDeviceHandle(id, c))
        c->RequestVodRecDates();
}

void QClientMgr::RequestVodRecHours(unsigned short id, QClientSocket *c, TIMESTRUCT day)
{
    // The signal for this request carries year, month and day, which lets the window match the
    // answer to the day it asked for.
    if (IsValidDeviceHandle(id, c))
        c->RequestVodRecHours(day);
}

void QClientMgr::RequestVodPlayNearTime(unsigned short id, QClientSocket *c, TIMESTRUCT time)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodPlayNearTime(time);
}

void QClientMgr::RequestVodReserved(unsigned short id, QClientSocket *c, TIMESTRUCT time)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodReserved(time);
}

void QClientMgr::RequestVodPlayTime(unsigned short id, QClientSocket *c, TIMESTRUCT time)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodPlayTime(time);
}

void QClientMgr::RequestVodPlayControl(unsigned short id, QClientSocket *c, int iPlayCommand)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodPlayControl(iPlayCommand);
}

const char *QClientMgr::ReadVodVideoFrame(unsigned short id, QClientSocket *c, int iReader, STREAM_FRAME_HEADER *h)
{
    // Follows the same thread and lifetime rules as ReadLiveVideoFrame.
    return IsValidDeviceHandle(id, c) ? c->ReadVodVideoFrame(iReader, h) : nullptr;
}

const char *QClientMgr::ReadVodAudioFrame(unsigned short id, QClientSocket *c, int iReader, STREAM_FRAME_HEADER *h)
{
    return IsValidDeviceHandle(id, c) ? c->ReadVodAudioFrame(iReader, h) : nullptr;
}

void QClientMgr::RequestVodBackupIndex(unsigned short id, QClientSocket *c, TIMESTRUCT from, TIMESTRUCT to,
                                       int iValue, bool bFlag)
{
    if (IsValidDeviceHandle(id, c))
        c->RequestVodBackupIndex(from, to, iValue, bFlag);
}

void QClientMgr::RequestVodBackup(unsigned short id, QClientSocket *c, TIMESTRUCT from, TIMESTRUCT to,
                                  int iChannelBits, bool bAudio)
{
    // Unlike ConnectToServerVod, the backup requests do not look at the slot's connection kind;
    // the client receives them whatever the slot was created for.
    if (IsValidDeviceHandle(id, c))
        c->RequestVodBackup(from, to, iChannelBits, bAudio);
}

void QClientMgr::DisconnectToServerVod(unsigned short id, QClientSocket *c)
{
    // Ends the connection only. The slot keeps its client and the handle stays valid, so the
    // window can connect again; DeleteDeviceHandle is what empties the slot.
    if (IsValidDeviceHandle(id, c))
        c->DisconnectToServerVod();
}
