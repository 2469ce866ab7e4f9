/*
 * Gathers a device's cameras from the tile keys: 0x0203 sets bit 3 for device 2; cameras from 32
 * up have no bit.
 */
#include "client/app/LiveTargets.h"

quint32 LiveTargets::cameraMask(quint16 device) const
{
    quint32 mask = 0;
    for (auto it = tileOf.cbegin(); it != tileOf.cend(); ++it)
        if ((it.key() >> 8) == device && (it.key() & 0xFF) < 32)
            mask |= 1u << (it.key() & 0xFF);
    return mask;
}
