#pragma once

#include "client/net/WireReader.h"

#include <QMetaType>
#include <cstdint>

// A date passed by value (4 bytes). Read as one 32-bit value: year in the low 16 bits, month in bits 16-23,
// day in bits 24-31.
struct CALENDAR_DATE
{
    static constexpr int kWireSize = 4;
    std::uint16_t wYear = 0;
    std::uint8_t btMonth = 0;
    std::uint8_t btDay = 0;

    constexpr std::uint32_t ToValue() const { return wYear | std::uint32_t(btMonth) << 16 | std::uint32_t(btDay) << 24; }
    static constexpr CALENDAR_DATE FromValue(std::uint32_t v)
    {
        return CALENDAR_DATE{std::uint16_t(v), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    }
    friend bool operator==(const CALENDAR_DATE &, const CALENDAR_DATE &) = default;
};

static_assert(sizeof(CALENDAR_DATE) == CALENDAR_DATE::kWireSize);

inline void WriteRecord(char *out, const CALENDAR_DATE &rec, Endian order = Endian::Little)
{
    WireWriter(out, order).u32(0, rec.ToValue());
}

inline void ReadRecord(const char *in, CALENDAR_DATE *rec, Endian order = Endian::Little)
{
    *rec = CALENDAR_DATE::FromValue(WireReader(in, order).u32(0));
}

Q_DECLARE_METATYPE(CALENDAR_DATE)
