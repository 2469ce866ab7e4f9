/*
 * Splits a recorder's reply into an entry table and answers two questions from it: which days have
 * recordings, and in which minutes of a day they start. Parse() must succeed first; it keeps the
 * raw entries in m_body and collects the days. FillDay() walks the same bytes again through
 * entryAt(), which also decides where the list ends.
 */
#include "client/net/pellam/PellamRecordList.h"

#include "client/net/WireReader.h"

#include <QDateTime>

namespace {
// UTC here and in FillDay(), so that a day from Days() finds its own entries again.
QDate UtcDate(std::int32_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date(); }
} // namespace

bool PellamRecordList::Parse(const QByteArray &reply)
{
    // The three extra bytes let a separator that begins at byte 255 be seen whole.
    const qsizetype headerEnd = reply.left(kHeaderWindow + 3).indexOf("\r\n\r\n");
    if (headerEnd < 0 || headerEnd >= kHeaderWindow)
        return false;
    m_body = reply.mid(headerEnd + 4);
    // Drops a cut-off last entry: 100 bytes hold 3 entries, so 96 remain.
    m_body.truncate(qsizetype(entryCount()) * kEntrySize);
    m_days.clear();
    QDate lastDay;
    std::int32_t lastHour = 0;
    Entry e;
    for (int i = 1; entryAt(i, &e); ++i) {
        // One look per hour is enough to find the days.
        if (e.start / 3600 == lastHour)
            continue;
        lastHour = e.start / 3600;
        const QDate day = UtcDate(e.start);
        // Compared with the previous day alone, so each day appears once as long as the list is in
        // time order.
        if (day != lastDay) {
            TIMESTRUCT t;
            t.wYear = std::uint16_t(day.year());
            t.btMonth = std::uint8_t(day.month());
            t.btDay = std::uint8_t(day.day());
            m_days.append(t);
            lastDay = day;
        }
    }
    return true;
}

bool PellamRecordList::entryAt(int index, Entry *e) const
{
    if (index >= entryCount())
        return false;
    const char *p = m_body.constData() + qsizetype(index) * kEntrySize;
    const WireReader r(p, Endian::Big);
    e->start = std::int32_t(r.u32(0));
    e->end = std::int32_t(r.u32(4));
    e->channels = r.u32(12);
    // Points into m_body, so it holds until the next Parse().
    e->kinds = p + 16;
    if (e->start > 0 && e->start > e->end)
        return false;
    return !(e->start <= 0 && e->end <= 0);
}

std::uint8_t PellamRecordList::KindOf(std::uint8_t code)
{
    switch (code) {
    case 0: case 3: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

bool PellamRecordList::FillDay(const TIMESTRUCT &day, RECORD_TABLE *table) const
{
    *table = RECORD_TABLE();
    bool marked = false;
    std::int32_t lastStartMinute = 0;
    // 24 and 61 match no time of day, so the day's first entry passes the check below.
    int lastHour = 24;
    int lastMinute = 61;
    Entry e;
    for (int i = 1; entryAt(i, &e); ++i) {
        // Starts 3661 and 3700 both give minute 61, so the second is skipped.
        if (e.start / 60 == lastStartMinute)
            continue;
        lastStartMinute = e.start / 60;
        const QDateTime start = QDateTime::fromSecsSinceEpoch(e.start, Qt::UTC);
        const QDate d = start.date();
        if (d.year() != day.wYear || d.month() != day.btMonth || d.day() != day.btDay)
            continue;
        const int hour = start.time().hour();
        const int minute = start.time().minute();
        if (hour == lastHour && minute == lastMinute)
            continue;
        for (int k = 0; k < RECORD_TABLE::kChannels; ++k) {
            std::uint8_t &cell = table->abtRecord[RECORD_TABLE::Index(k, hour, minute)];
            const std::uint8_t kind = KindOf(std::uint8_t(e.kinds[k]));
            // The mask has to be tested because kind byte 0 is a real code that KindOf() turns
            // into 1. A cell already set keeps its first kind.
            if (!(e.channels & (1u << k)) || cell != 0 || kind == 0)
                continue;
            cell = kind;
            marked = true;
        }
        lastHour = hour;
        lastMinute = minute;
    }
    return marked;
}
