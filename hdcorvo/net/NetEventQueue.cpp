/*
 * Delivers events in posting order, using at most one pending zero-delay timer: post starts it,
 * and deliverOne starts it again while events remain.
 */
#include "hdcorvo/net/NetEventQueue.h"

#include <QPointer>
#include <QTimer>

void NetEventQueue::post(NetEvent event)
{
    m_events.push_back(std::move(event));
    if (!m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &NetEventQueue::deliverOne);
    }
}

void NetEventQueue::deliverOne()
{
    m_scheduled = false;
    if (m_events.empty())
        return;
    // Taken out before the call, because the handler may post, clear or destroy the queue.
    const NetEvent event = std::move(m_events.front());
    m_events.pop_front();
    const QPointer<NetEventQueue> alive(this);
    if (m_callback)
        m_callback(event);
    // The handler may have ended the program's dialog and with it this queue.
    if (alive && !m_events.empty() && !m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &NetEventQueue::deliverOne);
    }
}
