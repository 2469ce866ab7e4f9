#pragma once

#include "client/net/WireWriter.h"

#include <QMetaType>
#include <cstdint>
#include <cstring>

// The recorded minutes of one day: one byte per channel and minute, 0 for no recording, otherwise the family's
// record-kind code (23,040 bytes; bytes only, so byte order does not apply).
struct RECORD_TABLE
{
    static constexpr int kChannels = 16;
    static constexpr int kMinutesPerDay = 1440;
    static constexpr int kWireSize = kChannels * kMinutesPerDay;

    std::uint8_t abtRecord[kWireSize] = {};

    static constexpr int Index(int channel, int hour, int minute) { return channel * kMinutesPerDay + hour * 60 + minute; }
};

static_assert(sizeof(RECORD_TABLE) == 23040);

inline void WriteRecord(char *out, const RECORD_TABLE &rec, Endian = Endian::Little)
{
    std::memcpy(out, rec.abtRecord, RECORD_TABLE::kWireSize);
}

inline void ReadRecord(const char *in, RECORD_TABLE *rec, Endian = Endian::Little)
{
    std::memcpy(rec->abtRecord, in, RECORD_TABLE::kWireSize);
}

Q_DECLARE_METATYPE(RECORD_TABLE)
