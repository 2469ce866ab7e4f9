/*
 * Turns a downloaded configuration into what the panel reads, working on an IniFile the caller
 * owns and keeping no state between calls. ConfigTransfer adds the device facts to the recorder's
 * text, writes the result to disk and loads it again. It then has Preprocess derive today's
 * recording figures and saves the file before the panel gets it. ModelOf reads back the model that
 * AddDeviceFacts stored, so the facts must go in first. BuiltInLists serves the offline defaults,
 * where no recorder has sent its own names.
 */
#include "hdcorvo/app/ConfigDownload.h"

#include "corvo_hd/panel/IniFile.h"
#include "hdcorvo/net/IDeviceNet.h"
#include "platform/PrivateFile.h"

#include <QSettings>

bool ConfigDownload::WriteRaw(const QString &path, const QByteArray &text)
{
    return platform::PrivateFile::write(path, text);
}

// Must run before the text is written to disk, since the panel and ModelOf see these values only
// through the saved file. workFolder is joined to the file names as it stands, so it has to end in
// a separator.
void ConfigDownload::AddDeviceFacts(IniFile &ini, IDeviceNet &net, int h, int audioChannels, const QString &workFolder)
{
    ini.writeText("SYSINFO", "productdate", net.GetProductDate(h));
    // A count outside the 16 channels is clamped: -1 is stored as 0 and 20 as 16.
    ini.writeInt("SYSINFO", "maxAudio", qBound(0, audioChannels, 16));
    ini.writeText("SYSINFO", "macAddress", net.GetMacAddress(h));
    ini.writeInt("SYSINFO", "Model", net.GetModel(h));
    // Stored as text, with any nonzero CPU type reduced to "1".
    ini.writeText("SYSINFO", "CPUTYPE", net.GetCPUType(h) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    for (int c = 0; c < 16; ++c) {
        ini.writeInt("CAMARAGRID", "cameraType" + QByteArray::number(c), net.GetCameraType(h, c));
        // The name has to match DeviceConversation::snapshotPath, which decides where the pictures
        // are saved. The path is entered for all 16 channels, even where no snapshot was written.
        ini.writeText("CAMERA_IMG", "ImagePath" + QByteArray::number(c), workFolder + QStringLiteral("cam%1.bmp").arg(c));
    }
}

int ConfigDownload::DayOfWeek(int year, int month, int day)
{
    // Sakamoto's method.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // Keeps the index into offsets in range. A date of 0 has month 0 and so yields 0, the same
    // value as a Sunday.
    if (month < 1 || month > 12)
        return 0;
    // January and February count with the year before, so a leap day takes effect only from March.
    // 29 February 2024 is reckoned with 2023: 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 =
    // 4, a Thursday.
    if (month < 3)
        year -= 1;
    // C++ keeps the sign of the dividend in %, so the added 7 and second % bring a negative sum
    // back into 0 to 6.
    return ((year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7 + 7) % 7;
}

// Changes ini in memory only; the caller has to save it. Without a disk the figures are zeroed and
// the schedule is not consulted. With one, the holiday list, weekday and hour select a policy, and
// the policy selects which schedule figures are copied for each camera.
int ConfigDownload::Preprocess(IniFile &ini, int diskCount, int recorderDate, int recorderTime)
{
    // Per-camera keys end in the index: key("Res", 3) gives "Res3".
    const auto key = [](const char *name, int i) { return QByteArray(name) + QByteArray::number(i); };
    if (diskCount == 0) {
        for (int i = 0; i < 16; ++i) {
            ini.writeInt("AUDIOINFO", key("AudioOnOff", i), 0);
            for (const char *k : {"Res", "TimeFPS", "TimeQual", "EventFPS", "EventQual"})
                ini.writeInt("RECINFO", key(k, i), 0);
        }
        ini.writeInt("RECINFO", "ResIndex", 0);
        ini.writeInt("OVERWRITEINFO", "OnOff", 0);
        ini.writeInt("DATETIMEINFO", "DATE", 0);
        ini.writeInt("DATETIMEINFO", "TIME", 0);
        return ini.readInt("NTP", "syncFlag", -1);
    }
    for (int i = 0; i < 16; ++i) {
        ini.writeInt("AUDIOINFO", key("AudioOnOff", i), ini.readInt("AUDIORECORD", key("record", i), 0));
        ini.writeInt("RECINFO", key("Res", i), ini.readInt("CAMERASETUP", key("cameraResol", i), 0));
    }
    // Date and time arrive as packed decimals: 20240315 splits into 2024, 3 and 15, and a time of
    // 143000 gives hour 14.
    const int year = recorderDate / 10000;
    const int month = recorderDate / 100 % 100;
    const int day = recorderDate % 100;
    const int hour = recorderTime / 10000;
    int dayType = DayOfWeek(year, month, day);
    const int holidays = ini.readInt("HOLIDAYS", "holidayNum", 0);
    // Month and day without the year, so a listed holiday applies every year.
    const QString today = QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
    // holidayNum comes from the file, so the cap of 1000 bounds the loop whatever number stands
    // there.
    for (int h = 0; h < holidays && h < 1000; ++h) {
        const int listed = ini.readInt("HOLIDAYS", key("holidays", h), 0);
        // An int has no leading zero, so 101 is padded to "0101" to match 1 January. A missing
        // entry reads as 0 and becomes "0000", which equals no real date.
        if (QStringLiteral("%1").arg(listed, 4, 10, QLatin1Char('0')) == today) {
            // Weekdays use 0 to 6; 7 selects the holiday row of the policy table and overrides the
            // weekday.
            dayType = 7;
            break;
        }
    }
    // For Friday 15 March 2024 at 14 hours the key is "custom5_14". A missing key reads as 0, the
    // "day" policy.
    const int policy = ini.readInt("RECORDPOLICY", "custom" + QByteArray::number(dayType) + "_" + QByteArray::number(hour), 0);
    ini.writeInt("RECINFO", "ResIndex", policy);
    // The position is the policy number, so the order must not change.
    static const char *const prefixes[] = {"day", "night", "weekend"};
    for (int i = 0; i < 16; ++i) {
        int figures[4] = {0, 0, 0, 0};
        // A policy outside 0 to 2 has no prefix and leaves the four figures at zero. Policy 1 for
        // camera 4 reads "nightFps4" into TimeFPS4, and so on.
        if (policy >= 0 && policy <= 2) {
            const QByteArray p(prefixes[policy]);
            figures[0] = ini.readInt("RECORD_SCHEDULE", key(p + "Fps", i), 0);
            figures[1] = ini.readInt("RECORD_SCHEDULE", key(p + "Quality", i), 0);
            figures[2] = ini.readInt("RECORD_SCHEDULE", key(p + "EventFps", i), 0);
            figures[3] = ini.readInt("RECORD_SCHEDULE", key(p + "EventQuality", i), 0);
        }
        ini.writeInt("RECINFO", key("TimeFPS", i), figures[0]);
        ini.writeInt("RECINFO", key("TimeQual", i), figures[1]);
        ini.writeInt("RECINFO", key("EventFPS", i), figures[2]);
        ini.writeInt("RECINFO", key("EventQual", i), figures[3]);
    }
    ini.writeInt("OVERWRITEINFO", "OnOff", ini.readInt("GENERAL", "overWriteMode", 0));
    return ini.readInt("NTP", "syncFlag", -1);
}

int ConfigDownload::ModelOf(const IniFile &ini)
{
    const int model = ini.readInt("SYSINFO", "Model", 0);
    // The caller adds 100, so the panel is given 100 to 199; a file without the key gives 100.
    return model >= 0 && model <= 99 ? model : 0;
}

// The five lists are returned by position: DDNS, languages, time zones, PTZ protocols,
// controllers. Swapping two of them would still compile.
IPanelHost::NameLists ConfigDownload::BuiltInLists()
{
    const auto bytes = [](const QStringList &l) {
        QList<QByteArray> out;
        for (const QString &s : l)
            out << s.toUtf8();
        return out;
    };
    // A default QSettings finds its store through the application's organization and name, which
    // must be set before this runs. It is read on each call, so a changed setting shows the next
    // time.
    QSettings settings;
    const QStringList ddns {QStringLiteral("NONE"),
                            settings.value(QStringLiteral("HDCorvo/DdnsServer1"), QStringLiteral("ddns1.example.net")).toString(),
                            settings.value(QStringLiteral("HDCorvo/DdnsServer2"), QStringLiteral("ddns2.example.net")).toString()};
    const QStringList languages {"ENGLISH", "FRENCH", "GERMAN", "SPANISH", "KOREAN"};
    // Several entries share an offset, GMT-07:00 alone having three, so the offset does not
    // identify an entry.
    const QStringList zones {
        "GMT-12:00 International Date Line West", "GMT-11:00 Midway Island, Samoa", "GMT-10:00 Hawaii",
        "GMT-09:00 Alaska", "GMT-08:00 Pacific Time(US & Canada); Tijuana", "GMT-07:00 Mountain Time (US & Canada)",
        "GMT-07:00 Arizona", "GMT-07:00 Chihuahua, Mazatlan", "GMT-06:00 Mexico City, Tegucigalpa",
        "GMT-06:00 Saskatchewan", "GMT-06:00 Central Time (US & Canada)", "GMT-06:00 Central America",
        "GMT-05:00 Eastern Time (US & Canada)", "GMT-05:00 Bogota, Lima, Quito", "GMT-05:00 Indiana(East)",
        "GMT-04:00 Atlantic Time ( Canada)", "GMT-04:00 Santiago", "GMT-04:00 Caracas, Las Paz",
        "GMT-03:00 Greenland", "GMT-03:00 Buenos Aires, Georgetown", "GMT-03:00 Brasilia", "GMT-02:00 Mid-Atlantic",
        "GMT-01:00 Cape Verde Is.", "GMT-01:00 Azores",
        "GMT-00:00 Greenwich Mean Time :Dublin, Edinbrugh, Lisbon, London", "GMT-00:00 Casablanca, Monrovia",
        "GMT+01:00 Belgrade, Bratislava, Budapest, Ljubljana, Prague", "GMT+01:00 Brussels, Copenhagen, Madrid, Paris",
        "GMT+01:00 Sarajevo, Skopje, Sofija, Warsaw", "GMT+01:00 West Central Africa",
        "GMT+01:00 Amsterdam, Berlin, Bern, Rome, Stockholom, Vienna", "GMT+02:00 Bucharest",
        "GMT+02:00 Athens, Istanbul, Minsk", "GMT+02:00 Jerusalem", "GMT+02:00 Cairo", "GMT+02:00 Harare, Pretoria",
        "GMT+02:00 Helsinki, Riga, Tallinn", "GMT+03:00 Nairobi", "GMT+03:00 Moscow, St.Petersburg, Volgogr",
        "GMT+03:00 Baghdad, Kuwait, Riyadh", "GMT+03:00 Kuwait, Riyadh", "GMT+04:00 Baku, Tbilisi",
        "GMT+04:00 Abu Dhabi, Muscat", "GMT+05:00 Ekaterinburg", "GMT+05:00 Islamabad, Karachi, Tashkent",
        "GMT+06:00 Sri Jayawardenepura", "GMT+06:00 Astana, Almaty, Dhaka", "GMT+06:00 Almaty, Novosiirsk",
        "GMT+07:00 Bangkok, Hanoi, Jakarta", "GMT+07:00 Krasnoyarsk",
        "GMT+08:00 Beijing, Chongqing, Hong Kong, Urumqi", "GMT+08:00 Irkutsk, Ulaan Bataar",
        "GMT+08:00 Kuala Lumpur, Singapore", "GMT+08:00 Taipei", "GMT+08:00 Perth", "GMT+09:00 Seoul",
        "GMT+09:00 Yakutsk", "GMT+09:00 Osaka, Sapporo, Tokyo", "GMT+10:00 Guam, Port Moresby", "GMT+10:00 Brisbane",
        "GMT+10:00 Vladivostok", "GMT+10:00 Canberra, Melbourne, Sydney", "GMT+10:00 Hobart",
        "GMT+11:00 Magadan, Solomon Is.., New Caled", "GMT+12:00 Auckland, Wellington",
        "GMT+12:00 Fiji, Kamchatka, Marshall Is.", "GMT+13:00 Nuku'alofa"};
    const QStringList ptz {"None", "Pelco-D", "Pelco-P", "NVCC-Z42N", "CyberDome(KALATEL)", "Samsung",
                           "Samsung Techwin", "Sungjin", "Quenmore", "TVM-730", "DS120", "Fastraxll", "Sensormatic",
                           "PIH-7600", "Eyeview Dome", "ERNA Tech", "KT-318PLN", "Acutvista", "Panasonic WV-CS950",
                           "PTC-401C", "HSDN-251", "CTDC-5355", "AD SpeedDome", "VCL (Honeywell)"};
    const QStringList controllers {"NONE", "Hitron HID2404CEN", "Hunt HKB-300", "5180 LPQ-14"};
    return {bytes(ddns), bytes(languages), bytes(zones), bytes(ptz), bytes(controllers)};
}
