#pragma once

#include <cstdint>

// Context of one MD5 computation; the caller owns it.
struct MD5_CTX
{
    std::uint32_t state[4];
    std::uint32_t count[2];      // bit count, low word first
    unsigned char buffer[64];
};

// MD5 message digest (RFC 1321). Used for the local user password code, not for anything that must resist attack.
class MD5
{
public:
    virtual ~MD5() = default;

    void Init(MD5_CTX *context);
    void Update(MD5_CTX *context, const char *input, unsigned inputLen);
    // Writes the 16 digest bytes and clears the context.
    void Final(unsigned char digest[16], MD5_CTX *context);

    // Clears out (outLength bytes) and writes the digest as lowercase hex pairs, a pair only while the text and
    // the pair stay shorter than outLength: outLength 33 or more gives all 32 characters and a zero byte.
    void DigestString(const char *data, int length, char *out, int outLength);

protected:
    static void Transform(std::uint32_t state[4], const unsigned char block[64]);
    static void Encode(unsigned char *output, const std::uint32_t *input, unsigned len);
    static void Decode(std::uint32_t *output, const unsigned char *input, unsigned len);
};
