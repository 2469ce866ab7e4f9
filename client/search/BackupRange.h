#pragma once

#include "client/net/CalendarDate.h"
#include "client/net/TimeStruct.h"

#include <QString>

// The time range of a backup as the operator picks it in the record table: a start and an end minute,
// each on the day the calendar has selected at the pick, always start <= end once set. An end that is not
// set has the year 0xFFFF; both are set or unset together.
class BackupRange
{
public:
    static constexpr quint16 kUnset = 0xFFFF;

    BackupRange() { Reset(); }
    void Reset();

    // False when the pick was ignored: without a selected day there is no date to pick on.
    bool PickStart(const CALENDAR_DATE &day, int minuteOfDay);
    bool PickEnd(const CALENDAR_DATE &day, int minuteOfDay);

    bool IsSet() const { return m_start.wYear != kUnset && m_end.wYear != kUnset; }
    // Both ends are real dates and the start does not come after the end.
    bool IsAcceptable() const;
    const TIMESTRUCT &Start() const { return m_start; }
    const TIMESTRUCT &End() const { return m_end; }

    // "yyyy-MM-dd hh:mm" of an end.
    static QString Text(const TIMESTRUCT &t);
    static TIMESTRUCT Unset();

private:
    static void SetDayAndMinute(TIMESTRUCT &t, const CALENDAR_DATE &day, int minuteOfDay);
    bool StartAfterEnd() const;

    TIMESTRUCT m_start;
    TIMESTRUCT m_end;
};
