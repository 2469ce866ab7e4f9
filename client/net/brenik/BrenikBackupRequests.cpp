/*
 * Builds the 36-byte questions of a backup on top of BrenikFrame::make, which sets the head while
 * the functions here fill the payload. A backup goes from index to headerList to frameData, each
 * step copying fields out of what the step before it fetched. An entry or record that is too short
 * gives a frame with nothing but its head set.
 */
#include "client/net/brenik/BrenikBackupRequests.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"

namespace BrenikBackupRequests {

namespace {

constexpr quint8 kReqSsfData2 = 102;
constexpr quint8 kTimeQuery = 18;

// Shared body of index and size: both send sub-question 18 for one unit, channel, day and time,
// and index then adds two more fields.
QByteArray timeQuery(int unit, int channel, const TIMESTRUCT& day, quint32 time)
{
    QByteArray f = BrenikFrame::make(COMMAND_REQ_INFO_FILE, kRequestBytes);
    WireWriter w(f.data(), Endian::Little);
    w.u8(16, kTimeQuery);
    w.u8(17, quint8(unit));
    w.u8(19, quint8(channel));
    w.u32(20, dayField(day));
    w.u32(28, time);
    w.u32(32, 16);
    return f;
}

// Writes the low 24 bits little-endian in two steps and leaves the byte at + 3 alone, since in
// both callers another field may start there.
void put24(WireWriter& w, int at, quint32 v)
{
    w.u16(at, quint16(v));
    w.u8(at + 2, quint8(v >> 16));
}

}

quint32 timeField(int hour, int minute, int second)
{
    // Midnight gives (0 + 32) * 16 = 512, and 01:00:00 gives (3600 + 32) * 16 = 58112.
    return quint32(hour * 3600 + minute * 60 + second + 32) * 16;
}

quint32 dayField(const TIMESTRUCT& t)
{
    // Decimal digits, not a day count: 5 March 2024 becomes 20240305.
    return quint32(t.wYear) * 10000 + t.btMonth * 100 + t.btDay;
}

QByteArray index(int unit, int highestChannel, int channel, const TIMESTRUCT& second)
{
    QByteArray f = timeQuery(unit, channel, second, timeField(second.btHour, second.btMinute, second.btSecond));
    WireWriter w(f.data(), Endian::Little);
    w.u16(12, quint16(unit));
    w.u16(14, quint16(highestChannel));
    return f;
}

int recordsPerList(int modelCode, bool soundChannel)
{
    return soundChannel && modelCode == 13 ? 60 : kRecordsPerList;
}

QByteArray headerList(int channel, QByteArrayView entry, int highestChannel, int records)
{
    QByteArray f = BrenikFrame::make(kReqSsfData2, kRequestBytes);
    if (entry.size() < 16)
        return f;
    const WireReader r(entry.data(), Endian::Little);
    WireWriter w(f.data(), Endian::Little);
    w.u32(12, quint32(channel));
    w.u8(16, quint8(entry[15]) >> 5);
    put24(w, 17, quint32(kRecordBytes * records));
    w.u32(20, r.u32(8));
    // The top three bits are the storage unit, already sent in byte 16, so they are masked off
    // here.
    w.u32(24, r.u32(12) & 0x1FFFFFFF);
    w.u16(28, quint16(highestChannel));
    return f;
}

QByteArray frameData(int channel, int unit, QByteArrayView record, int frames, int index, int position)
{
    QByteArray f = BrenikFrame::make(kReqSsfData2, kRequestBytes);
    if (record.size() < kRecordBytes)
        return f;
    const WireReader r(record.data(), Endian::Little);
    WireWriter w(f.data(), Endian::Little);
    w.u32(12, quint32(channel));
    w.u8(16, quint8(unit));
    // The 23-bit data size, read as BrenikHeaderRecord::dataSize does; bit 0 of byte 5 is not part
    // of it. Bytes 03 02 00 give 1 + 256 = 257.
    put24(w, 17, (quint32(r.u8(5)) >> 1) | (quint32(r.u8(6)) << 7) | (quint32(r.u8(7)) << 15));
    w.u32(20, r.u32(20));
    w.u32(24, r.u32(24));
    w.u16(28, quint16(frames));
    w.u16(30, quint16(index));
    w.u16(32, quint16(position));
    w.u16(34, r.u8(39) & 1);
    return f;
}

QByteArray size(int unit, int channel, const TIMESTRUCT& day, int hour, int minute, int second)
{
    return timeQuery(unit, channel, day, timeField(hour, minute, second));
}

}
