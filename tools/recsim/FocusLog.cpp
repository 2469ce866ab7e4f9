/*
 * Builds a fixed log from a table of rows and serves it in pages. The constructor turns the rows
 * into entries one hour apart, oldest first, with positions counting up from 1. A page filters
 * them by position, kind and time and encodes the hits through entryBytes; a caller gets the next
 * page by passing the last position it received as `after`.
 */
#include "tools/recsim/FocusLog.h"

#include "tools/recsim/FocusWire.h"

namespace {

struct Row {
    quint32 kind;
    quint32 code;
    qint32 p2, p3, p6;
    const char* detail;
};

// Kinds 1 system, 2 event, 3 setup, 4 network, with the parameters their texts use.
constexpr Row kRows[] = {
    {1, 1, 0, 0, 0, ""},           {1, 6, 0, 0, 0, ""},          {1, 9, 0, 0, 0b101, ""},
    {1, 13, 0, 0, 0, "3.1.2"},     {1, 17, 0, 0, 1, "HDD1"},     {2, 1, 0, 0, 0b11, ""},
    {2, 2, 0, 0, 2, ""},           {2, 3, 0, 0, 0b1000, ""},     {2, 3, 1, 0, 0b1000, ""},
    {2, 4, 0, 0, 90, ""},          {2, 5, 1, 0, 0, ""},          {3, 1, 0, 0, 0, ""},
    {3, 6, 0, 0, 1, ""},           {3, 16, 0, 0, 0, ""},         {4, 1, 0, 0, 0, "127.0.0.1"},
    {4, 1, 0, 0, -2, "127.0.0.1"}, {4, 2, 0, 0, 0, "127.0.0.1"}, {4, 22, 0, 0, 0, "127.0.0.1"},
    {1, 7, 0, 0, 0, ""},           {1, 4, 0, 0, 0, ""},
};

quint64 stamp(const QDateTime& t)
{
    // The scaling leaves nine digits below the date, six for the time and three for milliseconds,
    // so stamps compare with the bounds given to page as plain numbers.
    return quint64(FocusWire::dateNumber(t.date())) * 1000000000ull + quint64(FocusWire::timeNumber(t.time())) * 1000ull;
}

}

FocusLog::FocusLog(const QDateTime& newest)
{
    const int count = int(std::size(kRows));
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.position = quint64(i + 1);
        e.kind = kRows[i].kind;
        e.code = kRows[i].code;
        e.p[1] = kRows[i].p2;
        e.p[2] = kRows[i].p3;
        e.p[5] = kRows[i].p6;
        e.user = "admin";
        e.detail = kRows[i].detail;
        // With the 20 rows, entry 1 lies 19 hours before `newest` and entry 20 on it.
        e.time = newest.addSecs(-3600 * qint64(count - 1 - i));
        e.time.setTime(QTime(e.time.time().hour(), e.time.time().minute(), e.time.time().second()));
        m_entries.append(e);
    }
}

QByteArray FocusLog::entryBytes(const Entry& e)
{
    FocusWire::Writer w;
    w.u64(e.position).text(e.user).u32(e.kind).u32(e.code).u32(0).u32(0).u64(0).u32(0).u32(0);
    for (qint32 p : e.p)
        w.u32(quint32(p));
    w.text(e.detail).u32(FocusWire::dateNumber(e.time.date())).u32(FocusWire::timeNumber(e.time.time())).u8(0);
    return w.bytes();
}

QByteArray FocusLog::page(quint64 after, const QList<quint32>& kinds, quint64 from, quint64 to, int pageEntries) const
{
    QList<const Entry*> matching;
    for (const Entry& e : m_entries) {
        const quint64 t = stamp(e.time);
        if (e.position > after && kinds.contains(e.kind) && t >= from && t <= to)
            matching.append(&e);
    }
    // The matches are gathered before the cut so that the last page can be told: 20 matches in
    // pages of 8 give 8, 8 and 4, the third flagged.
    const bool last = matching.size() <= pageEntries;
    // A page size of 0 or less still sends one entry when there is a match.
    const qsizetype count = std::min<qsizetype>(matching.size(), std::max(1, pageEntries));
    FocusWire::Writer w;
    w.u32(0).u32(last ? 0xFFFFFFFFu : 0).u32(quint32(count));
    for (qsizetype i = 0; i < count; ++i)
        w.raw(entryBytes(*matching[i]));
    return w.bytes();
}
