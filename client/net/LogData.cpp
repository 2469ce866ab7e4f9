#include "client/net/LogData.h"

#include "client/net/WireReader.h"

namespace {
constexpr int kTimeAt = 370;
static_assert(kTimeAt + 4 == LOG_DATA::kWireSize);
} // namespace

void WriteRecord(char *out, const LOG_DATA &rec, Endian order)
{
    WireWriter w(out, order);
    w.bytes(0, rec.abtFamily, 40);
    w.bytes(40, rec.szUser, 64);
    w.bytes(104, rec.szText, 256);
    w.u16(360, rec.wYear);
    w.u8(362, rec.btMonth);
    w.u8(363, rec.btDay);
    w.u8(364, rec.btHour);
    w.u8(365, rec.btMinute);
    w.u8(366, rec.btSecond);
    w.bytes(367, rec.abtReserved, 3);
    w.u32(kTimeAt, rec.dwTime);
}

void ReadRecord(const char *in, LOG_DATA *rec, Endian order)
{
    const WireReader r(in, order);
    r.bytes(0, rec->abtFamily, 40);
    r.bytes(40, rec->szUser, 64);
    r.bytes(104, rec->szText, 256);
    rec->wYear = r.u16(360);
    rec->btMonth = r.u8(362);
    rec->btDay = r.u8(363);
    rec->btHour = r.u8(364);
    rec->btMinute = r.u8(365);
    rec->btSecond = r.u8(366);
    r.bytes(367, rec->abtReserved, 3);
    rec->dwTime = r.u32(kTimeAt);
}
