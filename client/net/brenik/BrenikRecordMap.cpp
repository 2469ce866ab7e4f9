/*
 * Asks a recorder's storage units for recorded days and minutes and merges the answers.
 * dateRequests() starts a round in which onDates() and onEmptyDates() count one answer per unit.
 * tableRequests() clears the table and the masks and asks for one day; onMinuteMasks() gathers the
 * masks, and onHourBlock() combines them with its own bits into the table. The masks must
 * therefore arrive before the hour blocks. Units and channels have to be set first, since they
 * decide how many requests go out and when a round is complete.
 */
#include "client/net/brenik/BrenikRecordMap.h"

#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikFrame.h"

#include <QDate>

#include <algorithm>

namespace {

constexpr quint8 kReqInfoFile = 32;
enum SubCode : quint8 { Dates = 9, HourBlock = 18, MinuteMasks = 21 };

QByteArray infoRequest(quint8 subCode, int unit, int channel, quint32 day, quint32 blockSize)
{
    QByteArray f = BrenikFrame::make(kReqInfoFile, 36);
    WireWriter w(f.data(), Endian::Little);
    w.u8(16, subCode);
    w.u8(17, quint8(unit));
    w.u8(19, quint8(channel));
    w.u32(20, day);
    w.u32(32, blockSize);
    return f;
}

quint32 dayNumber(const TIMESTRUCT& t)
{
    return quint32(t.wYear) * 10000 + quint32(t.btMonth) * 100 + t.btDay;
}

void appendDay(TIMESTRUCT_LIST& list, int year, int month, int day, bool unique)
{
    TIMESTRUCT t;
    t.wYear = quint16(year);
    t.btMonth = quint8(month);
    t.btDay = quint8(day);
    if (unique && list.contains(t))
        return;
    list.append(t);
}

}

void BrenikRecordMap::clearTable()
{
    // Masks are only ever OR-ed in and table entries only ever set, so without this the marks of
    // the former day would show in the next one.
    m_table = RECORD_TABLE {};
    std::fill(m_first.begin(), m_first.end(), 0);
    std::fill(m_second.begin(), m_second.end(), 0);
}

void BrenikRecordMap::clear()
{
    clearTable();
    m_dates.clear();
    m_dateAnswers = 0;
    m_tableUnit = 0;
    // Without this, tableRequests() would take the same day as already asked and return nothing.
    m_lastDay.reset();
}

QList<QByteArray> BrenikRecordMap::dateRequests()
{
    m_dateAnswers = 0;
    clearTable();
    m_dates.clear();
    QList<QByteArray> out;
    for (int unit = 0; unit < m_units; ++unit)
        out.append(infoRequest(Dates, unit, 0, 0, 0));
    return out;
}

bool BrenikRecordMap::onDates(QByteArrayView f)
{
    // The smaller of the stated and the received length bounds the loop, so a wrong length in the
    // frame cannot lead past its end.
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    // An entry is eight digits plus a ninth byte that is not looked at: "20240305" splits into
    // 2024, 3 and 5. Text that is no number, or no calendar date such as month 13, is passed over.
    for (qsizetype at = kEntriesAt; at + 9 <= total; at += 9) {
        const QByteArray digits = f.sliced(at, 8).toByteArray();
        bool ok = false;
        const int number = digits.toInt(&ok);
        if (!ok)
            continue;
        const QDate date(number / 10000, number / 100 % 100, number % 100);
        if (date.isValid())
            appendDay(m_dates, date.year(), date.month(), date.day(), true);
    }
    // Equality makes this true once per round: with two units the first answer gives false, the
    // second true, and a further one false again.
    const bool last = m_dateAnswers == m_units - 1;
    ++m_dateAnswers;
    return last;
}

bool BrenikRecordMap::onEmptyDates()
{
    if (m_dateAnswers >= m_units)
        return false;
    const bool last = m_dateAnswers == m_units - 1;
    ++m_dateAnswers;
    return last;
}

void BrenikRecordMap::onDateList(QByteArrayView f)
{
    m_dates.clear();
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    for (qsizetype at = 32; at + 4 <= total; at += 4) {
        const quint32 n = BrenikFrame::u32(f, at);
        // Each entry is a binary number in the same decimal form, such as 20240305. Duplicates are
        // kept here, unlike in onDates().
        appendDay(m_dates, int(n / 10000), int(n / 100 % 100), int(n % 100), false);
    }
}

QList<QByteArray> BrenikRecordMap::tableRequests(const TIMESTRUCT& day)
{
    if (m_lastDay && m_lastDay->wYear == day.wYear && m_lastDay->btMonth == day.btMonth
        && m_lastDay->btDay == day.btDay)
        return {};
    m_tableUnit = 0;
    clearTable();
    QList<QByteArray> out;
    const quint32 number = dayNumber(day);
    // All mask requests precede the hour blocks, because onHourBlock() reads the masks. Two units
    // with four channels make 2 + 8 = 10 requests.
    for (int unit = 0; unit < m_units; ++unit)
        out.append(infoRequest(MinuteMasks, unit, 0, number, 0));
    for (int unit = 0; unit < m_units; ++unit)
        for (int channel = 0; channel < m_channels; ++channel)
            out.append(infoRequest(HourBlock, unit, channel, number, kHourBlockBytes));
    // Only the date is copied, so the day reported later does not carry the caller's time.
    TIMESTRUCT d;
    d.wYear = day.wYear;
    d.btMonth = day.btMonth;
    d.btDay = day.btDay;
    m_lastDay = d;
    return out;
}

