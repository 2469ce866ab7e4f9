// The backup side of the playback connection: the size query, the second-by-second fetch and the way a backup
// goes on after a lost connection or ends.
#include "client/net/brenik/BrenikVodLink.h"

#include "client/net/NetLog.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/QClientSocketBrenik.h"

#include <QDebug>
#include <QTcpSocket>

namespace {
constexpr int kBackupHeadBytes = 36;
}

void BrenikVodLink::requestBackupIndex(const TIMESTRUCT& from, const TIMESTRUCT& to, bool audio)
{
    m_backupMode = 1;
    m_backupAudio = audio;
    m_sizeFrom = from;
    m_sizeTo = to;
    m_receiver.setLenient(false);
    sendAll(m_size.requests(from, to, m_map.units(), m_cameras, audio));
}

void BrenikVodLink::requestBackup(const TIMESTRUCT& from, const TIMESTRUCT& to, quint32 mask, bool audio)
{
    stopPaging();
    m_backupAudio = audio;
    m_start = from;
    m_backupEnd = to;
    m_backupMode = 2;
    m_backupStopped = false;
    m_receiver.setLenient(true);
    m_backupMask = mask;
    m_play.setChannelMask(mask);
    m_confirmedCommand = kBackupCommand;
    m_tabRead = false;

    BrenikBackupWriter::Recorder r;
    r.channels = m_cameras;
    r.modelCode = m_login.modelCode();
    r.pal = m_systemInfo.btPAL != 0;
    r.audioType = m_audioType.load();
    r.audioMap = m_login.audioMap();
    r.audioMask = audio ? mask : 0;
    m_writer.setRecorder(r);
    m_writer.forgetKeyFrames();

    BrenikPaging::Setup setup;
    setup.channels = m_cameras;
    setup.units = m_map.units();
    setup.mask = mask;
    setup.audio = audio;
    setup.modelCode = m_login.modelCode();
    run(m_paging.start(setup, from, to));
}

void BrenikVodLink::stopPaging()
{
    m_nextSecondTimer.stop();
    m_frameDataTimer.stop();
    m_backupReconnect.stop();
}

void BrenikVodLink::run(const BrenikPaging::Action& a)
{
    if (m_backupMode.load() != 2)
        return;
    sendAll(a.send);
    if (a.failed) {
        qCDebug(lcNet) << "Brenik backup: no data reply for" << BrenikPaging::kAbandonMs << "ms";
        vodError(QString(), QClientSocketBrenik::tr("The device did not send the recorded data."));
        return endBackup();
    }
    if (a.finished) {
        // Everything fetched and read: closing ends the backup (see OnVodDisconnected).
        stopPaging();
        m_confirmedCommand = 0;
        OnRequestDisconnectVod();
        return;
    }
    if (a.nextSecondTimerMs >= 0)
        m_nextSecondTimer.start(a.nextSecondTimerMs);
    if (a.dataTimerMs >= 0)
        m_frameDataTimer.start(a.dataTimerMs);
    if (a.headerStage)
        OnVodRequestOneSecFrameHeader();
    if (a.dataStage)
        OnVodRequestOneSecFrameData();
    if (a.nextSecond)
        OnVodRequestNextOneSecIndex();
}

void BrenikVodLink::OnVodRequestNextOneSecIndex()
{
    if (m_backupMode.load() == 2)
        run(m_paging.nextSecond(pendingVideo(), m_tabRead.load()));
}

void BrenikVodLink::OnVodRequestOneSecFrameHeader()
{
    if (m_backupMode.load() == 2)
        run(m_paging.headerStage());
}

void BrenikVodLink::OnVodRequestOneSecFrameData()
{
    if (m_backupMode.load() == 2)
        run(m_paging.dataStage(m_clock(), m_loggedIn.load() && !m_backupResume));
}

void BrenikVodLink::onBackupFrame(QByteArrayView f)
{
    if (m_backupMode.load() != 2)
        return;
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    if (total < kBackupHeadBytes)
        return;
    const int channel = int(std::min<quint32>(BrenikFrame::u32(f, 12), 0xFFFF));
    const QByteArrayView payload = f.sliced(kBackupHeadBytes, total - kBackupHeadBytes);
    if (m_paging.isHeaderList(channel, f))
        return run(m_paging.onHeaderList(channel, payload));
    const auto frame = m_paging.frameOf(f);
    if (!frame) {
        qCDebug(lcNet) << "Brenik backup: a data reply names no frame asked for";
        return;
    }
    const bool stored = m_writer.write(m_stream.videoRing(), frame->channel, frame->record, payload);
    if (stored)
        ++m_frames;
    if (m_writer.refused()) {
        // The frame is missing from the range: the backup ends as not complete rather than go on over the hole.
        qCWarning(lcNet) << "Brenik backup: the ring refused a frame of channel" << frame->channel;
        vodError(QString(), QClientSocket::BackupFrameLostText());
        return endBackup();
    }
    run(m_paging.onFrameDone(*frame, stored));
}

void BrenikVodLink::backupLost()
{
    if (m_backupReconnect.isActive())
        return; // already on its way back
    // What arrived before the line went dead is kept: only the rest is fetched again.
    for (int pass = 0; pass < 10000 && m_socket->bytesAvailable() > 0 && m_backupMode.load() == 2; ++pass)
        OnVodReadyRead();
    if (m_backupMode.load() != 2)
        return;
    m_nextSecondTimer.stop();
    m_frameDataTimer.stop();
    const auto resume = m_paging.resumePoint();
    if (!resume) {
        // Everything is fetched; the tab still reads what the ring holds before it hears of the end.
        m_backupStopped = true;
        abortQuietly(m_socket);
        return endWhenRead(0);
    }
    m_reconnecting = true;
    m_start = *resume;
    m_backupResume = true;
    abortQuietly(m_socket);
    m_backupReconnect.start(kReconnectMs);
}

void BrenikVodLink::endWhenRead(int ticks)
{
    if (m_backupMode.load() != 2 || !m_backupStopped)
        return; // a new connection came in between
    if (pendingVideo() > 0 && ticks < kEndReadTicks) {
        QTimer::singleShot(100, this, [this, ticks] { endWhenRead(ticks + 1); });
        return;
    }
    endBackup();
}

void BrenikVodLink::endBackup()
{
    m_backupStopped = true;
    abortQuietly(m_socket);
    closeSocket();
    // The tab's own disconnect, which follows, finds the end told already.
    tellEnd();
}

void BrenikVodLink::OnTimerConnectBackup()
{
    if (m_disconnectRequested || m_backupStopped)
        return;
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        abortQuietly(m_socket);
        m_backupReconnect.start(kReconnectMs);
        return;
    }
    // The rings keep what they hold: the tab reads on, and the fetch continues behind it.
    m_receiver.reset();
    m_play.reset();
    m_confirmedSpeed = BrenikPlayControl::kNormalSpeed;
    resetPacing();
    m_writer.forgetKeyFrames();
    m_readerFresh = true;
    m_socket->connectToHost(m_connection.address, m_connection.port, QIODevice::ReadWrite);
}
