#pragma once

#include "client/net/WireWriter.h"

#include <QDateTime>
#include <QMetaType>
#include <cstdint>

// A date and time passed to the playback operations (10 bytes on the wire). In the list of recorded days only
// the date is meaningful.
struct TIMESTRUCT
{
    static constexpr int kWireSize = 10;
    std::uint16_t wYear = 0;
    std::uint8_t btMonth = 0;   // 1-12
    std::uint8_t btDay = 0;
    std::uint8_t btHour = 0;
    std::uint8_t btMinute = 0;
    std::uint8_t btSecond = 0;
    std::uint8_t abtReserved[3] = {};

    friend bool operator==(const TIMESTRUCT &, const TIMESTRUCT &) = default;
};

static_assert(sizeof(TIMESTRUCT) == TIMESTRUCT::kWireSize);

void WriteRecord(char *out, const TIMESTRUCT &rec, Endian order = Endian::Little);
// The date and time fields of a date-time, in its own zone (local or UTC, as it was made).
TIMESTRUCT ToTimeStruct(const QDateTime &at);
void ReadRecord(const char *in, TIMESTRUCT *rec, Endian order = Endian::Little);

Q_DECLARE_METATYPE(TIMESTRUCT)
