/*
 * Translates between the choices on the event page and the bytes and bit masks of the event
 * section. Refresh loads the view from the settings, and the Choose methods update view and
 * settings together, so there is no separate save step for a single choice. Channel, sensor and
 * alarm entries act as cursors: choosing one loads its values, and later choices are stored for
 * it. Alarm entry n() stands for all, and its value reaches the single entries through the Leave
 * methods or ApplyAll.
 */
#include "fastrig_h264/forms/EventPageLogic.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_h264/H264Settings.h"

namespace {
constexpr int kSensitivityMax = 7;
// The counts are exclusive limits for stored indexes: with 13 relay times, 12 is shown and 13 is
// ignored. They have to agree with the lengths of the page's lists.
constexpr int kPopdowns = 4;
constexpr int kRelayTimes = 13;
constexpr int kPostAlarms = 6;

// Plain functions with one signature, so that leaveAll can work on either alarm table through a
// pointer.
int alarmSensorAt(const H264Settings &s, int e) { return s.event.AlarmSensorAt(e); }
int alarmMotionAt(const H264Settings &s, int e) { return s.event.AlarmMotionAt(e); }
} // namespace

int EventPageLogic::n() const { return m_settings.channels(); }

bool EventPageLogic::maskBit(int at, int bit) const
{
    return ByteFields::IsBitSet(bit, m_settings.event.Word(at));
}

// Reads the whole 16-bit word, changes one bit and writes it back, so the flags of the other
// channels or sensors survive.
void EventPageLogic::setMaskBit(int at, int bit, bool on)
{
    m_settings.event.SetWord(at, quint16(ByteFields::SetBit(bit, on, m_settings.event.Word(at))));
}

void EventPageLogic::Refresh()
{
    const EventSection &ev = m_settings.event;
    // A stored value outside 0 to count-1 leaves the shown one as it was, so the page never gets
    // an index beyond its list from here.
    auto pick = [](int stored, int count, int &shown) {
        if (stored >= 0 && stored < count)
            shown = stored;
    };
    // The motion channel is kept from the view and not read from the settings; choosing it again
    // reloads its sensitivity and popup flag.
    ChooseMotionChannel(m_view.motionChannel);
    pick(ev.U8(ev.MotionTraceAt()), 2, m_view.motionTrace);
    pick(ev.U8(ev.EventPopdownMotionAt()), kPopdowns, m_view.popdownMotion);
    if (ev.U8(ev.SensorSelectedAt()) < n())
        ChooseSensor(ev.U8(ev.SensorSelectedAt()));
    pick(ev.U8(ev.EventPopdownSensorAt()), kPopdowns, m_view.popdownSensor);
    pick(ev.U8(ev.MatrixEventPopupAt()), 2, m_view.matrixPopup);
    // Here n() itself is allowed, as the "all" entry. ChooseAlarmSensorEntry does no range check
    // of its own, so this test keeps a bad stored byte from being used as an index.
    if (ev.U8(ev.AlarmSensorSelectedAt()) <= n())
        ChooseAlarmSensorEntry(ev.U8(ev.AlarmSensorSelectedAt()));
    if (ev.U8(ev.AlarmMotionSelectedAt()) <= n())
        ChooseAlarmMotionEntry(ev.U8(ev.AlarmMotionSelectedAt()));
    pick(ev.U8(ev.RelayTimeAt()), kRelayTimes, m_view.relayTime);
    pick(ev.U8(ev.AlarmRecordFailAt()), 2, m_view.recordFail);
    pick(ev.U8(ev.AlarmRecordWarningAt()), 2, m_view.recordWarning);
    pick(ev.U8(ev.PostAlarmRecordAt()), kPostAlarms, m_view.postAlarm);
}

void EventPageLogic::ChooseMotionChannel(int c)
{
    if (c < 0 || c >= n())
        return;
    m_view.motionChannel = c;
    const int v = m_settings.event.U8(m_settings.event.SensitivityAt(c));
    if (v <= kSensitivityMax)
        m_view.sensitivity = v;
    m_view.eventPopup = maskBit(m_settings.event.EventPopupAt(), c) ? 1 : 0;
}

// Stores v unchecked, relying on the slider's range.
void EventPageLogic::MoveSensitivity(int v)
{
    m_settings.event.SetU8(m_settings.event.SensitivityAt(m_view.motionChannel), quint8(v));
    m_view.sensitivity = v;
}

void EventPageLogic::ChooseEventPopup(int k)
{
    setMaskBit(m_settings.event.EventPopupAt(), m_view.motionChannel, k != 0);
    m_view.eventPopup = k;
}

void EventPageLogic::ChoosePopdownMotion(int k)
{
    m_settings.event.SetU8(m_settings.event.EventPopdownMotionAt(), quint8(k));
    m_view.popdownMotion = k;
}

void EventPageLogic::ChooseMatrixPopup(int k)
{
    m_view.matrixPopup = k;
    if (n() != 4) // the options are disabled on 4-channel recorders; a choice there stores nothing
        m_settings.event.SetU8(m_settings.event.MatrixEventPopupAt(), quint8(k));
}

void EventPageLogic::ChooseMotionTrace(int k)
{
    m_settings.event.SetU8(m_settings.event.MotionTraceAt(), quint8(k));
    m_view.motionTrace = k;
}

