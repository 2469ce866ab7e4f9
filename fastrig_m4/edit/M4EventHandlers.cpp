/*
 * Turns choices on the event page into single-byte writes in the current event record, and stored
 * bytes back into what the controls show. Element arrays go through offsetOf, which maps an array
 * and a position to a byte offset, while Shown reads that byte back as a button number. The
 * governing lists first store their own position and then return the view for it. The channel
 * count is asked for anew on each call, so the limits follow the record in use.
 */
#include "fastrig_m4/edit/M4EventHandlers.h"

#include "fastrig_m4/M4Settings.h"

namespace {
constexpr int kSensitivityMax = 7;
} // namespace

int M4EventHandlers::n() const { return m_settings.event().channels(); }

// Position n is valid here, being the all-channels element; outside 0..n the result is -1, which
// callers must not use as an offset.
int M4EventHandlers::offsetOf(Element element, int e) const
{
    if (e < 0 || e > n())
        return -1;
    const M4EventRecord &ev = m_settings.event();
    switch (element) {
    case Element::SensorType: return ev.SensorTypeAt(e);
    case Element::AlarmSensor: return ev.AlarmSensorAt(e);
    case Element::AlarmMotion: return ev.AlarmMotionAt(e);
    case Element::FtpTriggerSensor: return ev.FtpTriggerSensorAt(e);
    case Element::FtpTriggerMotion: return ev.FtpTriggerMotionAt(e);
    }
    return -1;
}

void M4EventHandlers::ChooseList(List list, int position)
{
    M4EventRecord &ev = m_settings.event();
    int at = -1;
    switch (list) {
    case List::RelayTime: at = ev.RelayTimeAt(); break;
    case List::PostAlarmRecord: at = ev.PostAlarmRecordAt(); break;
    case List::FtpImage: at = ev.FtpAt() + M4EventRecord::FtpImage; break;
    case List::EmailSend: at = ev.EmailAt() + M4EventRecord::EmailSend; break;
    case List::ProhibitionStart: at = ev.EmailAt() + M4EventRecord::ProhibitionStart; break;
    case List::ProhibitionEnd: at = ev.EmailAt() + M4EventRecord::ProhibitionEnd; break;
    }
    // A list with nothing chosen reports -1, which the cast would turn into 255, so the range is
    // tested first.
    if (position >= 0 && position <= 255)
        ev.SetU8(at, quint8(position));
}

void M4EventHandlers::ChooseOption(Option option, int index)
{
    M4EventRecord &ev = m_settings.event();
    const int field = option == Option::Prohibition ? M4EventRecord::Prohibition : M4EventRecord::Authentication;
    const int at = ev.EmailAt() + field;
    if (index == 0 || index == 1)
        ev.SetU8(at, quint8(index));
}

void M4EventHandlers::ChooseElement(Element element, int position, int index)
{
    const int at = offsetOf(element, position);
    if (at >= 0 && (index == 0 || index == 1))
        m_settings.event().SetU8(at, quint8(index));
}

void M4EventHandlers::LeaveElement(Element element, int position, int checkedButton)
{
    if (position != n())
        return;
    // With no button on, checkedButton is -1 and the value spread is 1.
    const quint8 v = checkedButton == 0 ? 0 : 1;
    // The loop includes n, so the all-channels element ends up equal to the channels; offsetOf
    // cannot fail within these bounds.
    for (int e = 0; e <= n(); ++e)
        m_settings.event().SetU8(offsetOf(element, e), v);
}

int M4EventHandlers::Shown(Element element, int position) const
{
    const int at = offsetOf(element, position);
    const int v = at < 0 ? -1 : m_settings.event().U8(at);
    // Bytes from a file or a recorder can hold other values: a stored 7 gives -1 instead of a
    // button that does not exist.
    return v == 0 || v == 1 ? v : -1;
}

M4EventHandlers::SensorView M4EventHandlers::ChooseSensor(int position)
{
    SensorView view;
    M4EventRecord &ev = m_settings.event();
    if (position < 0 || position > n())
        return view;
    // The position is itself a field of the record, so a mere change of the list already alters
    // the settings; on the all-channels entry the stored value is n.
    ev.SetU8(ev.SensorChannelAt(), quint8(position));
    view.sensorType = Shown(Element::SensorType, position);
    if (position < n()) {
        const int link = ev.U8(ev.ChannelLinkAt(position));
        // A link equal to n is valid and stands for no link. With 4 channels a stored 4 is shown,
        // while a stored 5 gives -1.
        view.channelLink = link <= n() ? link : -1;
    }
    view.linkVisible = position != n();
    return view;
}

int M4EventHandlers::ChooseAlarmSensor(int position)
{
    M4EventRecord &ev = m_settings.event();
    if (position < 0 || position > n())
        return -1;
    ev.SetU8(ev.AlarmSensorChannelAt(), quint8(position));
    return Shown(Element::AlarmSensor, position);
}

int M4EventHandlers::ChooseAlarmMotion(int position)
{
    M4EventRecord &ev = m_settings.event();
    if (position < 0 || position > n())
        return -1;
    ev.SetU8(ev.AlarmMotionChannelAt(), quint8(position));
    return Shown(Element::AlarmMotion, position);
}

std::pair<int, int> M4EventHandlers::ChooseFtpTriggerChannel(int position)
{
    M4EventRecord &ev = m_settings.event();
    if (position < 0 || position > n())
        return {-1, -1};
    ev.SetU8(ev.FtpTriggerAt(), quint8(position));
    // One position governs both arrays; the sensor button comes first in the pair and the motion
    // button second.
    return {Shown(Element::FtpTriggerSensor, position), Shown(Element::FtpTriggerMotion, position)};
}

void M4EventHandlers::ChooseChannelLink(int sensor, int position)
{
    M4EventRecord &ev = m_settings.event();
    if (sensor >= 0 && sensor < n() && position >= 0 && position <= n())
        ev.SetU8(ev.ChannelLinkAt(sensor), quint8(position));
}

int M4EventHandlers::ChooseMotionChannel(int channel) const
{
    // Sensitivity has no all-channels element, so n is refused here, unlike in the lists above.
    if (channel < 0 || channel >= n())
        return -1;
    const int v = m_settings.event().U8(m_settings.event().SensitivityAt(channel));
    return v <= kSensitivityMax ? v : -1;
}

void M4EventHandlers::MoveSensitivity(int channel, int value)
{
    if (channel >= 0 && channel < n() && value >= 0 && value <= kSensitivityMax)
        m_settings.event().SetU8(m_settings.event().SensitivityAt(channel), quint8(value));
}
