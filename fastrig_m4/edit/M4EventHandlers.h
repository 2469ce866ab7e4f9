#pragma once

#include <utility>

class M4Settings;

// The option, list and slider handlers of the M4 event page over the current variant's event record. Each stores
// the user's choice at once; the governing lists (sensor, alarm sensor, alarm motion, FTP trigger channel) store
// their position and tell which buttons to show for it. Positions and values outside the record are ignored.
class M4EventHandlers
{
public:
    explicit M4EventHandlers(M4Settings &settings) : m_settings(settings) {}

    enum class List { RelayTime, PostAlarmRecord, FtpImage, EmailSend, ProhibitionStart, ProhibitionEnd };
    enum class Option { Prohibition, Authentication };
    // The option arrays with one element a channel and the all-channels element n.
    enum class Element { SensorType, AlarmSensor, AlarmMotion, FtpTriggerSensor, FtpTriggerMotion };

    void ChooseList(List list, int position);
    void ChooseOption(Option option, int index);
    // A button of an element array clicked while its governing list stands on `position` (0..n).
    void ChooseElement(Element element, int position, int index);
    // The focus leaves an element array: on "ALL" (position n) the button shown, 0 for button 0 and 1 for anything
    // else, goes into every element 0..n.
    void LeaveElement(Element element, int position, int checkedButton);
    // The stored button of an element, -1 when it is neither 0 nor 1 (no button is turned on).
    int Shown(Element element, int position) const;

    struct SensorView
    {
        int sensorType = -1;
        int channelLink = -1; // -1: the link list stays where it was
        bool linkVisible = true;
    };
    SensorView ChooseSensor(int position);
    // Return the button to turn on for the new position (-1: none).
    int ChooseAlarmSensor(int position);
    int ChooseAlarmMotion(int position);
    std::pair<int, int> ChooseFtpTriggerChannel(int position);
    // Only a sensor 0..n-1 has a link; position n is "NONE".
    void ChooseChannelLink(int sensor, int position);
    // The slider value of the motion channel; -1 when the stored value lies outside 0..7.
    int ChooseMotionChannel(int channel) const;
    void MoveSensitivity(int channel, int value);

private:
    int n() const;
    int offsetOf(Element element, int position) const;

    M4Settings &m_settings;
};
