/*
 * Builds the fixed and the computed item lists for one recorder. Fill is the entry point: it
 * combines literal lists with helpers that number channels, count ranges or add model-dependent
 * items. Since an item's position is its stored value, the order of each list is part of the data
 * format, and inserting an item in the middle would change the meaning of values already stored.
 */
#include "fastrig_h264/forms/H264Lists.h"

#include "fastrig_common/LanguageTable.h"

namespace {

// Calls the item function with 1 to n, so the item at index 0 carries number 1; n = 0 gives an
// empty list.
QStringList numbered(int n, QString (*item)(int))
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(item(i));
    return out;
}

// An empty `first` is left out and the numbers then start at index 0. With a first item and from =
// 1, index and number agree, because the text takes index 0.
QStringList counting(const QString &first, int from, int to)
{
    QStringList out;
    if (!first.isEmpty())
        out.append(first);
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

// These items follow the channel items, so their stored values start at the channel count and
// shift with it.
QStringList spotExtras(int modelCode)
{
    switch (modelCode) {
    case 19:
    case 21:
        return {"SEQ", "MUX(1~4)", "MUX(5~8)", "MUX(9~12)", "MUX(13~16)", "MUX(1~8)", "MUX(8~16)", "MUX(1~16)"};
    case 20:
        return {"SEQ", "MUX(1~4)", "MUX(5~8)", "MUX(1~8)"};
    default:
        return {"SEQ"};
    }
}

// The positions depend on n. For n = 4 the seven fixed items take 0 to 6, VLOSS CH-01 to CH-04
// take 7 to 10, ALARM CH-ALL is 11 and ALARM CH-01 to CH-04 take 12 to 15, which makes 16 items.
QStringList auxFunctionList(int n)
{
    QStringList out {"UNUSED", "NET CTRL", "REC FAIL", "REC WARNING", "DISK FULL", "RECORD STATUS", "VLOSS CH-ALL"};
    for (int i = 1; i <= n; ++i)
        out.append(QStringLiteral("VLOSS CH-%1").arg(i, 2, 10, QLatin1Char('0')));
    out.append(QStringLiteral("ALARM CH-ALL"));
    for (int i = 1; i <= n; ++i)
        out.append(QStringLiteral("ALARM CH-%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

// Built on the first call and shared afterwards; the reference stays valid for the rest of the
// run.
const QStringList &timezoneList()
{
    static const QStringList zones {
        "GMT", "America/Anchorage", "America/Chicago", "America/Dawson", "America/Denver", "America/Los_Angeles",
        "America/Mexico_City", "America/New_York", "America/Sao_Paulo", "America/Toronto", "America/Winnipeg",
        "Asia/Dubai", "Asia/Istanbul", "Asia/Seoul", "Asia/Tehran", "Asia/Tokyo", "Australia/Darwin",
        "Australia/Perth", "Australia/Sydney", "Europe/Amsterdam", "Europe/Athens", "Europe/Berlin",
        "Europe/Brussels", "Europe/Copenhagen", "Europe/Dublin", "Europe/Helsinki", "Europe/London", "Europe/Madrid",
        "Europe/Moscow", "Europe/Oslo", "Europe/Paris", "Europe/Prague", "Europe/Rome", "Europe/Stockholm",
        "Europe/Tallinn", "Europe/Vienna", "Europe/Warsaw", "Europe/Zurich", "Pacific/Auckland", "Pacific/Chatham",
        "Etc/GMT+14", "Etc/GMT+13", "Etc/GMT+12", "Etc/GMT+11", "Etc/GMT+10", "Etc/GMT+9", "Etc/GMT+8", "Etc/GMT+7",
        "Etc/GMT+6", "Etc/GMT+5", "Etc/GMT+4", "Etc/GMT+3", "Etc/GMT+2", "Etc/GMT+1", "Etc/GMT-1", "Etc/GMT-2",
        "Etc/GMT-3", "Etc/GMT-4", "Etc/GMT-5", "Etc/GMT-6", "Etc/GMT-7", "Etc/GMT-8", "Etc/GMT-9", "Etc/GMT-10",
        "Etc/GMT-11", "Etc/GMT-12", "Europe/Kaliningrad", "Europe/Samara", "Asia/Yekaterinburg", "Asia/Omsk",
        "Asia/Krasnoyarsk", "Asia/Irkutsk", "Asia/Yakutsk", "Asia/Vladivostok", "Asia/Magadan", "Asia/Kamchatka"};
    return zones;
}

} // namespace

// The sign place of the number stays blank, so every item has two blanks before its digits, 10 to 16 included.
QString H264Lists::ChannelItem(int number) { return QStringLiteral("CH  %1").arg(number); }
QString H264Lists::SensorItem(int number) { return QStringLiteral("Sensor  %1").arg(number); }

// Both lists have 11 rates, so an index is valid for either video type but can mean another rate:
// index 10 is 25 for type 1 and 30 otherwise.
QList<int> H264Lists::FrameRateList(int videoType)
{
    if (videoType == 1)
        return {0, 1, 2, 3, 4, 5, 7, 9, 13, 20, 25};
    return {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 30};
}

H264Lists H264Lists::Fill(int n, int modelCode, int videoType)
{
    H264Lists l;
    l.channels = numbered(n, &ChannelItem);
    l.sensors = numbered(n, &SensorItem);
    l.cameraChannels = l.channels;
    // ALL lands at index n, right after the channels, which is the entry number FrameRateBudget
    // also treats as ALL.
    l.channelsAll = l.channels + QStringList {"ALL"};
    l.sensorsAll = l.sensors + QStringList {"ALL"};
    l.channelLinks = l.channels + QStringList {"NONE"};
    l.ptzModels = {"NONE", "TVQ-720", "PELCO-D", "SENSORMATIC", "VICON", "SUNGJIN", "TVP-1300", "TVK-140C", "HITRON",
                   "SPECO CVC-927PTZ", "DMP23-H2", "ELMO", "LG-MULTIX", "LILIN", "CANON VC-C50iR"};
    l.baudRates = {"2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    l.sequenceTimes = {"2", "4", "5", "8", "10", "15", "30"};
    // With n = 8 and model code 20 this gives 8 + 4 = 12 items, with SEQ at index 8.
    l.spots = l.channels + spotExtras(modelCode);
    l.qualities = {"NORMAL", "ENHANCED", "FINE", "SUPER FINE"};
    l.recordModes = {"MANUAL", "CONTINUOUS", "MOTION", "SENSOR", "MOTION+SENSOR", "CONT.+EVENT", "SCHEDULE"};
    l.resolutions = videoType == 1 ? QStringList {"720 x 288", "360 x 288", "720 x 576"}
                                   : QStringList {"720 x 240", "360 x 240", "720 x 480"};
    l.eventPopdowns = {"CONT.", "5 Secs", "10 Secs", "30 Secs"};
    // Index k stands for 5 * k, so 0 to 60 fill 13 items.
    for (int t = 0; t <= 60; t += 5)
        l.relayTimes.append(QString::number(t));
    l.postAlarms = {"10", "20", "30", "40", "50", "60"};
    l.startPoints = {" 5 Min ago", "30 Min ago", " 1 Hour ago", " 6 Hour ago", "12 Hour ago", "24 Hour ago", "First"};
    l.vgas = {"640 x 480", "800 x 600", "1024 x 768", "1280 x 1024"};
    l.networkTypes = {"STATIC", "DHCP", "PPPoE"};
    l.bandwidths = {"Off", "100 Kbps", "200 Kbps", "300 Kbps", "500 Kbps", "1 Mbps", "2 Mbps", "3 Mbps", "5 Mbps",
                    "10 Mbps"};
    // "Def." takes index 0, so a stored value from 1 to 255 equals the number shown.
    l.matrixStarts = counting(QStringLiteral("Def."), 1, 255);
    l.networkAccess = {"Continuous", "1 Minute", "5 Minute", "15 Minute", "30 Minute", "1 Hour"};
    l.autoKeyLocks = {"OFF", "30 SEC", "1 MIN", "3 MIN", "5 MIN", "10 MIN"};
    l.dateFormats = {"YYYY/MM/DD", "MM/DD/YYYY", "DD/MM/YYYY"};
    // The names keep the row order of LanguageTable, so a list index is also a row index there.
    for (const LanguageRow &row : LanguageTable::Rows())
        l.languages.append(row.name);
    l.auxActive = {"HIGH", "LOW"};
    l.auxFunctions = auxFunctionList(n);
    l.forcedDeletions = counting(QStringLiteral("OFF"), 1, 100);
    l.timezones = timezoneList();
    l.ftpImages = {"5", "6", "7", "8", "9", "10"};
    l.emailSends = {"NO", "30 MIN", "1 HOUR", "2 HOUR", "5 HOUR", "12 HOUR", "24 HOUR", "2 min after event"};
    l.frameRates = FrameRateList(videoType);
    l.matrixEnabled = n != 4;
    return l;
}
