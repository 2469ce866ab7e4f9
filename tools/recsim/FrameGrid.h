#pragma once

#include <QtGlobal>

// The times a recorder takes its pictures at: picture n of the clock (milliseconds since 1970) at n * 1000 / fps,
// rounded down. Any second then holds exactly fps pictures, where stepping by the rounded interval (33 ms at 30
// pictures a second) would put 31 into some seconds.
namespace FrameGrid {

inline qint64 timeOf(qint64 n, int fps)
{
    return n * 1000 / fps;
}

// The last picture at or before ms.
inline qint64 indexAtOrBefore(qint64 ms, int fps)
{
    return ((ms + 1) * fps + 999) / 1000 - 1;
}

// The first picture at or after ms, and its time.
inline qint64 indexAtOrAfter(qint64 ms, int fps)
{
    return indexAtOrBefore(ms - 1, fps) + 1;
}

inline qint64 atOrAfter(qint64 ms, int fps)
{
    return timeOf(indexAtOrAfter(ms, fps), fps);
}

// The picture after the one at or before ms, and the one before the one at or after ms.
inline qint64 next(qint64 ms, int fps)
{
    return timeOf(indexAtOrBefore(ms, fps) + 1, fps);
}

inline qint64 previous(qint64 ms, int fps)
{
    return timeOf(indexAtOrAfter(ms, fps) - 1, fps);
}

} // namespace FrameGrid
