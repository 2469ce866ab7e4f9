/*
 * Moves the System category between the INI file and the model: general and date settings,
 * holidays, alarm outputs and two account lists. General values and accounts use one walk for both
 * directions. Alarm outputs have their own loop in the reader, which counts the outputs present,
 * and in the writer, which skips the absent ones. None of this depends on the channel count.
 */
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

namespace {

template <typename IO> void walkGeneral(ConfigModel::General &g, IO &io)
{
    io.i("GENERAL", "videoFormat", g.videoFormat, 0);
    io.i("GENERAL", "videoFormatManual", g.videoFormatManual, 0);
    io.i("GENERAL", "language", g.language, 0);
    io.i("GENERAL", "buzzer", g.buzzer, 0);
    io.i("GENERAL", "unitId", g.unitId, 0);
    io.i("GENERAL", "baseCamNumber", g.baseCamNumber, 0);
    io.i("GENERAL", "maxMenuTimeoutSec", g.maxMenuTimeoutSec, 0);
    // These two are kept under General in the model, but their section is [RECORDPOLICY], which
    // the record walk uses as well.
    io.i("RECORDPOLICY", "playbackProtectDay", g.playbackProtectDay, 0);
    io.i("RECORDPOLICY", "playbackProtectDayMode", g.playbackProtectDayMode, 0);
    io.i("GENERAL", "backupConfirm", g.backupConfirm, 0);
    io.i("GENERAL", "overWriteMode", g.overWriteMode, 0);
    io.i("DATETIME", "dateFormat", g.dateFormat, 0);
    io.i("DATETIME", "DST", g.DST, 0);
    io.i("DATETIME", "DSTZone", g.DSTZone, 0);
    io.i("NTP", "syncFlag", g.syncFlag, 0);
    io.i("DATETIME", "timeDateEnable", g.timeDateEnable, 0);
    if constexpr (IO::Reading)
        io.t("NTP", "serverDomain", g.serverDomain); // shown nowhere and never written: the file keeps its text
    // After a read the count is clamped to the size of the holidays array: 100 in the file becomes
    // 66, and a negative count becomes 0.
    io.i("HOLIDAYS", "holidayNum", g.holidayNum, 0);
    if constexpr (IO::Reading)
        g.holidayNum = qBound(0, g.holidayNum, ConfigModel::Holidays);
    // Bounded here as well, because the clamp above runs only when reading; on a write a larger
    // count would otherwise index past the array.
    for (int h = 0; h < qBound(0, g.holidayNum, ConfigModel::Holidays); ++h)
        io.i("HOLIDAYS", Key("holidays%d", h), g.holidays[h], 0);
}

// The fallbacks equal the initial values in DvrUser and ClientUser, so a slot without keys reads
// the same as a fresh one.
template <typename IO> void walkAccounts(ConfigModel &m, IO &io)
{
    for (int u = 0; u < ConfigModel::Users; ++u) {
        ConfigModel::DvrUser &d = m.dvrUsers[u];
        io.t("PASSWORD", Key("id%d", u), d.id, QStringLiteral("NONE"));
        io.t("PASSWORD", Key("passwd%d", u), d.passwd, QStringLiteral("NONE"));
        io.i("PASSWORD", Key("perm%d", u), d.perm, 0);
        ConfigModel::ClientUser &c = m.clientUsers[u];
        // The _0 at the end is fixed and only the slot number varies: the last slot uses
        // clientId7_0.
        io.t("PASSWORD_CLIENT", Key("clientId%d_0", u), c.id, QStringLiteral("NONE"));
        io.t("PASSWORD_CLIENT", Key("clientPasswd%d_0", u), c.passwd, QStringLiteral("NONE"));
        io.i("PASSWORD_CLIENT", Key("clientPerm%d_0", u), c.perm, 2);
        io.i("PASSWORD_CLIENT", Key("clientView%d_0", u), c.view, 15);
        io.i("PASSWORD_CLIENT", Key("clientPtz%d_0", u), c.ptz, 0);
        io.i("PASSWORD_CLIENT", Key("clientBackup%d_0", u), c.backup, 15);
        io.i("PASSWORD_CLIENT", Key("clientPlay%d_0", u), c.play, 0);
    }
}

} // namespace

void ReadSystemSections(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    // This value is kept in the network section; WriteSystemSections does not store it.
    io.i("CLIENT_NETWORK", "csReboot", m.network.csReboot, 0);
    walkGeneral(m.general, io);

    // Cleared first, so that a second read does not add to the old count. Powers of 0, -1, 1 and
    // -1 give 2.
    m.alarmOutCount = 0;
    for (int a = 0; a < ConfigModel::AlarmOutputs; ++a) {
        ConfigModel::Alarm &alarm = m.alarm[a];
        io.i("ALARM", Key("power%d", a), alarm.power, -1);
        if (alarm.power != -1)
            ++m.alarmOutCount;
        // Set to 1 without looking at the file; the writer stores a 1 as well.
        alarm.initialState = 1;
        io.i("ALARM", Key("delay%d", a), alarm.delay, 0);
        io.i("ALARM", Key("duration%d", a), alarm.duration, 0);
    }
    walkAccounts(m, io);
}

void WriteSystemSections(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    walkGeneral(m.general, io);
    // By index, not by count: an output the recorder does not have (power -1, key absent) is left out,
    // so a gap in the file never turns into "power1=-1" and the output after it is still written.
    for (int a = 0; a < ConfigModel::AlarmOutputs; ++a) {
        ConfigModel::Alarm &alarm = m.alarm[a];
        if (alarm.power == -1)
            continue;
        io.i("ALARM", Key("power%d", a), alarm.power, -1);
        ini.writeInt("ALARM", Key("initialState%d", a), 1);
        io.i("ALARM", Key("delay%d", a), alarm.delay, 0);
        io.i("ALARM", Key("duration%d", a), alarm.duration, 0);
    }
    walkAccounts(m, io);
}

} // namespace corvo
