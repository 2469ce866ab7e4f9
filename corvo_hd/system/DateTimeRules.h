#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvo {

// The date and time page's captions: the three date formats, the daylight-saving state of a time zone and
// the recorder's clock.
struct DateTimeRules
{
    // "ASIA   YYYY / MM / DD", "US   MM / DD / YYYY", "EURO   DD / MM / YYYY" for 0, 1, 2; empty otherwise.
    static QString FormatCaption(int format);
    // The format a caption stands for; 0 for any other caption.
    static int FormatOf(const QString &caption);
    // ASIA → US → EURO → ASIA; any other caption stays.
    static QString NextFormat(const QString &caption);

    // The recorder's own 67 zones, in its order; their daylight-saving flags go with the names.
    static const QStringList &Zones();
    // Whether a zone, found by name, keeps daylight-saving time; an unknown name does not.
    static bool ZoneHasDst(const QString &zoneName);
    static QString DstCaption(const QString &zoneName, int dst);

    // The recorder's clock: now minus the offset, as local date (in format F) and time texts; zeros when
    // the time cannot be shown.
    struct Clock
    {
        QString date, time;
    };
    static Clock RecorderClock(qint64 nowSeconds, qint64 clockOffset, int format);
    // Seconds since 1970 now; a test replaces it.
    static std::function<qint64()> &Now();
};

} // namespace corvo
