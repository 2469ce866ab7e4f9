/*
 * Works out files, days and minutes of a gapless recording by arithmetic on its aligned start, its
 * file length and the current time, without storing any of them.
 */
#include "tools/recsim/FocusRecording.h"

FocusRecording::FocusRecording(qint64 startMs, int fileMinutes)
    : m_fileMs(qint64(std::max(1, fileMinutes)) * 60000)
{
    m_start = startMs - startMs % m_fileMs;
}

qint64 FocusRecording::end() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 FocusRecording::fileStartOf(qint64 ms) const
{
    if (ms < m_start)
        return m_start;
    // Integer division counts the whole files since the start: with 10-minute files, 25 minutes in
    // gives 2, so the file begins 20 minutes in.
    return m_start + (ms - m_start) / m_fileMs * m_fileMs;
}

quint32 FocusRecording::dayMask(int year, int month) const
{
    quint32 mask = 0;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const qint64 from = msOf(QDateTime(QDate(year, month, day), QTime(0, 0)));
        // The end is the next calendar midnight, not 24 hours later, so days of 23 or 25 hours
        // fit.
        const qint64 to = msOf(QDateTime(QDate(year, month, day).addDays(1), QTime(0, 0)));
        if (from < end() && to > m_start)
            mask |= 1u << (day - 1);
    }
    return mask;
}

QByteArray FocusRecording::minutes(const QDate& day) const
{
    QByteArray table(1440, '\0');
    if (!day.isValid())
        return table;
    const qint64 midnight = msOf(QDateTime(day, QTime(0, 0)));
    const qint64 now = end();
    for (int m = 0; m < 1440; ++m) {
        const qint64 from = midnight + qint64(m) * 60000;
        if (from + 60000 > m_start && from < now)
            table[m] = char(m % 15 == 7 ? 2 : 1); // a motion event every quarter of an hour
    }
    return table;
}
