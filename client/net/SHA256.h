#pragma once

#include <cstdint>

// Context of one SHA-256 computation; the caller owns it. Messages are limited to 4 GiB - 1 bytes.
struct SHA256_CTX
{
    std::uint32_t count;        // bytes so far
    std::uint32_t state[8];
    unsigned char block[64];
};

// SHA-256 (FIPS 180-2). Proves a device password at login without sending it.
class SHA256
{
public:
    virtual ~SHA256() = default;

    void Init(SHA256_CTX *context);
    void Update(SHA256_CTX *context, const unsigned char *data, unsigned length);
    // Pads, appends the bit length big-endian and writes the eight state words big-endian.
    void Final(SHA256_CTX *context, unsigned char digest[32]);

protected:
    static void Transform(std::uint32_t state[8], const unsigned char block[64]);
};
