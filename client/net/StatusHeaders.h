#pragma once

#include "client/net/WireReader.h"

#include <QMetaType>
#include <cstdint>

// The four event-state records: a kind word and the whole channel mask of that kind (8 bytes each).
// They differ only in kind and name, so they share one layout.
template <std::uint32_t Kind>
struct STATUS_HEADER
{
    static constexpr int kWireSize = 8;
    static constexpr std::uint32_t kKind = Kind;
    std::uint32_t dwStatusKind = Kind;
    std::uint32_t dwChannelMask = 0;   // bit n: the state is on for channel / input / output n
};

using SENSOR_STATUS_HEADER = STATUS_HEADER<7>;
using MOTION_STATUS_HEADER = STATUS_HEADER<8>;
using VIDEOLOSS_STATUS_HEADER = STATUS_HEADER<9>;
using ALARM_STATUS_HEADER = STATUS_HEADER<10>;

static_assert(sizeof(MOTION_STATUS_HEADER) == MOTION_STATUS_HEADER::kWireSize);

template <std::uint32_t Kind>
void WriteRecord(char *out, const STATUS_HEADER<Kind> &rec, Endian order = Endian::Little)
{
    WireWriter w(out, order);
    w.u32(0, rec.dwStatusKind);
    w.u32(4, rec.dwChannelMask);
}

template <std::uint32_t Kind>
void ReadRecord(const char *in, STATUS_HEADER<Kind> *rec, Endian order = Endian::Little)
{
    const WireReader r(in, order);
    rec->dwStatusKind = r.u32(0);
    rec->dwChannelMask = r.u32(4);
}

Q_DECLARE_METATYPE(SENSOR_STATUS_HEADER)
Q_DECLARE_METATYPE(MOTION_STATUS_HEADER)
Q_DECLARE_METATYPE(VIDEOLOSS_STATUS_HEADER)
Q_DECLARE_METATYPE(ALARM_STATUS_HEADER)
