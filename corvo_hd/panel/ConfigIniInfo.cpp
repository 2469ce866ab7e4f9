/*
 * Reads the recorder's own facts into the model, and moves the playback and monitor settings both
 * ways. ReadSystemInfo sets sysinfo.maxChan, by which the other categories limit their channel
 * loops through m.channels(), so it has to run before them. Playback uses one templated walk for
 * both directions, while monitor pairs a key table with pointers into the model.
 */
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

void ReadSystemInfo(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    ConfigModel::SystemInfo &s = m.sysinfo;
    for (int q = 0; q < 4; ++q)
        io.i("QUALITY_TABLE", Key("qualityTable%d", q), s.qualityTable[q], 0);
    io.t("SYSINFO", "version", s.version);
    io.t("SYSINFO", "productdate", s.productdate);
    io.t("SYSINFO", "macAddress", s.macAddress);
    io.t("SYSINFO", "hostId", s.hostId);
    io.i("GENERAL", "videoFormat", m.general.videoFormat, 0);
    // Any non-zero format reads as PAL; 0, which is also the fallback for a missing key, reads as
    // NTSC.
    m.videoStandardText = m.general.videoFormat != 0 ? QStringLiteral("PAL") : QStringLiteral("NTSC");
    // Held to 0..16 because the loops below index arrays of 16 entries: a file value of 32 becomes
    // 16, and -4 becomes 0.
    s.maxChan = qBound(0, ini.readInt("SYSINFO", "maxChan", 0), int(ConfigModel::Channels));
    s.maxAudio = qBound(0, ini.readInt("SYSINFO", "maxAudio", 0), int(ConfigModel::Channels));
    m.videoChannelsText = QStringLiteral("VIDEO %1CH").arg(s.maxChan);
    m.audioChannelsText = QStringLiteral("AUDIO %1CH").arg(s.maxAudio);
    io.i("RECINFO", "ResIndex", s.resIndex, 0);
    // Entries from maxChan on keep what they held before the read.
    for (int c = 0; c < s.maxChan; ++c) {
        io.i("RECINFO", Key("Res%d", c), s.res[c], 0);
        io.i("RECINFO", Key("TimeFPS%d", c), s.timeFps[c], 0);
        io.i("RECINFO", Key("TimeQual%d", c), s.timeQual[c], 0);
        io.i("RECINFO", Key("EventFPS%d", c), s.eventFps[c], 0);
        io.i("RECINFO", Key("EventQual%d", c), s.eventQual[c], 0);
    }
    for (int a = 0; a < s.maxAudio; ++a)
        io.i("AUDIOINFO", Key("AudioOnOff%d", a), s.audioOnOff[a], 0);
    io.i("OVERWRITEINFO", "OnOff", s.overwriteOnOff, 0);
}

namespace {

template <typename IO> void walkPlayback(ConfigModel::Playback &p, IO &io)
{
    io.i("PLAYBACK", "selectChannel", p.selectChannel, 0);
    io.i("PLAYBACK", "startingPoint", p.startingPoint, 0);
    io.i("PLAYBACK", "audioOnOff", p.audioOnOff, 0);
}

// Parallel to monitorValues: entry k here names the value that entry k there points to, so both
// must change together.
const char *const MonitorKeys[3] = {"saverEnable", "borderColor", "alphaBlending"};

// The pointers lead into the given Monitor, so they can be used only while it lives.
std::array<int *, 3> monitorValues(ConfigModel::Monitor &mon)
{
    return {&mon.saverEnable, &mon.borderColor, &mon.alphaBlending};
}

} // namespace

void ReadPlaybackSection(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    walkPlayback(m.playback, io);
}

void WritePlaybackSection(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    walkPlayback(m.playback, io);
}

void ReadMonitorSection(ConfigModel &m, const IniFile &ini)
{
    const auto values = monitorValues(m.monitor);
    // The fallback -1 marks a missing key, and WriteMonitorSection relies on that mark.
    for (int k = 0; k < 3; ++k)
        *values[k] = ini.readInt("MONITOR", MonitorKeys[k], -1);
}

void WriteMonitorSection(ConfigModel &m, IniFile &ini)
{
    const auto values = monitorValues(m.monitor);
    // -1 means the recorder has no such setting: it stays out of the file unless the page set it.
    for (int k = 0; k < 3; ++k) {
        if (*values[k] != -1)
            ini.writeInt("MONITOR", MonitorKeys[k], *values[k]);
    }
}

} // namespace corvo
