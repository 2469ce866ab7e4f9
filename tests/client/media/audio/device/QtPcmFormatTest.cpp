/*
 * Tests how a recorder's PCM format is matched to a Qt one. The map gives the Qt format to open
 * the device with, together with the byte swap and sign flip that bring the samples into it; the
 * way back reads a Qt format as ours.
 */
#include "client/media/audio/device/QtPcmFormat.h"

#include <gtest/gtest.h>

TEST(QtPcmFormat, RecorderFormatsMapToWhatQtPlays)
{
    struct Case {
        int bits;
        PcmFormat::SampleType type;
        bool littleEndian;
        QAudioFormat::SampleFormat qt;
        bool swap;
        bool flip;
    };
    // Qt has unsigned 8-bit and signed 16-bit samples but not the opposites, so those need the
    // sign flip. Big-endian data needs the swap, except at 8 bits, where there is nothing to swap.
    // Float exists at 32 bits only, and 24 bits have no match.
    const Case cases[] = {
        {8, PcmFormat::UnSignedInt, true, QAudioFormat::UInt8, false, false},
        {8, PcmFormat::SignedInt, true, QAudioFormat::UInt8, false, true},
        {8, PcmFormat::SignedInt, false, QAudioFormat::UInt8, false, true},
        {16, PcmFormat::SignedInt, true, QAudioFormat::Int16, false, false},
        {16, PcmFormat::SignedInt, false, QAudioFormat::Int16, true, false},
        {16, PcmFormat::UnSignedInt, true, QAudioFormat::Int16, false, true},
        {16, PcmFormat::UnSignedInt, false, QAudioFormat::Int16, true, true},
        {32, PcmFormat::SignedInt, true, QAudioFormat::Int32, false, false},
        {32, PcmFormat::Float, false, QAudioFormat::Float, true, false},
        {16, PcmFormat::Unknown, true, QAudioFormat::Unknown, false, false},
        {16, PcmFormat::Float, true, QAudioFormat::Unknown, false, false},
        {24, PcmFormat::SignedInt, true, QAudioFormat::Unknown, false, false},
    };
    for (const Case& c : cases) {
        PcmFormat f;
        f.channels = 2;
        f.sampleRate = 16000;
        f.sampleBits = c.bits;
        f.sampleType = c.type;
        f.littleEndian = c.littleEndian;
        const QtPcmFormat m = QtPcmFormat::map(f);
        SCOPED_TRACE(testing::Message() << c.bits << " bits, type " << int(c.type) << (c.littleEndian ? " LE" : " BE"));
        EXPECT_EQ(m.qt.sampleFormat(), c.qt);
        // For a format without a match only the Unknown result counts; the other fields are not
        // checked.
        if (c.qt == QAudioFormat::Unknown)
            continue;
        EXPECT_EQ(m.qt.channelCount(), 2);
        EXPECT_EQ(m.qt.sampleRate(), 16000);
        EXPECT_EQ(m.conversion.swapBytes, c.swap);
        EXPECT_EQ(m.conversion.flipSign, c.flip);
        // The conversion steps through the data by this size, 2 for 16 bits.
        EXPECT_EQ(m.conversion.sampleBytes, c.bits / 8);
    }
    PcmFormat none;
    // The sample type is still the default one here, so it is the channel count of 0 that makes
    // the result invalid.
    none.channels = 0;
    EXPECT_FALSE(QtPcmFormat::map(none).qt.isValid());
}

TEST(QtPcmFormat, QtFormatsReadBack)
{
    QAudioFormat q;
    q.setSampleFormat(QAudioFormat::Float);
    q.setChannelCount(2);
    q.setSampleRate(48000);
    const PcmFormat f = QtPcmFormat::fromQt(q);
    // Qt's float type carries no separate bit count, so the 32 has to come from the mapping.
    EXPECT_EQ(f.sampleBits, 32);
    EXPECT_EQ(f.sampleType, PcmFormat::Float);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.sampleRate, 48000);
    // Only the sample format changes; channels and rate stay as set above.
    q.setSampleFormat(QAudioFormat::UInt8);
    EXPECT_EQ(QtPcmFormat::fromQt(q).sampleType, PcmFormat::UnSignedInt);
}
