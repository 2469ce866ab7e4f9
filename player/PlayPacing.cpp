/*
 * Divides wall or stream milliseconds by a factor picked by speed index: at 4, 1000 ms of wall
 * time count as 250 and stream time stays whole.
 */
#include "player/PlayPacing.h"

qint64 PlayPacing::ScaledWall(int speed, qint64 w)
{
    if (speed <= 2)
        return w / 16;
    switch (speed) {
    case 3: return w / 8;
    case 4: return w / 4;
    case 5: return w / 2;
    default: return w;
    }
}

qint64 PlayPacing::ScaledStream(int speed, qint64 s)
{
    if (speed >= 10)
        return s / 16;
    switch (speed) {
    case 7: return s / 2;
    case 8: return s / 4;
    case 9: return s / 8;
    default: return s;
    }
}
