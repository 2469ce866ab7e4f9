/*
 * Keeps a start and an end minute in order while either is picked. The first pick sets both ends,
 * and a later pick that would cross the other end moves that end along. The comparisons go through
 * TimeTableModel::Seconds, which can yield no value.
 */
#include "client/search/BackupRange.h"

#include "client/search/TimeTableModel.h"

TIMESTRUCT BackupRange::Unset()
{
    TIMESTRUCT t{};
    t.wYear = kUnset;
    return t;
}

void BackupRange::Reset()
{
    m_start = Unset();
    m_end = Unset();
}

void BackupRange::SetDayAndMinute(TIMESTRUCT &t, const CALENDAR_DATE &day, int minuteOfDay)
{
    t.wYear = day.wYear;
    t.btMonth = day.btMonth;
    t.btDay = day.btDay;
    // Minute 545 becomes 9:05. The seconds are left alone, so callers set them where they matter.
    t.btHour = quint8(minuteOfDay / 60);
    t.btMinute = quint8(minuteOfDay % 60);
}

bool BackupRange::StartAfterEnd() const
{
    const auto start = TimeTableModel::Seconds(m_start);
    const auto end = TimeTableModel::Seconds(m_end);
    // An end without a value counts as not crossed, so the picks then move nothing.
    return start && end && quint64(*start) > quint64(*end);
}

bool BackupRange::PickStart(const CALENDAR_DATE &day, int minuteOfDay)
{
    if (day.wYear == 0 || minuteOfDay < 0 || minuteOfDay >= TimeTableModel::kMinutes)
        return false;
    SetDayAndMinute(m_start, day, minuteOfDay);
    if (m_end.wYear == kUnset) {
        SetDayAndMinute(m_end, day, minuteOfDay);
        // Second 59 makes the end minute count in full, so a first pick covers one minute.
        m_end.btSecond = 59;
    }
    // With an end of 09:30:59, picking 10:00 moves the end to 10:00:59.
    if (StartAfterEnd()) {
        m_end = m_start;
        m_end.btSecond = 59;
    }
    return true;
}

bool BackupRange::PickEnd(const CALENDAR_DATE &day, int minuteOfDay)
{
    if (day.wYear == 0 || minuteOfDay < 0 || minuteOfDay >= TimeTableModel::kMinutes)
        return false;
    if (m_start.wYear == kUnset)
        SetDayAndMinute(m_start, day, minuteOfDay);
    SetDayAndMinute(m_end, day, minuteOfDay);
    m_end.btSecond = 59;
    if (StartAfterEnd())
        m_start = m_end;
    return true;
}

bool BackupRange::IsAcceptable() const
{
    const auto start = TimeTableModel::Seconds(m_start);
    const auto end = TimeTableModel::Seconds(m_end);
    return IsSet() && start && end && *start <= *end;
}

QString BackupRange::Text(const TIMESTRUCT &t)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(QStringLiteral("%1").arg(t.wYear, 4, 10, QLatin1Char('0')), two(t.btMonth), two(t.btDay), two(t.btHour),
             two(t.btMinute));
}
