#include "client/net/focus/QClientSocketFocusAudioThread.h"

#include "client/net/TsanAnnotate.h"
#include "client/net/focus/QClientSocketFocus.h"

QClientSocketFocusAudioThread::QClientSocketFocusAudioThread(QClientSocketFocus* client)
    : QThread(client)
    , m_client(client)
{
    // Runs on this thread after run() has returned; Stop()'s wait() then sees everything it did.
    connect(this, &QThread::finished, this, [this] { TsanAnnotate::Release(this); }, Qt::DirectConnection);
}

void QClientSocketFocusAudioThread::Stop()
{
    wait();
    TsanAnnotate::Acquire(this);
}

void QClientSocketFocusAudioThread::run()
{
    while (!m_client->m_stop.load()) {
        if (const FocusVodLink& vod = *m_client->m_vod; vod.isOpen()) {
            playbackPass(vod);
            continue;
        }
        const int before = m_client->liveAudioPending();
        if (before <= 0 || !m_client->liveAudioWanted()) {
            QThread::msleep(kIdleMs);
            continue;
        }
        emit m_client->sig_LiveReceiveNotifyAudio(m_client->m_notifyId.load());
        // A receiver that took nothing (none connected, or the entry not for it) must not make this loop spin.
        if (m_client->liveAudioPending() >= before)
            QThread::msleep(kIdleMs);
        else
            QThread::yieldCurrentThread();
    }
}

void QClientSocketFocusAudioThread::playbackPass(const FocusVodLink& vod)
{
    if (vod.cameras() == 0)
        return QThread::msleep(10);
    const int state = vod.state();
    if (state != FocusPlayControl::Backup && state != FocusPlayControl::Forward)
        return QThread::msleep(1);
    if (!vod.audioDue())
        return QThread::msleep(3);
    const int before = vod.pendingAudio();
    emit m_client->sig_VodReceiveNotifyAudio(m_client->m_notifyId.load());
    // A receiver that took nothing (none connected) must not make this loop spin. One that took a block goes round
    // again at once: a backup reads its pictures several times faster than they were recorded, and a pause after
    // every sound block (far longer than a millisecond on a busy machine) left the sound behind, to be cut off by
    // the backup's end.
    if (vod.pendingAudio() >= before && vod.audioDue())
        QThread::msleep(1);
}
