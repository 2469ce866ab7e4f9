#include "client/media/audio/CTG723.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>

namespace {

// Tables of the 24 kbit/s rate, indexed by the whole 3-bit code word (sign included).
constexpr int kDqln[8] = {-2048, 135, 273, 373, 373, 273, 135, -2048}; // log inverse quantizer output
constexpr int kWi[8] = {-128, 960, 4384, 18624, 18624, 4384, 960, -128}; // scale-factor multipliers
constexpr int kFi[8] = {0, 0x200, 0x400, 0xE00, 0xE00, 0x400, 0x200, 0}; // transition weights

// Number of significant bits of a non-negative value, at most 15.
inline int bitLength(int v)
{
    return std::min(static_cast<int>(std::bit_width(static_cast<unsigned>(v))), 15);
}

// Product of a predictor coefficient and a value in floating format (FMULT). The exponent sum lies in
// -19..9, so one 64-bit shift replaces the standard's two shift directions.
template <typename Float>
inline int fmult(int an, const Float& f)
{
    const int anmag = an > 0 ? an : ((-an) & 0x1FFF);
    // Coefficients are 14-bit, so their magnitude never reaches the exponent limit.
    const int anexp = static_cast<int>(std::bit_width(static_cast<unsigned>(anmag)));
    const int anmant = anmag == 0 ? 32 : (anmag << 6) >> anexp;
    const int wanmant = (anmant * f.mant + 0x30) >> 4;
    const int shift = anexp - 6 + f.exp - 13 + 19;
    const int retval = int(((uint64_t(wanmant) << shift) >> 19) & 0x7FFF);
    return ((an < 0) != f.negative) ? -retval : retval;
}

template <typename Float>
inline Float makeFloat(int mag, bool negative)
{
    Float f;
    f.negative = negative;
    if (mag != 0) {
        f.exp = bitLength(mag);
        f.mant = (mag << 6) >> f.exp;
    }
    return f;
}

} // namespace

CTG723::CTG723() = default;
CTG723::~CTG723() = default;

int CTG723::stepSize() const
{
    if (ap_ >= 256)
        return yu_;
    int y = yl_ >> 6;
    const int dif = yu_ - y;
    const int al = ap_ >> 2;
    if (dif > 0)
        y += (dif * al) >> 6;
    else if (dif < 0)
        y += (dif * al + 0x3F) >> 6;
    return y;
}

int16_t CTG723::DecodeCode(int code)
{
    code &= 7;
    // The predictor sums are 16-bit accumulators.
    int zeros = 0;
    for (int i = 0; i < 6; ++i)
        zeros += fmult(b_[i] >> 2, dq_[i]);
    const int sezi = int16_t(zeros);
    const int sez = sezi >> 1;
    const int se = int16_t(sezi + fmult(a_[1] >> 2, sr_[1]) + fmult(a_[0] >> 2, sr_[0])) >> 1;

    const int y = stepSize();
    // Inverse quantizer; dq is kept in sign-magnitude form (sign in bit 15) as the adaptation expects.
    const int dql = kDqln[code] + (y >> 2);
    const bool negative = code & 4;
    int dq;
    if (dql < 0) {
        dq = negative ? -0x8000 : 0;
    } else {
        const int dex = (dql >> 7) & 15;
        const int dqt = 128 + (dql & 127);
        dq = (dqt << 7) >> (14 - dex);
        if (negative)
            dq -= 0x8000;
    }
    const int sr = int16_t(dq < 0 ? se - (dq & 0x3FFF) : se + dq);
    const int dqsez = sr - se + sez;
    update(y, code, dq, sr, dqsez);
    return static_cast<int16_t>(std::clamp(sr * 4, -32768, 32767));
}

