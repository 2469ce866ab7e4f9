/*
 * Prepares the setup pages for a channel count and video type by filling lists, setting captions
 * and lengths, and showing or hiding a few controls. It works through M4Surface and knows controls
 * only by name. Run derives the channel and sensor lists from the variant and fills the rest with
 * fixed entries. The values themselves are not set here, so callers select entries and refresh the
 * pages afterwards.
 */
#include "fastrig_m4/forms/SetupPageLayout.h"

#include "fastrig_m4/forms/M4Surface.h"

namespace {

bool knownVariant(int channels) { return channels == 4 || channels == 8 || channels == 16; }

// Both ends are included and shorter numbers are padded with zeros: numbers(0, 23, 2) gives 24
// entries from "00" to "23", while a width of 1 adds no padding. The list is empty when from is
// greater than to.
QStringList numbers(int from, int to, int width)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return out;
}

} // namespace

int SetupPageLayout::CameraHeight(int channels) { return channels == 4 ? 5295 : 5775; }

// Entries count from 1 while list positions count from 0, so channel c stands at position c - 1. A
// count of 0 gives an empty list.
QStringList SetupPageLayout::ChannelEntries(int channels, const QString &stem)
{
    QStringList out;
    for (int c = 1; c <= channels; ++c)
        out.append(stem + QLatin1Char(' ') + QString::number(c));
    return out;
}

// The position is the index of the "Resolution" button that gets the caption. Type 0 has the 240
// and 480 line sizes, every other value the 288 and 576 ones.
QStringList SetupPageLayout::ResolutionCaptions(int videoType)
{
    if (videoType == 0)
        return {QStringLiteral("720 x 240"), QStringLiteral("360 x 240"), QStringLiteral("720 x 480")};
    return {QStringLiteral("720 x 288"), QStringLiteral("360 x 288"), QStringLiteral("720 x 576")};
}

