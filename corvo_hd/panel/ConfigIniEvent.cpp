/*
 * Moves the event settings between the INI file and m.event: the motion, sensor and video-loss
 * values of each channel, plus the message and popup values. One set of templated walks serves
 * both directions, with IniRead filling the model and IniWrite storing it. The walks stop at
 * m.channels(), so the channel count must be in the model before either entry point runs.
 */
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

namespace {

// Indexed by event kind, so the order must stay motion, alarm-in, video loss, as for EventKinds.
const char *const ActionSection[ConfigModel::EventKinds] = {"MOTION_EVENTACTION", "ALARM_IN_EVENTACTION",
                                                            "VIDEO_LOSS_EVENTACTION"};
const char *const InputSection[ConfigModel::EventKinds] = {"MOTION_EVENTINPUT", "ALARM_IN_EVENTINPUT",
                                                           "VIDEO_LOSS_EVENTINPUT"};

// The kind picks the section and is also the first number in the key: kind 1 on channel 3 gives
// [ALARM_IN_EVENTACTION] alarmDelay1_3.
template <typename IO> void walkActions(ConfigModel::EventAction &a, int kind, int c, IO &io)
{
    const char *s = ActionSection[kind];
    io.i(s, Key("buzzer%d_%d", kind, c), a.buzzer, 0);
    io.i(s, Key("alarmNumber%d_%d", kind, c), a.alarmNumber, 0);
    io.i(s, Key("alarmDelay%d_%d", kind, c), a.alarmDelay, 0);
    io.i(s, Key("alarmDuration%d_%d", kind, c), a.alarmDuration, 0);
    io.i(s, Key("record%d_%d", kind, c), a.record, 0);
    io.i(s, Key("presetChan%d_%d", kind, c), a.presetChan, 0);
    io.i(s, Key("presetIndex%d_%d", kind, c), a.presetIndex, 0);
    io.i(s, Key("presetEnable%d_%d", kind, c), a.presetEnable, 0);
    io.i(s, Key("email%d_%d", kind, c), a.email, 0);
}

// The sensor types live in one mask for all channels; the walk hands each channel its bit.
template <typename IO> void walkChannels(ConfigModel &m, IO &io, int &sensorBits)
{
    for (int c = 0; c < m.channels(); ++c) {
        ConfigModel::EventChannel &ch = m.event.channel[c];
        io.i(InputSection[0], Key("enable0_%d", c), ch.enable[0], 0);
        io.i("MOTIONAREA", Key("level[%d][0]", c), ch.motionLevel, 0);
        for (int r = 0; r < ConfigModel::GridRows; ++r)
            io.i("MOTIONAREA", Key("motion[%d][%d]", c, r), ch.motion[r], 0);
        walkActions(ch.action[0], 0, c, io);
        io.i(InputSection[1], Key("enable1_%d", c), ch.enable[1], 0);
        io.t("SENSOR", Key("name%d", c), ch.sensorName);
        if constexpr (IO::Reading) {
            // A mask of 5 gives channels 0 and 2 the value 1, and channels 1 and 3 the value 0.
            ch.sensorInitialState = (quint32(sensorBits) >> c) & 1;
        } else {
            // Just the value 1 sets a bit; anything else is stored as 0.
            if (ch.sensorInitialState == 1)
                sensorBits |= 1 << c;
            // Rewritten on each pass with the bits gathered so far, so the last channel leaves the
            // whole mask in the file. With no channels the key is not written.
            io.ini.writeInt("SENSOR", "initialStateBits", sensorBits);
        }
        walkActions(ch.action[1], 1, c, io);
        io.i(InputSection[2], Key("enable2_%d", c), ch.enable[2], 0);
        walkActions(ch.action[2], 2, c, io);
    }
}

template <typename IO> void walkDisplay(ConfigModel &m, IO &io)
{
    io.i("DISPLAY", "eventMessage", m.event.eventMessage, 0);
    io.i("DISPLAY", "eventPopup", m.event.eventPopup, 0);
    for (int c = 0; c < m.channels(); ++c)
        io.i("EVENTPOPUP", Key("eventSec%d", c), m.event.channel[c].eventSec, 0);
}

} // namespace

void ReadEventSections(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    if (m.channels() > 0) {
        // The recipient picker names the addresses the network category owns.
        for (int a = 0; a < ConfigModel::EmailAddresses; ++a)
            io.t("EMAIL", Key("address%d", a), m.network.emailAddress[a]);
    }
    int sensorBits = ini.readInt("SENSOR", "initialStateBits", 0);
    walkChannels(m, io, sensorBits);
    walkDisplay(m, io);
}

void WriteEventSections(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    // Starts empty, so the stored mask is built from the walked channels alone and takes no bits
    // from the old file.
    int sensorBits = 0;
    walkChannels(m, io, sensorBits);
    walkDisplay(m, io);
}

} // namespace corvo
