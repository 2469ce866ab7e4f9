#pragma once

#include "client/net/StatusHeaders.h"

#include <QtGlobal>

// The recorder reports all its event inputs in every status reply; the window wants to hear only
// about changes. Keeps the last signalled mask of each kind, across reconnections of one client.
class VelmarStatusTracker
{
public:
    struct Changes {
        bool motion = false;
        bool sensor = false;
        bool alarm = false;
        bool videoLoss = false;
    };

    // Takes the four words of a status reply (motion, sensor, alarm, video present) and tells
    // which kinds changed; the stored headers then hold the new masks.
    Changes update(quint32 motion, quint32 sensor, quint32 alarm, quint32 videoPresent);

    const MOTION_STATUS_HEADER& motion() const { return m_motion; }
    const SENSOR_STATUS_HEADER& sensor() const { return m_sensor; }
    const ALARM_STATUS_HEADER& alarm() const { return m_alarm; }
    const VIDEOLOSS_STATUS_HEADER& videoLoss() const { return m_videoLoss; }

private:
    MOTION_STATUS_HEADER m_motion;
    SENSOR_STATUS_HEADER m_sensor;
    ALARM_STATUS_HEADER m_alarm;
    VIDEOLOSS_STATUS_HEADER m_videoLoss;
};
