#pragma once

#include <cstdint>
#include <cstring>

// Byte order of a wire record. The exchange records are little-endian; some device protocols are big-endian.
enum class Endian { Little, Big };

// Writes integers at fixed offsets of a caller-owned byte block, in an explicit byte order.
// Offsets are those of the record tables; nothing here depends on how the compiler lays out a struct.
class WireWriter
{
public:
    WireWriter(unsigned char *data, Endian order) : m_data(data), m_order(order) {}
    WireWriter(char *data, Endian order) : WireWriter(reinterpret_cast<unsigned char *>(data), order) {}

    void u8(int offset, std::uint8_t v) { m_data[offset] = v; }
    void u16(int offset, std::uint16_t v) { put(offset, v, 2); }
    void u32(int offset, std::uint32_t v) { put(offset, v, 4); }
    void bytes(int offset, const void *src, int length) { std::memcpy(m_data + offset, src, length); }
    void zero(int offset, int length) { std::memset(m_data + offset, 0, length); }

private:
    void put(int offset, std::uint32_t v, int width)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (m_order == Endian::Little ? i : width - 1 - i);
            m_data[offset + i] = static_cast<unsigned char>(v >> shift);
        }
    }

    unsigned char *m_data;
    Endian m_order;
};
