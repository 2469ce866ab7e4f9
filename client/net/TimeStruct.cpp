/*
 * Converts a date and time between its struct and ten wire bytes, and fills the struct from a
 * QDateTime.
 */
#include "client/net/TimeStruct.h"

#include "client/net/WireReader.h"

void WriteRecord(char *out, const TIMESTRUCT &rec, Endian order)
{
    WireWriter w(out, order);
    w.u16(0, rec.wYear);
    w.u8(2, rec.btMonth);
    w.u8(3, rec.btDay);
    w.u8(4, rec.btHour);
    w.u8(5, rec.btMinute);
    w.u8(6, rec.btSecond);
    // The three reserved bytes are carried in both directions, so a record read and written again
    // is unchanged.
    w.bytes(7, rec.abtReserved, 3);
}

void ReadRecord(const char *in, TIMESTRUCT *rec, Endian order)
{
    const WireReader r(in, order);
    rec->wYear = r.u16(0);
    rec->btMonth = r.u8(2);
    rec->btDay = r.u8(3);
    rec->btHour = r.u8(4);
    rec->btMinute = r.u8(5);
    rec->btSecond = r.u8(6);
    r.bytes(7, rec->abtReserved, 3);
}

TIMESTRUCT ToTimeStruct(const QDateTime &at)
{
    TIMESTRUCT t;
    // Milliseconds are dropped, not rounded: 14:30:59.900 gives second 59. The reserved bytes stay
    // zero.
    t.wYear = std::uint16_t(at.date().year());
    t.btMonth = std::uint8_t(at.date().month());
    t.btDay = std::uint8_t(at.date().day());
    t.btHour = std::uint8_t(at.time().hour());
    t.btMinute = std::uint8_t(at.time().minute());
    t.btSecond = std::uint8_t(at.time().second());
    return t;
}
