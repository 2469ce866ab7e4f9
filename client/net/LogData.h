#pragma once

#include "client/net/WireWriter.h"

#include <QMetaType>
#include <cstdint>

// One device log entry (374 bytes on the wire). The first 40 bytes are the family's own values, which the log
// viewer does not read.
struct LOG_DATA
{
    static constexpr int kWireSize = 374;
    std::uint8_t abtFamily[40] = {};
    char szUser[64] = {};     // UTF-8
    char szText[256] = {};
    std::uint16_t wYear = 0;
    std::uint8_t btMonth = 0;
    std::uint8_t btDay = 0;
    std::uint8_t btHour = 0;
    std::uint8_t btMinute = 0;
    std::uint8_t btSecond = 0;
    std::uint8_t abtReserved[3] = {};
    std::uint32_t dwTime = 0;  // seconds since 1970-01-01, device clock read as UTC
};

void WriteRecord(char *out, const LOG_DATA &rec, Endian order = Endian::Little);
void ReadRecord(const char *in, LOG_DATA *rec, Endian order = Endian::Little);

Q_DECLARE_METATYPE(LOG_DATA)
