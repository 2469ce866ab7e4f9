/*
 * Holds the tables and pure conversions behind the date and time page: format captions, the time
 * zone list, the DST caption and the recorder's clock. Captions and zone names serve as keys as
 * well as display text, since the lookups compare whole strings against these tables. Apart from
 * the replaceable time source behind Now, the functions depend only on their arguments and
 * constant data.
 */
#include "corvo_hd/system/DateTimeRules.h"

#include <QDateTime>

namespace corvo {

namespace {

struct Zone
{
    const char *name;
    bool dst;
};

// The order matters: when the host supplies no zone list, the page uses the stored zone number as
// an index into this one, so an inserted row would shift the zones after it. Names are matched
// exactly, unusual spellings included.
const Zone RecorderZones[] = {
    {"GMT-12:00 International Date Line West", false},
    {"GMT-11:00 Midway Island, Samoa", false},
    {"GMT-10:00 Hawaii", false},
    {"GMT-09:00 Alaska", true},
    {"GMT-08:00 Pacific Time(US & Canada); Tijuana", true},
    {"GMT-07:00 Mountain Time (US & Canada)", true},
    {"GMT-07:00 Arizona", false},
    {"GMT-07:00 Chihuahua, Mazatlan", true},
    {"GMT-06:00 Mexico City, Tegucigalpa", true},
    {"GMT-06:00 Saskatchewan", false},
    {"GMT-06:00 Central Time (US & Canada)", true},
    {"GMT-06:00 Central America", false},
    {"GMT-05:00 Eastern Time (US & Canada)", true},
    {"GMT-05:00 Bogota, Lima, Quito", false},
    {"GMT-05:00 Indiana(East)", false},
    {"GMT-04:00 Atlantic Time ( Canada)", true},
    {"GMT-04:00 Santiago", true},
    {"GMT-04:00 Caracas, Las Paz", false},
    {"GMT-03:00 Greenland", true},
    {"GMT-03:00 Buenos Aires, Georgetown", false},
    {"GMT-03:00 Brasilia", true},
    {"GMT-02:00 Mid-Atlantic", true},
    {"GMT-01:00 Cape Verde Is.", false},
    {"GMT-01:00 Azores", true},
    {"GMT-00:00 Greenwich Mean Time :Dublin, Edinbrugh, Lisbon, London", true},
    {"GMT-00:00 Casablanca, Monrovia", false},
    {"GMT+01:00 Belgrade, Bratislava, Budapest, Ljubljana, Prague", true},
    {"GMT+01:00 Brussels, Copenhagen, Madrid, Paris", true},
    {"GMT+01:00 Sarajevo, Skopje, Sofija, Warsaw", true},
    {"GMT+01:00 West Central Africa", false},
    {"GMT+01:00 Amsterdam, Berlin, Bern, Rome, Stockholom, Vienna", true},
    {"GMT+02:00 Bucharest", true},
    {"GMT+02:00 Athens, Istanbul, Minsk", true},
    {"GMT+02:00 Jerusalem", false},
    {"GMT+02:00 Cairo", true},
    {"GMT+02:00 Harare, Pretoria", false},
    {"GMT+02:00 Helsinki, Riga, Tallinn", true},
    {"GMT+03:00 Nairobi", false},
    {"GMT+03:00 Moscow, St.Petersburg, Volgogr", true},
    {"GMT+03:00 Baghdad, Kuwait, Riyadh", true},
    {"GMT+03:00 Kuwait, Riyadh", false},
    {"GMT+04:00 Baku, Tbilisi", true},
    {"GMT+04:00 Abu Dhabi, Muscat", false},
    {"GMT+05:00 Ekaterinburg", true},
    {"GMT+05:00 Islamabad, Karachi, Tashkent", false},
    {"GMT+06:00 Sri Jayawardenepura", false},
    {"GMT+06:00 Astana, Almaty, Dhaka", false},
    {"GMT+06:00 Almaty, Novosiirsk", true},
    {"GMT+07:00 Bangkok, Hanoi, Jakarta", false},
    {"GMT+07:00 Krasnoyarsk", true},
    {"GMT+08:00 Beijing, Chongqing, Hong Kong, Urumqi", false},
    {"GMT+08:00 Irkutsk, Ulaan Bataar", true},
    {"GMT+08:00 Kuala Lumpur, Singapore", false},
    {"GMT+08:00 Taipei", false},
    {"GMT+08:00 Perth", false},
    {"GMT+09:00 Seoul", false},
    {"GMT+09:00 Yakutsk", true},
    {"GMT+09:00 Osaka, Sapporo, Tokyo", false},
    {"GMT+10:00 Guam, Port Moresby", false},
    {"GMT+10:00 Brisbane", false},
    {"GMT+10:00 Vladivostok", true},
    {"GMT+10:00 Canberra, Melbourne, Sydney", true},
    {"GMT+10:00 Hobart", true},
    {"GMT+11:00 Magadan, Solomon Is.., New Caled", false},
    {"GMT+12:00 Auckland, Wellington", true},
    {"GMT+12:00 Fiji, Kamchatka, Marshall Is.", false},
    {"GMT+13:00 Nuku'alofa", false},
};

// The index is the format number. FormatOf and NextFormat compare the full text, including the
// three spaces after the first word.
const char *const FormatCaptions[3] = {"ASIA   YYYY / MM / DD", "US   MM / DD / YYYY", "EURO   DD / MM / YYYY"};

} // namespace

QString DateTimeRules::FormatCaption(int format)
{
    return format >= 0 && format < 3 ? QString::fromLatin1(FormatCaptions[format]) : QString();
}

// Starts at 1 because 0 is both the first format and the result for an unknown caption.
int DateTimeRules::FormatOf(const QString &caption)
{
    for (int f = 1; f < 3; ++f)
        if (caption == QLatin1String(FormatCaptions[f]))
            return f;
    return 0;
}

// The remainder wraps the cycle: EURO is 2, and (2 + 1) % 3 = 0 gives ASIA. A caption that is not
// in the table comes back unchanged.
QString DateTimeRules::NextFormat(const QString &caption)
{
    for (int f = 0; f < 3; ++f)
        if (caption == QLatin1String(FormatCaptions[f]))
            return FormatCaption((f + 1) % 3);
    return caption;
}

// Built on the first call and then kept, so the returned reference stays valid.
const QStringList &DateTimeRules::Zones()
{
    static const QStringList zones = [] {
        QStringList names;
        for (const Zone &z : RecorderZones)
            names << QString::fromLatin1(z.name);
        return names;
    }();
    return zones;
}

// A zone name missing from the table, including an empty one, counts as having no daylight saving.
bool DateTimeRules::ZoneHasDst(const QString &zoneName)
{
    for (const Zone &z : RecorderZones)
        if (zoneName == QLatin1String(z.name))
            return z.dst;
    return false;
}

QString DateTimeRules::DstCaption(const QString &zoneName, int dst)
{
    // Both conditions must hold: Arizona with dst 1 still shows DST OFF, while Alaska with dst 1
    // shows DST ON.
    return ZoneHasDst(zoneName) && dst != 0 ? QStringLiteral("DST ON") : QStringLiteral("DST OFF");
}

// The offset is subtracted, so a positive one puts the recorder behind this machine: 3600 shows a
// clock one hour earlier. The result is expressed in this machine's local time zone.
DateTimeRules::Clock DateTimeRules::RecorderClock(qint64 nowSeconds, qint64 clockOffset, int format)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // An offset that runs the clock before 1970 or past what a calendar holds leaves the fields zero.
    if (clockOffset > -(qint64(1) << 40) && clockOffset < (qint64(1) << 40)) {
        // The bound of 2^40 seconds, roughly 34,800 years either way, keeps this subtraction far
        // from overflow for any ordinary current time.
        const qint64 t = nowSeconds - clockOffset;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(t);
        // The year limit keeps the date within the four digits the formats below allow for.
        if (t >= 0 && local.isValid() && local.date().year() <= 9999) {
            year = local.date().year();
            month = local.date().month();
            day = local.date().day();
            hour = local.time().hour();
            minute = local.time().minute();
            second = local.time().second();
        }
    }
    Clock c;
    // Fields left at zero still print, as 0000/00/00 in format 0. Any format other than 0 or 1 is
    // written day first.
    if (format == 0)
        c.date = QString::asprintf("%04d/%02d/%02d", year, month, day);
    else if (format == 1)
        c.date = QString::asprintf("%02d/%02d/%04d", month, day, year);
    else
        c.date = QString::asprintf("%02d/%02d/%04d", day, month, year);
    c.time = QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    return c;
}

// Returns the stored function by reference, so a caller can replace the time source, for example
// with a fixed value, and the page's next clock reading uses it.
std::function<qint64()> &DateTimeRules::Now()
{
    static std::function<qint64()> now = [] { return QDateTime::currentSecsSinceEpoch(); };
    return now;
}

} // namespace corvo
