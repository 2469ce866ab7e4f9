/*
 * Tests the description of a recorder's PCM layout, the peak meter built on it, and the conversion
 * between that layout and the one the sound device takes. The meter divides the largest magnitude
 * by the format's maximum, so a maximum of 0 marks a format it cannot measure.
 */
#include "client/media/audio/PcmFormat.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

TEST(PcmFormat, MaxAmplitudeByFormat)
{
    struct Case {
        int bits;
        PcmFormat::SampleType type;
        uint16_t max;
    };
    // The last three cases give 0: 32-bit, float and unknown samples have no maximum here.
    for (const Case c : {Case {8, PcmFormat::SignedInt, 127}, Case {8, PcmFormat::UnSignedInt, 255},
                         Case {16, PcmFormat::SignedInt, 32767}, Case {16, PcmFormat::UnSignedInt, 65535},
                         Case {32, PcmFormat::SignedInt, 0}, Case {16, PcmFormat::Float, 0},
                         Case {16, PcmFormat::Unknown, 0}}) {
        PcmFormat f;
        f.sampleBits = c.bits;
        f.sampleType = c.type;
        EXPECT_EQ(f.maxAmplitude(), c.max) << c.bits << "/" << int(c.type);
    }
    EXPECT_EQ(PcmFormat::sampleTypeFromCode(7), PcmFormat::SignedInt);
    EXPECT_EQ(PcmFormat::sampleTypeFromCode(2), PcmFormat::UnSignedInt);
}

TEST(PcmFormat, PeakLevels)
{
    PcmFormat s16;
    const int16_t samples[] = {100, -16384, 200, 3};
    // A default format is 16-bit signed little-endian mono. The loudest sample is negative, so the
    // peak goes by magnitude.
    EXPECT_DOUBLE_EQ(PeakLevel(s16, 32767, reinterpret_cast<const char*>(samples), 8), 16384.0 / 32767.0);
    // Only whole frames count: with two channels the last frame (200, 3) is cut off at 7 bytes.
    PcmFormat stereo = s16;
    stereo.channels = 2;
    const int16_t loudLast[] = {10, 20, 30000, 3};
    // A stereo frame is 4 bytes, so 7 bytes hold only the first, whose peak is 20.
    EXPECT_DOUBLE_EQ(PeakLevel(stereo, 32767, reinterpret_cast<const char*>(loudLast), 7), 20.0 / 32767.0);
    const int16_t minimum[] = {-32768};
    // The magnitude 32768 is above the maximum 32767; the level is capped at 1.
    EXPECT_DOUBLE_EQ(PeakLevel(s16, 32767, reinterpret_cast<const char*>(minimum), 2), 1.0);
    // A zero maximum gives level 0 and is not divided by.
    EXPECT_EQ(PeakLevel(s16, 0, reinterpret_cast<const char*>(samples), 8), 0.0);
    EXPECT_EQ(PeakLevel(s16, 32767, reinterpret_cast<const char*>(samples), 1), 0.0);

    PcmFormat be = s16;
    be.littleEndian = false;
    const char beBytes[] = {char(0x40), char(0x00)};
    // Read high byte first, 40 00 is 16384; in the other order it would be 64.
    EXPECT_DOUBLE_EQ(PeakLevel(be, 32767, beBytes, 2), 16384.0 / 32767.0);

    PcmFormat u8;
    u8.sampleBits = 8;
    u8.sampleType = PcmFormat::UnSignedInt;
    const char u8Bytes[] = {char(128), char(200)};
    // Unsigned samples are measured from 0, not from their middle value 128.
    EXPECT_DOUBLE_EQ(PeakLevel(u8, 255, u8Bytes, 2), 200.0 / 255.0);
    PcmFormat s8 = u8;
    s8.sampleType = PcmFormat::SignedInt;
    const char s8Bytes[] = {char(-128), char(5)};
    EXPECT_DOUBLE_EQ(PeakLevel(s8, 127, s8Bytes, 2), 1.0);
}

TEST(PcmFormat, ConversionsAndTheirInverse)
{
    struct Case {
        PcmConversion conv;
        QByteArray in;
        QByteArray device;
    };
    // The fields are sample size in bytes, byte swap, sign flip. With both set, ff00 is swapped to
    // 00ff, then the top bit of the high byte, now the second, is flipped: 007f.
    const Case cases[] = {
        {{1, false, true}, QByteArray::fromHex("80ff007f"), QByteArray::fromHex("007f80ff")},     // s8 -> u8
        {{2, false, true}, QByteArray::fromHex("00800000"), QByteArray::fromHex("00000080")},     // u16le -> s16
        {{2, true, false}, QByteArray::fromHex("1234abcd"), QByteArray::fromHex("3412cdab")},     // s16be -> s16
        {{2, true, true}, QByteArray::fromHex("8000ff00"), QByteArray::fromHex("0000007f")},     // u16be -> s16
        {{4, true, false}, QByteArray::fromHex("3f800000"), QByteArray::fromHex("0000803f")},     // f32be -> f32
    };
    for (const Case& c : cases) {
        QByteArray a = c.in;
        // Both directions work in place, so the buffer is converted and then brought back to its
        // input.
        c.conv.toDevice(a.data(), a.size());
        EXPECT_EQ(a.toHex(), c.device.toHex()) << c.in.toHex().constData();
        c.conv.fromDevice(a.data(), a.size());
        EXPECT_EQ(a.toHex(), c.in.toHex());
    }
}
