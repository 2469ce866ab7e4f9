/*
 * Drives the microphone side as a sound source would, by writing captured blocks into it. Each
 * accepted block is converted from the device's layout to the recorder's, measured, and handed on
 * through the update signal.
 */
#include "client/media/audio/device/FakeAudioDevices.h"
#include "client/media/audio/device/QAudioInputMgr.h"

#include <gtest/gtest.h>

namespace {

struct Received {
    QByteArray data;
    int calls = 0;
};

PcmFormat format(int bits, PcmFormat::SampleType type)
{
    PcmFormat f;
    f.sampleBits = bits;
    f.sampleType = type;
    return f;
}

} // namespace

TEST(AudioInputMgr, PassesBlocksUpTo6400Bytes)
{
    FakeAudioDevices devices;
    QAudioInputMgr mic(format(16, PcmFormat::SignedInt));
    Received got;
    QObject::connect(&mic, &QAudioInputMgr::update, [&](const char* data, qint64 len) {
        got.data = QByteArray(data, len);
        ++got.calls;
    });
    auto source = devices.createSource(mic.deviceFormat());
    mic.start();
    source->start(&mic);

    QByteArray block(6400, '\0');
    // Byte 101 is the high byte of sample 50, so that sample is 0x4000.
    block[101] = char(0x40); // one sample of 16384
    EXPECT_EQ(devices.source->push(block), 6400);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.data, block);
    EXPECT_DOUBLE_EQ(mic.level(), 16384.0 / 32767.0);

    // One byte over the limit refuses the whole block: no signal goes out and the level stays.
    EXPECT_LT(devices.source->push(QByteArray(6401, '\x7f')), 1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_DOUBLE_EQ(mic.level(), 16384.0 / 32767.0);

    char buf[4];
    // The object only takes sound in; reading from it gives nothing.
    EXPECT_LE(mic.read(buf, 4), 0);
    mic.stop();
    EXPECT_FALSE(mic.isOpen());
}

TEST(AudioInputMgr, CapturesInQtsLayoutAndHandsOnTheRecordersOwn)
{
    QAudioInputMgr mic(format(8, PcmFormat::SignedInt));
    EXPECT_EQ(mic.deviceFormat().sampleFormat(), QAudioFormat::UInt8);
    EXPECT_EQ(mic.maxAmplitude(), 127);
    QByteArray got;
    QObject::connect(&mic, &QAudioInputMgr::update, [&](const char* data, qint64 len) { got = QByteArray(data, len); });
    mic.start();
    mic.write(QByteArray::fromHex("0080ff"));
    // Unsigned 00, 80, ff become signed -128, 0, 127. The level is then 128 / 127, capped at 1.
    EXPECT_EQ(got.toHex(), "80007f");
    EXPECT_DOUBLE_EQ(mic.level(), 1.0);

    QAudioInputMgr other(format(32, PcmFormat::SignedInt));
    EXPECT_EQ(other.maxAmplitude(), 0);
    other.start();
    other.write(QByteArray(8, '\x7f'));
    // With no maximum for 32-bit samples, the level stays 0 however loud the block is.
    EXPECT_EQ(other.level(), 0.0);
}
