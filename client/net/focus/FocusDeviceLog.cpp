/*
 * Builds the big-endian request for a page of log entries and turns the answer into LOG_DATA
 * records. Paging runs on positions: the lastPosition of one parsed page goes into the next
 * request, until a page is marked last. Entries vary in length because of two embedded texts, so
 * parse walks them in order and checks each length before reading past it.
 */
#include "client/net/focus/FocusDeviceLog.h"

#include "client/net/TextField.h"
#include "client/net/focus/FocusLogText.h"
#include "client/net/focus/FocusPacket.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstring>

namespace {

// The high word comes first.
quint64 u64(QByteArrayView p, qsizetype at)
{
    return (quint64(FocusPacket::u32(p, at)) << 32) | FocusPacket::u32(p, at + 4);
}

// Overwrites bytes already in the array, most significant first: 0x0102 in width 4 becomes 00 00
// 01 02.
void putBe(QByteArray& out, qsizetype at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        out[at + i] = char(value >> (8 * (width - 1 - i)));
}

// Stores the value in this computer's byte order, unlike the packet fields it was read from.
void putHost(std::uint8_t* family, int at, const void* value, size_t width)
{
    std::memcpy(family + at, value, width);
}

}

// 5 March 2024, 14:07:09 gives date 20240305 and time 140709, joined as 20240305140709000; the
// last three digits are always zero. The 64-bit casts matter, as the result far exceeds 32 bits.
quint64 FocusDeviceLog::timeNumber(const TIMESTRUCT& t)
{
    const quint64 date = quint64(t.wYear) * 10000 + quint64(t.btMonth) * 100 + t.btDay;
    const quint64 time = quint64(t.btHour) * 10000 + quint64(t.btMinute) * 100 + t.btSecond;
    return (date * 1000000 + time) * 1000;
}

QByteArray FocusDeviceLog::request(quint64 position, const TIMESTRUCT& from, const TIMESTRUCT& to, int kindMask)
{
    QByteArray kinds;
    // Each set bit becomes one byte holding its number: mask 5 gives the bytes 0 and 2.
    for (int k = 0; k < 7; ++k)
        if (kindMask & (1 << k))
            kinds.append(char(k));
    const int n = int(kinds.size());
    // 66 fixed bytes plus one per kind. The kinds sit in the middle, so the field after them
    // shifts by n.
    QByteArray packet = FocusPacket::make(0x0AF00002, 66 + n);
    const qsizetype p = FocusPacket::kHeadSize;
    putBe(packet, p, position, 8);
    // Position 0 selects the first page, so passing on the lastPosition of a page without entries
    // starts the log over.
    putBe(packet, p + 8, position == 0 ? kFirstPage : kNextPage, 4);
    putBe(packet, p + 12, timeNumber(from), 8);
    putBe(packet, p + 20, timeNumber(to), 8);
    putBe(packet, p + 28, quint64(n), 4);
    packet.replace(p + 32, n, kinds);
    putBe(packet, p + 62 + n, 100, 4);
    return packet;
}

FocusDeviceLog::Page FocusDeviceLog::parse(QByteArrayView payload, int cameraCount, int sensorCount)
{
    using FocusPacket::u16;
    using FocusPacket::u32;
    Page page;
    if (payload.size() < 12)
        return page;
    page.ok = true;
    page.result = u32(payload, 0);
    page.flag = u32(payload, 4);
    // The top bit of the flag marks the last page.
    page.last = qint32(page.flag) < 0;
    const quint32 count = u32(payload, 8);
    // The count is trusted only as far as the payload could hold that many entries.
    page.entries.reserve(size_t(std::min<qint64>(count, (payload.size() - 12) / kMinEntryBytes)));

    qsizetype at = 12;
    for (quint32 i = 0; i < count; ++i) {
        // An entry is a position (8 bytes), user length (2), user text, 58 fixed bytes ending in
        // the detail length, detail text, and 9 bytes that begin with date and time. With both
        // texts empty that is 10 + 67 = 77 bytes.
        if (at + 10 > payload.size())
            break;
        const quint64 position = u64(payload, at);
        const qsizetype w = u16(payload, at + 8);
        const qsizetype q = at + 10 + w;
        if (q + 58 > payload.size())
            break;
        const qsizetype t = u16(payload, q + 56);
        if (q + 67 + t > payload.size())
            break;

        LOG_DATA e;
        putHost(e.abtFamily, 0, &position, 8);
        const quint32 kind = u32(payload, q), code = u32(payload, q + 4);
        const quint32 w16 = u32(payload, q + 8), w20 = u32(payload, q + 12), w32 = u32(payload, q + 24),
                      w36 = u32(payload, q + 28);
        const quint64 w24 = u64(payload, q + 16);
        putHost(e.abtFamily, 8, &kind, 4);
        putHost(e.abtFamily, 12, &code, 4);
        putHost(e.abtFamily, 16, &w16, 4);
        putHost(e.abtFamily, 20, &w20, 4);
        putHost(e.abtFamily, 24, &w24, 8);
        putHost(e.abtFamily, 32, &w32, 4);
        putHost(e.abtFamily, 36, &w36, 4);
        // A longer name is cut so that the field's last byte is never overwritten; the walk still
        // advances by the full length w.
        std::memcpy(e.szUser, payload.data() + at + 10, size_t(std::min<qsizetype>(w, sizeof e.szUser - 1)));

        FocusLogText::Fields fields;
        fields.kind = kind;
        fields.code = code;
        fields.p2 = qint32(u32(payload, q + 36));
        fields.p3 = qint32(u32(payload, q + 40));
        fields.p4 = qint32(u32(payload, q + 44));
        fields.p5 = qint32(u32(payload, q + 48));
        fields.p6 = qint32(u32(payload, q + 52));
        fields.detail = payload.sliced(q + 58, t).toByteArray();
        // The detail ends at its first NUL, while t keeps counting the whole field for the offsets
        // after it.
        const qsizetype nul = fields.detail.indexOf('\0');
        if (nul >= 0)
            fields.detail.truncate(nul);
        const QByteArray text =
            TextField::CutUtf8(FocusLogText::make(fields, cameraCount, sensorCount), sizeof e.szText - 1);
        std::memcpy(e.szText, text.constData(), size_t(text.size()));

        const quint32 date = u32(payload, q + 58 + t), time = u32(payload, q + 62 + t);
        e.wYear = quint16(date / 10000);
        e.btMonth = quint8(date / 100 % 100);
        e.btDay = quint8(date % 100);
        e.btHour = quint8(time / 10000 % 100);
        e.btMinute = quint8(time / 100 % 100);
        e.btSecond = quint8(time % 100);
        // The recorder's wall clock is counted as UTC, so the number does not depend on this
        // computer's zone. An impossible date, or one outside 32 bits of seconds, leaves dwTime as
        // constructed, yet the entry is kept with its date fields.
        const QDateTime stamp(QDate(e.wYear, e.btMonth, e.btDay), QTime(e.btHour, e.btMinute, e.btSecond),
                              QTimeZone::utc());
        if (stamp.isValid() && stamp.toSecsSinceEpoch() >= 0 && stamp.toSecsSinceEpoch() <= 0xFFFFFFFFLL)
            e.dwTime = quint32(stamp.toSecsSinceEpoch());

        page.entries.push_back(e);
        page.lastPosition = position;
        at = q + 67 + t;
    }
    return page;
}
