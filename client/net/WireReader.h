/*
 * Builds integers from single bytes by shifting, so neither the host's byte order nor the
 * alignment of the block matters. The reader holds only a pointer and checks no offset: the block
 * must outlive it and be long enough.
 */
#pragma once

#include "client/net/WireWriter.h"

#include <cstdint>
#include <cstring>

// Reads integers at fixed offsets of a byte block, in an explicit byte order (see WireWriter).
class WireReader
{
public:
    WireReader(const unsigned char *data, Endian order) : m_data(data), m_order(order) {}
    WireReader(const char *data, Endian order) : WireReader(reinterpret_cast<const unsigned char *>(data), order) {}

    std::uint8_t u8(int offset) const { return m_data[offset]; }
    std::uint16_t u16(int offset) const { return static_cast<std::uint16_t>(get(offset, 2)); }
    std::uint32_t u32(int offset) const { return get(offset, 4); }
    void bytes(int offset, void *dst, int length) const { std::memcpy(dst, m_data + offset, length); }

private:
    // The bytes 01 02 read with width 2 give 0x0201 in little order (shifts 0, 8) and 0x0102 in
    // big order (shifts 8, 0).
    std::uint32_t get(int offset, int width) const
    {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (m_order == Endian::Little ? i : width - 1 - i);
            v |= std::uint32_t(m_data[offset + i]) << shift;
        }
        return v;
    }

    const unsigned char *m_data;
    Endian m_order;
};
