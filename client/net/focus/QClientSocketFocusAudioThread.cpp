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
