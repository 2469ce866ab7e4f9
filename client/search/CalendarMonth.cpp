/*
 * Does the calendar's date arithmetic and keeps a small unsorted list of recorded days. Days and
 * months are compared through the integer keys DayKey and MonthKey, so the list is searched from
 * end to end each time and its order decides only between equal candidates.
 */
#include "client/search/CalendarMonth.h"

#include <QDate>

namespace CalendarMonth {

// A month outside 1 to 12 gives 0, which also keeps the table index in range. By the century rule
// 1900 has 28 days in February and 2000 has 29.
int DaysInMonth(int year, int month)
{
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

// January and February count as months 13 and 14 of the year before, which puts the leap day at
// the year's end. January 2024 becomes y = 2023, m = 13: 2023 + 505 - 20 + 5 + 35 + 1 = 2549, and
// 2549 % 7 = 1, a Monday.
int FirstColumn(int year, int month)
{
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    return (y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5 + 1) % 7;
}

std::optional<CALENDAR_DATE> Parse(const QString &text)
{
    // The year must also fit the 16-bit wYear, or the cast below would cut it.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || d.year() < 1 || d.year() > 0xFFFF)
        return std::nullopt;
    return CALENDAR_DATE{quint16(d.year()), quint8(d.month()), quint8(d.day())};
}

// Made for a delta of 1 or -1, as a wrap lands on January or December whatever the overshoot. The
// day is carried over as it is, so 31 January stepped on gives day 31 in February.
CALENDAR_DATE StepMonth(const CALENDAR_DATE &shown, int delta)
{
    int y = shown.wYear;
    int m = shown.btMonth + delta;
    if (m > 12) {
        m = 1;
        ++y;
    } else if (m < 1) {
        m = 12;
        --y;
    }
    return CALENDAR_DATE{quint16(y), quint8(m), shown.btDay};
}

} // namespace CalendarMonth

bool RecordDays::Append(const CALENDAR_DATE &day)
{
    if (Contains(day))
        return false;
    m_days.append(day);
    return true;
}

bool RecordDays::Contains(const CALENDAR_DATE &day) const
{
    for (const CALENDAR_DATE &d : m_days) {
        if (CalendarMonth::DayKey(d) == CalendarMonth::DayKey(day))
            return true;
    }
    return false;
}

CALENDAR_DATE RecordDays::First() const
{
    CALENDAR_DATE best{};
    for (const CALENDAR_DATE &d : m_days) {
        // Year 0 in `best` means that no day has been taken yet.
        if (best.wYear == 0 || CalendarMonth::DayKey(d) < CalendarMonth::DayKey(best))
            best = d;
    }
    return best;
}

CALENDAR_DATE RecordDays::Last() const
{
    CALENDAR_DATE best{};
    for (const CALENDAR_DATE &d : m_days) {
        if (best.wYear == 0 || CalendarMonth::DayKey(d) > CalendarMonth::DayKey(best))
            best = d;
    }
    return best;
}

std::optional<CALENDAR_DATE> RecordDays::NextMonth(const CALENDAR_DATE &shown) const
{
    std::optional<CALENDAR_DATE> best;
    const int key = CalendarMonth::MonthKey(shown);
    for (const CALENDAR_DATE &d : m_days) {
        const int k = CalendarMonth::MonthKey(d);
        // The strict comparison keeps the first listed day of the nearest month.
        if (k > key && (!best || k < CalendarMonth::MonthKey(*best)))
            best = d;
    }
    return best;
}

std::optional<CALENDAR_DATE> RecordDays::PreviousMonth(const CALENDAR_DATE &shown) const
{
    std::optional<CALENDAR_DATE> best;
    const int key = CalendarMonth::MonthKey(shown);
    for (const CALENDAR_DATE &d : m_days) {
        const int k = CalendarMonth::MonthKey(d);
        // With >=, the last listed day of the nearest month wins, unlike in NextMonth.
        if (k < key && (!best || k >= CalendarMonth::MonthKey(*best)))
            best = d;
    }
    return best;
}