void BrenikRecordMap::onMinuteMasks(QByteArrayView f)
{
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    // Two tables of 1440 16-bit words follow each other, at bytes 28 and 28 + 2880 = 2908, with a
    // word per minute and a bit per channel. Dividing by 4 counts pairs of words, and the limit
    // keeps a longer frame from running past the vectors.
    const qsizetype words = std::min<qsizetype>((total - kEntriesAt) / 4, kMinutes);
    for (qsizetype i = 0; i < words; ++i) {
        m_first[size_t(i)] |= BrenikFrame::u16(f, kEntriesAt + 2 * i);
        m_second[size_t(i)] |= BrenikFrame::u16(f, kEntriesAt + 2 * kMinutes + 2 * i);
    }
}

std::optional<TIMESTRUCT> BrenikRecordMap::onHourBlock(QByteArrayView f)
{
    const int channel = BrenikFrame::u8(f, 17);
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    // The channel indexes the map and shifts a 16-bit mask: one past the channel count is dropped whole.
    if (channel >= m_channels)
        return std::nullopt;
    if (total - kEntriesAt >= kHourBlockBytes) {
        const qsizetype block = kEntriesAt;
        const bool modeZero = BrenikFrame::u32(f, block + 20) == 0;
        const quint16 bit = quint16(1u << channel);
        for (int h = 0; h < 24; ++h) {
            // Each hour is a 64-bit value sent low word first, with bits 0 to 59 for its minutes.
            // The first set fills block bytes 24 to 215, the second 224 to 415.
            const quint64 first = quint64(BrenikFrame::u32(f, block + 24 + 8 * h))
                | quint64(BrenikFrame::u32(f, block + 28 + 8 * h)) << 32;
            const quint64 second = quint64(BrenikFrame::u32(f, block + 224 + 8 * h))
                | quint64(BrenikFrame::u32(f, block + 228 + 8 * h)) << 32;
            for (int m = 0; m < 60; ++m) {
                const int i = 60 * h + m;
                const bool inMask = (m_first[size_t(i)] | m_second[size_t(i)]) & bit;
                const bool firstKind = (first >> m) & 1, secondKind = (second >> m) & 1;
                quint8& entry = m_table.abtRecord[RECORD_TABLE::Index(channel, h, m)];
                // In mode zero the second kind counts only where the first is set too; otherwise
                // it counts alone. With just the second bit set, mode zero leaves the entry as it
                // was and the other mode writes 2. A minute without bits keeps what an earlier
                // unit wrote.
                if (modeZero) {
                    if (firstKind) {
                        if (inMask)
                            entry = 1;
                        if (secondKind)
                            entry = 2;
                    }
                } else {
                    if (inMask && firstKind)
                        entry = 1;
                    if (secondKind)
                        entry = 2;
                }
            }
        }
    }
    std::optional<TIMESTRUCT> done;
    // The last channel's block closes a unit, which relies on answers coming in the order of the
    // requests. With two units the day is reported at the second such block. A block too short to
    // evaluate still counts, or the table would never be complete.
    if (channel == m_channels - 1) {
        if (m_tableUnit == m_units - 1 && m_lastDay)
            done = m_lastDay;
        ++m_tableUnit;
    }
    return done;
}

bool BrenikRecordMap::recordedAt(int hour, int minute) const
{
    for (int c = 0; c < kChannels; ++c)
        if (m_table.abtRecord[RECORD_TABLE::Index(c, hour, minute)])
            return true;
    return false;
}

TIMESTRUCT BrenikRecordMap::findNearRecordMinute(TIMESTRUCT t) const
{
    // A time past the end of the day is held at 23:59, the last minute the table has.
    const int m0 = std::min(t.btHour * 60 + t.btMinute, kMinutes - 1);
    int forward = -1, backward = -1;
    for (int m = m0; m < kMinutes && forward < 0; ++m)
        if (recordedAt(m / 60, m % 60))
            forward = m;
    for (int m = m0; m >= 0 && backward < 0; --m)
        if (recordedAt(m / 60, m % 60))
            backward = m;
    int chosen;
    if (forward < 0 && backward < 0)
        chosen = m0; // nothing recorded on this day: the time stays as asked
    else if (forward < 0)
        chosen = backward; // a side without recordings is not a candidate
    else if (backward < 0)
        chosen = forward;
    else
        chosen = (m0 - backward) > (forward - m0) ? forward : backward;
    t.btHour = quint8(chosen / 60);
    t.btMinute = quint8(chosen % 60);
    return t;
}
