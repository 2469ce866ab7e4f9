/*
 * Supplies what the protocol families share: stopping the worker thread, passing calls to the
 * owner thread and dropping a socket silently. The rest is the set of neutral defaults that a
 * family overrides where it supports an operation. A family's destructor calls StopWorker before
 * its own members go, and the base destructor repeats the call.
 */
#include "client/net/QClientSocket.h"

#include "client/net/TsanAnnotate.h"
#include "platform/ThreadMailbox.h"

#include <QAbstractSocket>
#include <QSignalBlocker>

QClientSocket::QClientSocket(QObject *parent)
    : QThread(parent)
    , m_ownerCalls(new ThreadMailbox(this))
{
    RegisterExchangeRecordMetaTypes();
    // Runs on the worker thread after run() has returned; StopWorker's wait() then sees everything it did.
    connect(this, &QThread::finished, this, [this] { TsanAnnotate::Release(this); }, Qt::DirectConnection);
}

QClientSocket::~QClientSocket()
{
    // Last resort only: by now the family's part is gone, so its run() must have been stopped already.
    StopWorker();
}

// Empty for families without a worker, because QClientMgr calls it on every new client.
void QClientSocket::StartWorker() {}

void QClientSocket::StopWorker()
{
    // Makes a repeated call return at once, as when the base destructor follows the family's.
    if (!isRunning())
        return;
    // The interruption flag reaches a run() that polls it, quit() one that sits in an event loop.
    // The wait has no time limit, so a run() that heeds neither blocks the caller for good.
    requestInterruption();
    quit();
    wait();
    TsanAnnotate::Acquire(this);
}

bool QClientSocket::DeferToOwner(std::function<void()> call)
{
    // thread() is the thread this object belongs to, not the one it runs, so a call made inside
    // run() counts as foreign and is posted. False tells the caller to carry on with the work
    // itself.
    if (QThread::currentThread() == thread())
        return false;
    m_ownerCalls->post(std::move(call));
    return true;
}

void QClientSocket::AbortQuietly(QAbstractSocket *socket)
{
    // abort() can emit signals before it returns; the blocker holds them back and lifts the block
    // at the end of this function. The socket must not be null.
    const QSignalBlocker quiet(socket);
    socket->abort();
}

QString QClientSocket::BackupFrameLostText()
{
    return tr("A frame of the backup could not be kept, so the backup is not complete.");
}

// These defaults emit no signal, not even an error, so a window waiting for an answer to an
// unsupported request gets none.
int QClientSocket::GetDeviceType() { return 0; }
void QClientSocket::RequestDeviceType(unsigned short, QString, QString, int, QString, QString) {}
bool QClientSocket::IsLiveConnected() { return false; }
void QClientSocket::ConnectToServerLive(const DEVICEINFO *) {}
QString QClientSocket::GetLiveErrorString() { return QString(); }
void QClientSocket::RequestUpgrade(QString) {}
void QClientSocket::RequestSetupInfo() {}
void QClientSocket::RequestLogList(TIMESTRUCT, TIMESTRUCT, int, int) {}
void QClientSocket::RequestLiveVideo(int, int) {}
void QClientSocket::RequestLiveAudio(int) {}
void QClientSocket::RequestAlarmOut(unsigned char, bool) {}
void QClientSocket::RequestPTZControl(int, int, int, int, int) {}
const char *QClientSocket::ReadLiveVideoFrame(int, STREAM_FRAME_HEADER *) { return nullptr; }
const char *QClientSocket::ReadLiveAudioFrame(int, STREAM_FRAME_HEADER *) { return nullptr; }
void QClientSocket::RequestLiveTwoWayAudioConnect() {}
void QClientSocket::SendLiveTwoWayAudioSendData(const short *, int) {}
void QClientSocket::RequestLiveTwoWayAudioDisconnect() {}
void QClientSocket::DisconnectToServerLive() {}
bool QClientSocket::IsVodConnected() { return false; }
void QClientSocket::ConnectToServerVod(const DEVICEINFO *, TIMESTRUCT, TIMESTRUCT, bool) {}
QString QClientSocket::GetVodErrorString() { return QString(); }
const TIMESTRUCT_LIST *QClientSocket::GetVodRecDates() { return nullptr; }
const RECORD_TABLE *QClientSocket::GetVodRecHours(TIMESTRUCT) { return nullptr; }
void QClientSocket::RequestVodChannel(bool, int) {}
void QClientSocket::RequestVodAudio(int) {}
void QClientSocket::RequestVodRecDates() {}
void QClientSocket::RequestVodRecHours(TIMESTRUCT) {}
void QClientSocket::RequestVodPlayNearTime(TIMESTRUCT) {}
void QClientSocket::RequestVodReserved(TIMESTRUCT) {}
void QClientSocket::RequestVodPlayTime(TIMESTRUCT) {}
void QClientSocket::RequestVodPlayControl(int) {}
const char *QClientSocket::ReadVodVideoFrame(int, STREAM_FRAME_HEADER *) { return nullptr; }
const char *QClientSocket::ReadVodAudioFrame(int, STREAM_FRAME_HEADER *) { return nullptr; }
// An unsupported backup likewise ends without sig_VodCompleteBackup.
void QClientSocket::RequestVodBackupIndex(TIMESTRUCT, TIMESTRUCT, int, bool) {}
void QClientSocket::RequestVodBackup(TIMESTRUCT, TIMESTRUCT, int, bool) {}
void QClientSocket::DisconnectToServerVod() {}
