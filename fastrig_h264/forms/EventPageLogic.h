#pragma once

#include <functional>

class H264Settings;

// The event page over the event section: the shown motion channel, sensor and the two alarm-output entries, the
// two pop-up masks (one bit per channel or sensor) and the single bytes. The page shows no messages.
class EventPageLogic
{
public:
    struct View
    {
        int motionChannel = 0, sensitivity = -1, eventPopup = -1, motionTrace = -1, popdownMotion = -1,
            matrixPopup = -1, sensor = -1, sensorType = -1, channelLink = -1, sensorPopup = -1, popdownSensor = -1,
            alarmSensorEntry = -1, alarmSensor = -1, alarmMotionEntry = -1, alarmMotion = -1, relayTime = -1,
            recordFail = -1, recordWarning = -1, postAlarm = -1;
    };

    explicit EventPageLogic(H264Settings &settings) : m_settings(settings) {}

    const View &view() const { return m_view; }
    void Refresh();
    void ChooseMotionChannel(int c);
    void MoveSensitivity(int v);
    void ChooseEventPopup(int k);
    void ChoosePopdownMotion(int k);
    void ChooseMatrixPopup(int k);
    void ChooseMotionTrace(int k);
    void ChooseSensor(int s);
    void ChooseSensorType(int k);
    void ChooseChannelLink(int k);
    void ChooseSensorPopup(int k);
    void ChoosePopdownSensor(int k);
    void ChooseAlarmSensorEntry(int e);
    void ChooseAlarmSensor(int k);
    void ChooseAlarmMotionEntry(int e);
    void ChooseAlarmMotion(int k);
    // The option groups left while their list stands on ALL: every entry takes the shown state.
    void LeaveAlarmSensor();
    void LeaveAlarmMotion();
    void ChooseRecordFail(int k);
    void ChooseRecordWarning(int k);
    void ChooseRelayTime(int k);
    void ChoosePostAlarm(int k);
    // The event part of the copy of the ALL entries.
    void ApplyAll();

private:
    int n() const;
    bool maskBit(int at, int bit) const;
    void setMaskBit(int at, int bit, bool on);
    void leaveAll(int entry, int shown, int (*at)(const H264Settings &, int));

    H264Settings &m_settings;
    View m_view;
};