// Also remembers the selection in the settings, which is how Refresh finds it again.
void EventPageLogic::ChooseSensor(int s)
{
    if (s < 0 || s >= n())
        return;
    EventSection &ev = m_settings.event;
    m_view.sensor = s;
    ev.SetU8(ev.SensorSelectedAt(), quint8(s));
    if (ev.U8(ev.SensorTypeAt(s)) <= 1)
        m_view.sensorType = ev.U8(ev.SensorTypeAt(s));
    // Channel link has n()+1 valid values, 0 to n(), hence the <= where the sensor index uses <.
    if (ev.U8(ev.ChannelLinkAt(s)) <= n())
        m_view.channelLink = ev.U8(ev.ChannelLinkAt(s));
    m_view.sensorPopup = maskBit(ev.EventPopupSensorAt(), s) ? 1 : 0;
}

// With no sensor chosen yet there is no byte to write to, so the choice is dropped.
void EventPageLogic::ChooseSensorType(int k)
{
    if (m_view.sensor < 0)
        return;
    m_settings.event.SetU8(m_settings.event.SensorTypeAt(m_view.sensor), quint8(k));
    m_view.sensorType = k;
}

void EventPageLogic::ChooseChannelLink(int k)
{
    if (m_view.sensor < 0)
        return;
    m_settings.event.SetU8(m_settings.event.ChannelLinkAt(m_view.sensor), quint8(k));
    m_view.channelLink = k;
}

void EventPageLogic::ChooseSensorPopup(int k)
{
    if (m_view.sensor < 0)
        return;
    setMaskBit(m_settings.event.EventPopupSensorAt(), m_view.sensor, k != 0);
    m_view.sensorPopup = k;
}

void EventPageLogic::ChoosePopdownSensor(int k)
{
    m_settings.event.SetU8(m_settings.event.EventPopdownSensorAt(), quint8(k));
    m_view.popdownSensor = k;
}

void EventPageLogic::ChooseAlarmSensorEntry(int e)
{
    EventSection &ev = m_settings.event;
    m_view.alarmSensorEntry = e;
    ev.SetU8(ev.AlarmSensorSelectedAt(), quint8(e));
    if (ev.U8(ev.AlarmSensorAt(e)) <= 1)
        m_view.alarmSensor = ev.U8(ev.AlarmSensorAt(e));
}

void EventPageLogic::ChooseAlarmSensor(int k)
{
    if (m_view.alarmSensorEntry < 0)
        return;
    m_settings.event.SetU8(m_settings.event.AlarmSensorAt(m_view.alarmSensorEntry), quint8(k));
    m_view.alarmSensor = k;
}

void EventPageLogic::ChooseAlarmMotionEntry(int e)
{
    EventSection &ev = m_settings.event;
    m_view.alarmMotionEntry = e;
    ev.SetU8(ev.AlarmMotionSelectedAt(), quint8(e));
    if (ev.U8(ev.AlarmMotionAt(e)) <= 1)
        m_view.alarmMotion = ev.U8(ev.AlarmMotionAt(e));
}

void EventPageLogic::ChooseAlarmMotion(int k)
{
    if (m_view.alarmMotionEntry < 0)
        return;
    m_settings.event.SetU8(m_settings.event.AlarmMotionAt(m_view.alarmMotionEntry), quint8(k));
    m_view.alarmMotion = k;
}

// Does something only when the "all" entry is selected; leaving the options of a single entry
// changes nothing more.
void EventPageLogic::leaveAll(int entry, int shown, int (*at)(const H264Settings &, int))
{
    if (entry != n())
        return;
    // Runs through n() inclusive, so with 4 channels it writes five bytes, 0 to 4. Any shown value
    // but 0 is stored as 1.
    for (int e = 0; e <= n(); ++e)
        m_settings.event.SetU8(at(m_settings, e), shown == 0 ? 0 : 1);
}

void EventPageLogic::LeaveAlarmSensor() { leaveAll(m_view.alarmSensorEntry, m_view.alarmSensor, &alarmSensorAt); }
void EventPageLogic::LeaveAlarmMotion() { leaveAll(m_view.alarmMotionEntry, m_view.alarmMotion, &alarmMotionAt); }

void EventPageLogic::ChooseRecordFail(int k)
{
    m_settings.event.SetU8(m_settings.event.AlarmRecordFailAt(), quint8(k));
    m_view.recordFail = k;
}

void EventPageLogic::ChooseRecordWarning(int k)
{
    m_settings.event.SetU8(m_settings.event.AlarmRecordWarningAt(), quint8(k));
    m_view.recordWarning = k;
}

void EventPageLogic::ChooseRelayTime(int k)
{
    m_settings.event.SetU8(m_settings.event.RelayTimeAt(), quint8(k));
    m_view.relayTime = k;
}

void EventPageLogic::ChoosePostAlarm(int k)
{
    m_settings.event.SetU8(m_settings.event.PostAlarmRecordAt(), quint8(k));
    m_view.postAlarm = k;
}

// Spreads the "all" values without waiting for focus to leave the options, for instance when the
// user clicks ON and focus stays there. It copies the stored byte of entry n() to entries 0 to
// n()-1, where leaveAll writes the shown value.
void EventPageLogic::ApplyAll()
{
    EventSection &ev = m_settings.event;
    if (m_view.alarmSensorEntry == n())
        for (int c = 0; c < n(); ++c)
            ev.SetU8(ev.AlarmSensorAt(c), ev.U8(ev.AlarmSensorAt(n())));
    if (m_view.alarmMotionEntry == n())
        for (int c = 0; c < n(); ++c)
            ev.SetU8(ev.AlarmMotionAt(c), ev.U8(ev.AlarmMotionAt(n())));
}