// May be run again for another variant: each list is set as a whole and visibility is set both
// ways, so a change from 16 to 4 channels hides what the larger variant showed.
void SetupPageLayout::Run(M4Surface &s, int n, int videoType)
{
    const bool known = knownVariant(n);
    // With an unknown channel count this block is skipped, so the camera page keeps its height,
    // its visible controls and its channel list. The other channel and sensor lists further down
    // are emptied instead.
    if (known) {
        s.SetHeight(QStringLiteral("CameraSetup"), CameraHeight(n));
        s.SetVisible(QStringLiteral("Frame0(4)"), n == 16);
        s.SetVisible(QStringLiteral("Label0(15)"), n != 4);
        s.SetVisible(QStringLiteral("Combo_Spot"), n != 4);
        s.SetItems(QStringLiteral("Combo_CameraSetup_Channel"), ChannelEntries(n));
    }
    const QStringList captions = ResolutionCaptions(videoType);
    for (int i = 0; i < 3; ++i)
        s.SetCaption(QStringLiteral("Resolution(%1)").arg(i), captions[i]);

    const QStringList channels = known ? ChannelEntries(n) : QStringList();
    const QStringList sensors = known ? ChannelEntries(n, QStringLiteral("Sensor ")) : QStringList();
    // Puts one extra word behind the channels, at the position equal to the channel count: with 8
    // channels, "ALL" stands at position 8. For an unknown variant the list stays empty, without
    // even the extra word.
    auto withLast = [known](const QStringList &entries, const char *last) {
        return known ? entries + QStringList {QLatin1String(last)} : QStringList();
    };
    s.SetItems(QStringLiteral("Combo_Spot"), withLast(channels, "SEQ"));
    s.SetItems(QStringLiteral("Combo_LoopThrough_Channel"), withLast(channels, "ALL"));
    s.SetItems(QStringLiteral("Combo_AudioSync"), withLast(channels, "NONE"));
    s.SetItems(QStringLiteral("Combo_RecordChannel"), withLast(channels, "ALL"));
    // This list has single channels only, with no "ALL" entry behind them.
    s.SetItems(QStringLiteral("Combo_MotionChannel"), channels);
    s.SetItems(QStringLiteral("Combo_Sensor"), withLast(sensors, "ALL"));
    s.SetItems(QStringLiteral("Combo_AlarmSensor"), withLast(sensors, "ALL"));
    s.SetItems(QStringLiteral("Combo_AlarmMotion"), withLast(channels, "ALL"));
    s.SetItems(QStringLiteral("Combo_FTPTrigger_Channel"), withLast(channels, "ALL"));
    s.SetItems(QStringLiteral("Combo_ChannelLink"), withLast(channels, "NONE"));
    s.SetItems(QStringLiteral("Combo_Playback_Channel"), withLast(channels, "ALL"));

    // Here and in the lists below the order is part of the meaning, because the surface selects
    // and reports entries by position. A new entry in the middle would shift the ones after it.
    s.SetItems(QStringLiteral("Combo_PTZModelNo"),
               {"NONE", "TVQ-720", "PELCO-D", "SENSORMATIC", "VICON", "SUNGJIN", "TVP-1300", "TVK-140C", "HITRON",
                "SPECO CVC-927PTZ", "DMP23-H2", "ELMO", "LG-MULTIX", "LILIN"});
    s.SetItems(QStringLiteral("Combo_BaudRate"), {"2400", "4800", "9600", "19200", "38400", "57600", "115200"});
    s.SetItems(QStringLiteral("Combo_Sequencetime"), {"2", "4", "5", "8", "10", "15", "30"});
    s.SetItems(QStringLiteral("Combo_LoopThrough_Impedance"), {"High", "75"});
    s.SetItems(QStringLiteral("Combo_Quality"), {"NORMAL", "ENHANCED", "FINE", "SUPER FINE"});
    s.SetItems(QStringLiteral("Combo_RecordMode"),
               {"MANUAL", "CONTINUOUS", "MOTION", "SENSOR", "MOTION+SENSOR", "SCHEDULE"});
    // Thirteen entries from 0 to 60 in steps of 5, so position p stands for 5 * p; position 3 is
    // "15".
    QStringList relay;
    for (int t = 0; t <= 60; t += 5)
        relay.append(QString::number(t));
    s.SetItems(QStringLiteral("Combo_RelayTime"), relay);
    s.SetItems(QStringLiteral("Combo_PostAlarmRecord"), {"10", "20", "30", "40", "50", "60"});
    s.SetItems(QStringLiteral("Combo_FTPImage"), {"5", "6", "7", "8", "9", "10"});
    s.SetItems(QStringLiteral("Combo_EmailSend"), {"NO", "30 MIN", "1 HOUR", "2 HOUR", "5 HOUR", "12 HOUR",
                                                   "24 HOUR", "2 min after event"});
    // Both prohibition lists and "Combo_ApplyHour" share these entries, in which the position
    // equals the hour.
    const QStringList hours = numbers(0, 23, 2);
    s.SetItems(QStringLiteral("Combo_ProhibitionStart"), hours);
    s.SetItems(QStringLiteral("Combo_ProhibitionEnd"), hours);
    s.SetItems(QStringLiteral("Combo_StartPoint"), {"30 Min ago", "1 Hour ago", "6 Hours ago", "12 Hours ago",
                                                    "24 Hours ago", "First"});
    s.SetItems(QStringLiteral("Combo_VGA"), {"Mode1", "Mode2", "Mode3"});
    // The positions are the network types of MainForm::ShowNetworkTypeFrame: 0 static, 1 DHCP, 2
    // PPPoE.
    s.SetItems(QStringLiteral("Combo_NetworkType"), {"STATIC", "DHCP", "PPPoE"});
    s.SetItems(QStringLiteral("Combo_Autokeylock"), {"OFF", "30 SEC", "1 MIN", "3 MIN", "5 MIN", "10 MIN"});
    s.SetItems(QStringLiteral("Combo_DateFormat"), {"YYYY/MM/DD", "MM/DD/YYYY", "DD/MM/YYYY"});
    s.SetItems(QStringLiteral("Combo_Language"), {"ENGLISH", "KOREAN", "JAPANESE", "SPANISH", "GERMAN", "FRENCH",
                                                  "POLISH", "RUSSIAN", "ITALIAN", "SLOVAK"});
    // There are two inputs and three outputs, each with its own function list. The names must
    // match the controls' names letter for letter, this spelling included.
    for (int k = 0; k < 2; ++k) {
        s.SetItems(QStringLiteral("Combo_AuxPortActiveIn(%1)").arg(k), {"HIGH", "LOW"});
        s.SetItems(QStringLiteral("Combo_AuxPortFuctionIn(%1)").arg(k),
                   {"unused", "Alarm Reset IN", "Record Start In", "Record ON/OFF"});
    }
    for (int k = 0; k < 3; ++k) {
        s.SetItems(QStringLiteral("Combo_AuxPortActiveOut(%1)").arg(k), {"HIGH", "LOW"});
        s.SetItems(QStringLiteral("Combo_AuxPortFuctionOut(%1)").arg(k),
                   {"unused", "Alarm Out", "Error Out", "Record Start Out", "Disk Full", "Record Status"});
    }
    // Months and days start at 1, so position 0 is "01". The day lists have 31 entries whatever
    // month is chosen.
    const QStringList months = numbers(1, 12, 2);
    const QStringList days = numbers(1, 31, 2);
    s.SetItems(QStringLiteral("Combo_StartDateM"), months);
    s.SetItems(QStringLiteral("Combo_EndDateM"), months);
    s.SetItems(QStringLiteral("Combo_StartDateD"), days);
    s.SetItems(QStringLiteral("Combo_EndDateD"), days);
    s.SetItems(QStringLiteral("Combo_ApplyHour"), hours);
    // "OFF" takes position 0, which makes the position equal to the number for the rest: position
    // 30 is "30", and the last of the 101 entries is "100".
    s.SetItems(QStringLiteral("Combo_Forced_Deletion"), QStringList {QStringLiteral("OFF")} + numbers(1, 100, 1));

    // The limit holds for typing in these four server boxes; 31 characters is the longest text
    // each takes.
    for (const char *box : {"txtDNSServer1", "txtDNSServer2", "txtFtpServerIP", "txtSMTPServerIP"})
        s.SetMaxLength(QLatin1String(box), 31);
}
