/*
 * Computes a sine from a running sample counter and packs it as µ-law or linear bytes. next() and
 * nextLinear() advance the same counter, so mixing them continues one tone.
 */
#include "tools/recsim/ToneSource.h"

#include <cmath>
#include <numbers>

ToneSource::ToneSource(int frequency, int amplitude)
    : m_frequency(frequency), m_amplitude(amplitude)
{
}

quint8 ToneSource::encodeMuLaw(qint16 sample)
{
    constexpr int kBias = 0x84;
    constexpr int kClip = 32635;
    int value = sample;
    const int sign = value < 0 ? 0x80 : 0;
    if (value < 0)
        value = -value;
    // The clip limit plus the bias is 32767, so the sum still fits the 15 bits searched below.
    if (value > kClip)
        value = kClip;
    value += kBias;
    int exponent = 7;
    // Finds the highest set bit, from bit 14 (exponent 7) down to bit 7 (exponent 0). For 1000 the
    // biased value 1132 has exponent 3 and mantissa 1, giving 0xCE.
    for (int mask = 0x4000; (value & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    return quint8(~(sign | (exponent << 4) | mantissa));
}

qint16 ToneSource::decodeMuLaw(quint8 code)
{
    // Codes are stored inverted. 0xCE becomes 0x31, which decodes to (8 + 132) * 8 - 132 = 988,
    // near the original 1000.
    const int u = ~code & 0xFF;
    const int exponent = (u >> 4) & 0x07;
    const int magnitude = ((((u & 0x0F) << 3) + 0x84) << exponent) - 0x84;
    return qint16((u & 0x80) ? -magnitude : magnitude);
}

qint16 ToneSource::nextSample()
{
    const double phase = 2.0 * std::numbers::pi * double(m_frequency) * double(m_sample++) / kSampleRate;
    return qint16(std::lround(m_amplitude * std::sin(phase)));
}

QByteArray ToneSource::next(int samples)
{
    QByteArray block(samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        block[i] = char(encodeMuLaw(nextSample()));
    return block;
}

QByteArray ToneSource::nextLinear(int samples)
{
    QByteArray block(2 * samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const quint16 value = quint16(nextSample());
        // Bytes are placed one by one, low first, so the result does not depend on the host's byte
        // order.
        block[2 * i] = char(value & 0xFF);
        block[2 * i + 1] = char(value >> 8);
    }
    return block;
}