void CTG723::update(int y, int code, int dq, int sr, int dqsez)
{
    const int pk0 = dqsez < 0 ? 1 : 0;
    const int mag = dq & 0x7FFF;

    // Transition detector: a large difference while a tone was detected means a modem-like signal.
    const int ylint = yl_ >> 15;
    const int ylfrac = (yl_ >> 10) & 0x1F;
    const int thr2 = ylint > 9 ? 31 << 10 : (32 + ylfrac) << ylint;
    const int dqthr = (thr2 + (thr2 >> 1)) >> 1;
    const bool tr = td_ != 0 && mag > dqthr;

    yu_ = std::clamp(y + ((kWi[code] - y) >> 5), 544, 5120);
    yl_ += yu_ + ((-yl_) >> 6);

    int a2p = 0;
    if (tr) {
        std::fill(std::begin(a_), std::end(a_), int16_t(0));
        std::fill(std::begin(b_), std::end(b_), int16_t(0));
    } else {
        const int pks1 = pk0 ^ pk_[0];
        a2p = a_[1] - (a_[1] >> 7);
        if (dqsez != 0) {
            const int fa1 = pks1 ? a_[0] : -a_[0];
            if (fa1 < -8191)
                a2p -= 0x100;
            else if (fa1 > 8191)
                a2p += 0xFF;
            else
                a2p += fa1 >> 5;
            if (pk0 ^ pk_[1])
                a2p = a2p <= -12160 ? -12288 : (a2p >= 12416 ? 12288 : a2p - 0x80);
            else
                a2p = a2p <= -12416 ? -12288 : (a2p >= 12160 ? 12288 : a2p + 0x80);
        }
        a_[1] = int16_t(a2p);

        int a1 = a_[0] - (a_[0] >> 8);
        if (dqsez != 0)
            a1 += pks1 == 0 ? 192 : -192;
        const int a1ul = 15360 - a2p;
        a_[0] = int16_t(std::clamp(a1, -a1ul, a1ul));

        for (int i = 0; i < 6; ++i) {
            int b = b_[i] - (b_[i] >> 8);
            if (mag != 0)
                b += ((dq < 0) == dq_[i].negative) ? 128 : -128;
            b_[i] = int16_t(b);
        }
    }

    for (int i = 5; i > 0; --i)
        dq_[i] = dq_[i - 1];
    dq_[0] = makeFloat<Float>(mag, dq < 0);

    sr_[1] = sr_[0];
    if (sr <= -32768)
        sr_[0] = makeFloat<Float>(0, true);
    else
        sr_[0] = sr < 0 ? makeFloat<Float>(-sr, true) : makeFloat<Float>(sr, false);

    pk_[1] = pk_[0];
    pk_[0] = pk0;

    if (tr)
        td_ = 0;
    else
        td_ = a2p < -11776 ? 1 : 0;

    const int fi = kFi[code];
    dms_ += (fi - dms_) >> 5;
    dml_ += ((fi << 2) - dml_) >> 7;

    if (tr)
        ap_ = 256;
    else if (y < 1536 || td_ == 1 || std::abs((dms_ << 2) - dml_) >= (dml_ >> 3))
        ap_ += (0x200 - ap_) >> 4;
    else
        ap_ += (-ap_) >> 4;
}

int CTG723::Decode(int16_t* pcm, const uint8_t* data, int n, int pcmCapacity)
{
    if (n <= 0 || pcmCapacity <= 0)
        return 0;
    const int codes = std::min(static_cast<int>(8LL * n / 3), pcmCapacity);
    int written = 0;
    // Every 3 bytes form a 24-bit little-endian word of eight codes, the first in the lowest bits;
    // a trailing 1 or 2 bytes still give 2 or 5 whole codes.
    for (int group = 0; written < codes; group += 3) {
        uint32_t word = data[group];
        if (group + 1 < n)
            word |= uint32_t(data[group + 1]) << 8;
        if (group + 2 < n)
            word |= uint32_t(data[group + 2]) << 16;
        for (int k = 0; k < 8 && written < codes; ++k)
            pcm[written++] = DecodeCode((word >> (3 * k)) & 7);
    }
    return written * 2;
}
