#pragma once

#include "client/net/CalendarDate.h"

#include <QList>
#include <QString>

#include <optional>

// Month arithmetic of the recorded-days calendar, without widgets.
namespace CalendarMonth {
int DaysInMonth(int year, int month);
// Column (0 Sunday .. 6 Saturday) of the month's first day.
int FirstColumn(int year, int month);
// year * 10,000 + month * 100 + day: the order of days.
inline int DayKey(const CALENDAR_DATE &d) { return d.wYear * 10000 + d.btMonth * 100 + d.btDay; }
inline int MonthKey(const CALENDAR_DATE &d) { return d.wYear * 100 + d.btMonth; }
// The day of a "yyyy-MM-dd" text; nothing when the text is no real day.
std::optional<CALENDAR_DATE> Parse(const QString &text);
// One month on or back, across the year's end.
CALENDAR_DATE StepMonth(const CALENDAR_DATE &shown, int delta);
} // namespace CalendarMonth

// The days that hold recordings, in the order they were appended, each once.
class RecordDays
{
public:
    // False when the day is there already.
    bool Append(const CALENDAR_DATE &day);
    void Clear() { m_days.clear(); }
    bool Contains(const CALENDAR_DATE &day) const;
    bool IsEmpty() const { return m_days.isEmpty(); }
    // The earliest and latest day, the first such in list order; all zero when empty.
    CALENDAR_DATE First() const;
    CALENDAR_DATE Last() const;
    // The marked day of the nearest later (earlier) month than the shown one.
    std::optional<CALENDAR_DATE> NextMonth(const CALENDAR_DATE &shown) const;
    std::optional<CALENDAR_DATE> PreviousMonth(const CALENDAR_DATE &shown) const;

private:
    QList<CALENDAR_DATE> m_days;
};
