/*
 * Compares each status word with the mask kept from the previous reply, stores it when it differs
 * and reports that as a change.
 */
#include "client/net/velmar/VelmarStatusTracker.h"

namespace {

template <typename Header>
bool store(Header& header, quint32 mask)
{
    if (header.dwChannelMask == mask)
        return false;
    header.dwChannelMask = mask;
    return true;
}

}

VelmarStatusTracker::Changes VelmarStatusTracker::update(quint32 motion, quint32 sensor, quint32 alarm,
                                                         quint32 videoPresent)
{
    Changes changes;
    changes.motion = store(m_motion, motion);
    changes.sensor = store(m_sensor, sensor);
    changes.alarm = store(m_alarm, alarm);
    // Stored as the complement, so a camera losing video sets its bit: present 0x0F becomes loss
    // 0xFFFFFFF0.
    changes.videoLoss = store(m_videoLoss, ~videoPresent);
    return changes;
}
