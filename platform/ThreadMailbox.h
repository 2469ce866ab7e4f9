#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Runs calls on the thread its owner belongs to, whichever thread posts them, one call per turn of that thread's
// event loop and in the order they were posted (as Qt's queued calls would).
//
// A queued functor would carry its captures across threads inside Qt's event queue, whose locking ThreadSanitizer
// cannot see (Qt is not instrumented), so every captured value read on the other side is reported as a race. Here
// the calls cross under a standard mutex it can see, and Qt's queue only carries an empty wake-up.
class ThreadMailbox : public QObject
{
    Q_OBJECT

public:
    // A child of the owner, so it follows the owner to whichever thread it is moved to.
    explicit ThreadMailbox(QObject *owner);

    void post(std::function<void()> call);

signals:
    void posted();

private:
    void runOne();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
};
