/*
 * Builds the requests for recorded days and minutes and turns the replies into a day list and a
 * minute table. For the days, the caller sends what start returns, passes the first-date reply to
 * onFirstDate and each month's reply to onMonth, and sends every request a step carries until one
 * says done. A month's reply is matched to the month last asked for, so only one request may be
 * outstanding. The minute exchange is separate and does not touch the scan.
 */
#include "client/net/focus/FocusRecordDays.h"

#include "client/net/NetLog.h"
#include "client/net/focus/FocusPacket.h"

#include <QDebug>

namespace {
constexpr quint32 kReqFirstDate = 0x0A040003;
constexpr quint32 kReqMinutes = 0x0A040004;
constexpr quint32 kReqMonthDays = 0x0A040006;

void putBe32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * (3 - i)));
}
}

QByteArray FocusRecordDays::start()
{
    m_dates.clear();
    m_scanning = true;
    return FocusPacket::make(kReqFirstDate);
}

QByteArray FocusRecordDays::monthRequest()
{
    QByteArray p = FocusPacket::make(kReqMonthDays, 8);
    // Dates travel as one decimal number: 15 March 2024 is 20240315.
    putBe32(p, FocusPacket::kHeadSize, quint32(m_askYear * 10000 + m_askMonth * 100 + m_askDay));
    qCDebug(lcNet) << "SendRecMonthOfDates" << m_askYear << m_askMonth;
    return p;
}

FocusRecordDays::Step FocusRecordDays::onFirstDate(quint32 returnCode, QByteArrayView payload, const QDate& today)
{
    Step step;
    if (!m_scanning)
        return step;
    if (returnCode != FocusPacket::kSuccess) {
        // The window would wait for ever: it hears that the (empty) list is complete.
        m_scanning = false;
        step.done = true;
        return step;
    }
    const quint32 first = FocusPacket::u32(payload, 0);
    m_askYear = int(first / 10000);
    m_askMonth = int(first / 100 % 100);
    m_askDay = int(first % 100);
    m_endYear = today.year();
    m_endMonth = today.month();
    // A zero year, month or day, or a month above 12, ends the scan with an empty list instead of
    // asking for a month that does not exist.
    if (m_askYear && m_askMonth && m_askDay && m_askMonth <= 12) {
        step.request = monthRequest();
    } else {
        m_scanning = false;
        step.done = true;
    }
    return step;
}

FocusRecordDays::Step FocusRecordDays::onMonth(quint32 returnCode, QByteArrayView payload)
{
    Step step;
    if (!m_scanning)
        return step;
    if (returnCode != FocusPacket::kSuccess) {
        m_scanning = false;
        step.done = true; // the days found so far
        return step;
    }
    const quint32 mask = FocusPacket::u32(payload, 0);
    // Bit 0 stands for day 1 and bit 30 for day 31.
    for (int i = 0; i < 31; ++i) {
        if (!(mask & (1u << i)))
            continue;
        TIMESTRUCT t;
        t.wYear = quint16(m_askYear);
        t.btMonth = quint8(m_askMonth);
        t.btDay = quint8(i + 1);
        m_dates.append(t);
    }
    int year = m_askYear, month = m_askMonth + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    qCDebug(lcNet) << "===== Received ParsingRecMonthOfDates" << year << month;
    // Year and month compare as one number, so 202501 follows 202412 correctly. The asked month
    // moves on only after its days have been listed.
    if (year * 100 + month <= m_endYear * 100 + m_endMonth) {
        m_askYear = year;
        m_askMonth = month;
        step.request = monthRequest();
    } else {
        m_scanning = false;
        step.done = true;
    }
    return step;
}

QByteArray FocusRecordDays::minutesRequest(const TIMESTRUCT& day, int cameraCount)
{
    // Set when asking, so requestedDay already names the new day while the table still holds the
    // previous reply.
    m_requestedDay = day;
    QByteArray p = FocusPacket::make(kReqMinutes, 8);
    putBe32(p, FocusPacket::kHeadSize, quint32(day.wYear) * 10000 + quint32(day.btMonth) * 100 + day.btDay);
    const int n = std::clamp(cameraCount, 0, 32);
    // Four cameras give 0xF; 32 needs its own case because shifting a 32-bit value by 32 is
    // undefined.
    putBe32(p, FocusPacket::kHeadSize + 4, n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1);
    return p;
}

bool FocusRecordDays::onMinutes(quint32 returnCode, QByteArrayView payload)
{
    // A failed reply leaves the earlier table and mask in place.
    if (returnCode != FocusPacket::kSuccess)
        return false;
    // Every reply stands for the whole day: a channel without a block has no minutes, not those of another day.
    m_table = RECORD_TABLE {};
    m_recordedMask = 0;
    const int blocks = FocusPacket::u8(payload, 0);
    for (int k = 0; k < blocks; ++k) {
        // After the count byte each block takes 1441 bytes, the channel and its minutes, so block
        // 1 starts at offset 1442.
        const qsizetype at = 1 + qsizetype(k) * (kMinutes + 1);
        if (at + 1 + kMinutes > payload.size())
            break; // a count past the payload
        const int channel = FocusPacket::u8(payload, at);
        // Keeps both the table index and the mask shift within the 16 channels.
        if (channel >= kChannels)
            continue;
        for (int m = 0; m < kMinutes; ++m) {
            const quint8 v = quint8(payload[at + 1 + m]);
            quint8& entry = m_table.abtRecord[channel * kMinutes + m];
            if (v == 0) {
                entry = 0;
                continue;
            }
            // Any nonzero byte marks the channel as recorded, even one outside the two ranges
            // below, which leaves the entry unchanged. Kinds 11 to 15 fold onto 1 to 5, so 13 is
            // stored as 3.
            m_recordedMask |= 1u << channel;
            if (v >= 1 && v <= 5)
                entry = v;
            else if (v >= 11 && v <= 15)
                entry = quint8(v - 10);
        }
    }
    return true;
}
