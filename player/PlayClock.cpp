/*
 * Reads the system's UTC clock and puts the calling thread to sleep, or yields for non-positive
 * times.
 */
#include "player/PlayClock.h"

#include <QDateTime>
#include <QThread>

qint64 SystemPlayClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemPlayClock::sleepMs(int ms)
{
    if (ms <= 0)
        QThread::yieldCurrentThread();
    else
        QThread::msleep(ulong(ms));
}
