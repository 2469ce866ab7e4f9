#pragma once

#include <QtGlobal>

// Wall clock and sleeping of the playback thread; tests put a clock of their own in its place.
class PlayClock
{
public:
    virtual ~PlayClock() = default;
    virtual qint64 nowMs() const = 0; // milliseconds since 1970, UTC
    virtual void sleepMs(int ms) = 0; // 0 yields
};

class SystemPlayClock : public PlayClock
{
public:
    qint64 nowMs() const override;
    void sleepMs(int ms) override;
};
