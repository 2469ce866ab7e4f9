/*
 * Converts a log entry to and from its fixed wire layout, each field at its own byte offset; the
 * date fields pass through a TIMESTRUCT, so both directions must keep the same offsets and byte
 * order.
 */
#include "client/net/LogData.h"

#include "client/net/TimeStruct.h"
#include "client/net/WireReader.h"

namespace {
// The entry's date and time have the layout of a TIMESTRUCT.
constexpr int kDateAt = 360;
constexpr int kTimeAt = kDateAt + TIMESTRUCT::kWireSize;
// Ties the last field to the record size: 360 + 10 + 4 = 374, so a changed date layout stops the
// build.
static_assert(kTimeAt + 4 == LOG_DATA::kWireSize);
} // namespace

void WriteRecord(char *out, const LOG_DATA &rec, Endian order)
{
    WireWriter w(out, order);
    w.bytes(0, rec.abtFamily, 40);
    w.bytes(40, rec.szUser, 64);
    w.bytes(104, rec.szText, 256);
    // The initialisers are positional and must stay in TIMESTRUCT's member order.
    const TIMESTRUCT date{rec.wYear, rec.btMonth, rec.btDay, rec.btHour, rec.btMinute, rec.btSecond,
                          {rec.abtReserved[0], rec.abtReserved[1], rec.abtReserved[2]}};
    WriteRecord(out + kDateAt, date, order);
    w.u32(kTimeAt, rec.dwTime);
}

void ReadRecord(const char *in, LOG_DATA *rec, Endian order)
{
    const WireReader r(in, order);
    r.bytes(0, rec->abtFamily, 40);
    r.bytes(40, rec->szUser, 64);
    r.bytes(104, rec->szText, 256);
    TIMESTRUCT date;
    ReadRecord(in + kDateAt, &date, order);
    rec->wYear = date.wYear;
    rec->btMonth = date.btMonth;
    rec->btDay = date.btDay;
    rec->btHour = date.btHour;
    rec->btMinute = date.btMinute;
    rec->btSecond = date.btSecond;
    for (int i = 0; i < 3; ++i)
        rec->abtReserved[i] = date.abtReserved[i];
    rec->dwTime = r.u32(kTimeAt);
}
