/*
 * Lists every calendar month touched by a span of seconds since 1970, in UTC and oldest first; a
 * reversed span gives an empty list.
 */
#include "plumosetup/RecordedMonths.h"

#include <QDateTime>
#include <QTimeZone>

namespace RecordedMonths {

QList<Month> between(quint32 firstSecond, quint32 lastSecond)
{
    QList<Month> months;
    if (lastSecond < firstSecond)
        return months;
    const QDate first = QDateTime::fromSecsSinceEpoch(firstSecond, QTimeZone::utc()).date();
    const QDate last = QDateTime::fromSecsSinceEpoch(lastSecond, QTimeZone::utc()).date();
    int year = first.year(), month = first.month();
    // The last month is included: November 2023 to January 2024 gives three entries, and two times
    // in one month give one.
    while (year < last.year() || (year == last.year() && month <= last.month())) {
        months.append({year, month});
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

}
