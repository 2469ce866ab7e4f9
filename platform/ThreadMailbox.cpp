/*
 * post() stores a call under the mutex, then signals; the queued connection has runOne() take one
 * call out per signal.
 */
#include "platform/ThreadMailbox.h"

ThreadMailbox::ThreadMailbox(QObject *owner)
    : QObject(owner)
{
    connect(this, &ThreadMailbox::posted, this, &ThreadMailbox::runOne, Qt::QueuedConnection);
}

void ThreadMailbox::post(std::function<void()> call)
{
    {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    emit posted();
}

void ThreadMailbox::runOne()
{
    std::function<void()> call;
    {
        const std::lock_guard lock(m_mutex);
        if (m_calls.empty())
            return;
        call = std::move(m_calls.front());
        m_calls.pop_front();
    }
    // The mutex is released by now, so a call may itself post().
    call();
}
