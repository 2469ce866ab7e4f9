/*
 * Checks the converter's audio decoding and encoding: output sizes by type, refusal of bad slots
 * and block lengths, output limits, and the codec state kept between calls. The fixture's clock
 * stands still until a test moves it, so pauses between blocks are exact. Its PCM buffer is
 * reused, and a successful decode overwrites it from the start. Some tests run a second converter
 * beside the fixture's, to decode with state of its own.
 */
#include "client/media/audio/AudioConverter.h"
#include "client/media/audio/AudioType.h"
#include "client/media/audio/ImaAdpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const uint8_t* bytes(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }

// A type-6 block: block header, then IMA data with the predictor high byte first.
QByteArray imaBlock(int predictor, int stepIndex, int codeBytes, char code = 0x11)
{
    QByteArray b(4, '\0');
    b[1] = 1;
    // Half the byte count after this 4-byte header: 100 code bytes plus 4 bytes of state give 104
    // / 2 = 52. The byte is read as signed, so codeBytes must be even and at most 250, which gives
    // 127.
    b[2] = char((4 + codeBytes) / 2);
    b.append(char((predictor >> 8) & 0xFF));
    b.append(char(predictor & 0xFF));
    b.append(char(stepIndex));
    b.append('\0');
    b.append(QByteArray(codeBytes, code));
    return b;
}

struct Fixture : ::testing::Test {
    int64_t now = 1'000'000;
    // The lambda reads now on every call, so a test moves the converter's time just by changing
    // that field.
    AudioConverter conv {[this] { return now; }};
    std::vector<int16_t> pcm = std::vector<int16_t>(32000);

    int decode(const QByteArray& block, int type, int channel = 0)
    {
        // The capacity is passed in bytes, two per sample.
        return conv.DecodeAudio(channel, pcm.data(), int(pcm.size() * 2), bytes(block), int(block.size()), type);
    }
};

} // namespace

using AudioConverterTest = Fixture;

TEST_F(AudioConverterTest, DecodedSizesByType)
{
    struct Case {
        int type;
        int size;
        int pcmBytes;
    };
    // The u-law and A-law types give one 16-bit sample per byte, so 320 bytes become 640. The G723
    // type packs 3-bit codes: 61 bytes are 488 bits, hence 162 whole samples or 324 bytes.
    for (const Case c : {Case {AUDIO_TYPE_ULAW, 320, 640}, Case {AUDIO_TYPE_ALAW, 320, 640},
                         Case {AUDIO_TYPE_G723, 60, 320}, Case {AUDIO_TYPE_G723, 61, 324}, Case {AUDIO_TYPE_PCM, 320, 0},
                         Case {5, 320, 0}, Case {7, 320, 0}, Case {99, 320, 0}}) {
        EXPECT_EQ(decode(QByteArray(c.size, char(0x5A)), c.type), c.pcmBytes) << "type " << c.type;
    }
    // Each code byte holds two samples, so 100 of them become 400 bytes; the state header adds
    // none.
    EXPECT_EQ(decode(imaBlock(0, 0, 100), AUDIO_TYPE_IMA_ADPCM), 400);
}

TEST_F(AudioConverterTest, ChannelsOutsideTheSlotTableAreRefused)
{
    const QByteArray block(60, char(0x12));
    for (int channel : {-1, 64, 1000})
        for (int type : {AUDIO_TYPE_ULAW, AUDIO_TYPE_G723, AUDIO_TYPE_IMA_ADPCM})
            EXPECT_EQ(decode(type == AUDIO_TYPE_IMA_ADPCM ? imaBlock(0, 0, 10) : block, type, channel), 0);
    // Slot 63 is the highest accepted, right below the refused 64.
    EXPECT_EQ(decode(block, AUDIO_TYPE_G723, 63), 320);
}

TEST_F(AudioConverterTest, OutputIsBoundedByTheCapacity)
{
    for (int type : {AUDIO_TYPE_ULAW, AUDIO_TYPE_ALAW, AUDIO_TYPE_G723, AUDIO_TYPE_IMA_ADPCM}) {
        const QByteArray block = type == AUDIO_TYPE_IMA_ADPCM ? imaBlock(0, 0, 200) : QByteArray(300, char(0x12));
        std::vector<int16_t> out(64, 0x7A7A);
        // A capacity of 101 bytes holds 50 whole samples, so 100 bytes are written and out[50]
        // keeps its fill value.
        EXPECT_EQ(conv.DecodeAudio(1, out.data(), 101, bytes(block), int(block.size()), type), 100) << type;
        EXPECT_EQ(out[50], 0x7A7A) << type;
    }
}

TEST_F(AudioConverterTest, ImaBlockLengthMustLieInsideTheBlock)
{
    QByteArray block = imaBlock(0, 0, 20);
    EXPECT_EQ(decode(block, AUDIO_TYPE_IMA_ADPCM), 80);
    block[2] = char(13); // 4 + 26 > 28
    EXPECT_EQ(decode(block, AUDIO_TYPE_IMA_ADPCM), 0);
    block[2] = char(0x80); // negative
    EXPECT_EQ(decode(block, AUDIO_TYPE_IMA_ADPCM), 0);
    // Three bytes are too few even for the 4-byte block header.
    EXPECT_EQ(decode(block.left(3), AUDIO_TYPE_IMA_ADPCM), 0);
    // A longer block than its length byte says decodes only the described part.
    EXPECT_EQ(decode(imaBlock(0, 0, 20) + QByteArray(50, '\1'), AUDIO_TYPE_IMA_ADPCM), 80);
}

TEST_F(AudioConverterTest, ImaStateRenewsAfterAPauseOfMoreThanTwoSeconds)
{
    struct Case {
        int64_t pause;
        bool renewed;
    };
    // A pause of exactly 2000 ms still continues the old state, 2001 renews it, and a clock that
    // went back doesn't count as a pause.
    for (const Case c : {Case {2000, false}, Case {2001, true}, Case {-60'000, false}, Case {0, false}}) {
        SCOPED_TRACE(c.pause);
        // Each case starts from a released slot, so the first block's own header sets the
        // predictor to 1000.
        conv.ReleaseAll();
        now += 10'000;
        ASSERT_EQ(decode(imaBlock(1000, 10, 8, 0), AUDIO_TYPE_IMA_ADPCM), 32);
        const int16_t runningEnd = pcm[15];
        now += c.pause;
        ASSERT_EQ(decode(imaBlock(-20000, 10, 8, 0), AUDIO_TYPE_IMA_ADPCM), 32);
        // Code 0 moves the predictor up by step / 8 only, so the first sample shows where decoding went on from.
        if (c.renewed)
            EXPECT_LT(pcm[0], -19000);
        else
            EXPECT_GT(pcm[0], runningEnd - 1);
    }
}

TEST_F(AudioConverterTest, ThePauseClockIsSharedByAllSlots)
{
    ASSERT_EQ(decode(imaBlock(1000, 10, 8, 0), AUDIO_TYPE_IMA_ADPCM, 3), 32);
    now += 1500;
    ASSERT_EQ(decode(imaBlock(1000, 10, 8, 0), AUDIO_TYPE_IMA_ADPCM, 4), 32);
    now += 1500; // 3000 ms since slot 3's block, but only 1500 since the manager's last one
    // Slot 3 goes on near 1000 and ignores the header's -20000, because slot 4's block moved the
    // shared time.
    ASSERT_EQ(decode(imaBlock(-20000, 10, 8, 0), AUDIO_TYPE_IMA_ADPCM, 3), 32);
    EXPECT_GT(pcm[0], 900);
}

TEST_F(AudioConverterTest, G723StateCarriesOverAndIsFreedWithTheSlot)
{
    const QByteArray stream(30, char(0x6B));
    std::vector<int16_t> whole(80);
    {
        AudioConverter other;
        other.DecodeAudio(0, whole.data(), 160, bytes(stream), 30, AUDIO_TYPE_G723);
    }
    // 15 bytes are 120 bits, exactly 40 codes, so the cut splits no code and the second half must
    // match samples 40 to 79 of the whole run.
    ASSERT_EQ(decode(stream.left(15), AUDIO_TYPE_G723), 80);
    ASSERT_EQ(decode(stream.mid(15), AUDIO_TYPE_G723), 80);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + 40, whole.begin() + 40));
    conv.ReleaseChannel(0);
    ASSERT_EQ(decode(stream.left(15), AUDIO_TYPE_G723), 80);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + 40, whole.begin()));
}

TEST_F(AudioConverterTest, EncodeSizesByType)
{
    std::vector<int16_t> mic(320, 1000);
    std::vector<uint8_t> out(2048, 0xEE);
    EXPECT_EQ(conv.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), AUDIO_TYPE_ULAW), 320);
    for (int type : {int(AUDIO_TYPE_G723), int(AUDIO_TYPE_ALAW), int(AUDIO_TYPE_PCM), 0})
        EXPECT_EQ(conv.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), type), 0) << type;

    ASSERT_EQ(conv.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), AUDIO_TYPE_IMA_ADPCM), 168);
    // 0x52 is 82, half of the 164 bytes after the header: 4 of state and 160 of codes for 320
    // samples.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), 4).toHex(), "00015200");
    // The encoder state was fresh: predictor 0, step index 0.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()) + 4, 4).toHex(), "00000000");
    // The next block's state header carries on.
    ASSERT_EQ(conv.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), AUDIO_TYPE_IMA_ADPCM), 168);
    EXPECT_NE(QByteArray(reinterpret_cast<const char*>(out.data()) + 4, 3).toHex(), "000000");
}

TEST_F(AudioConverterTest, EncodeHonoursTheOutputCapacity)
{
    std::vector<int16_t> mic(1000, 500);
    std::vector<uint8_t> out(300, 0xEE);
    EXPECT_EQ(conv.EncodeAudio(mic.data(), 2000, out.data(), 100, AUDIO_TYPE_ULAW), 100);
    EXPECT_EQ(out[100], 0xEE);
    // 1000 samples are two blocks of 500 (258 bytes each); only the first fits in 300.
    EXPECT_EQ(conv.EncodeAudio(mic.data(), 2000, out.data(), 300, AUDIO_TYPE_IMA_ADPCM), 258);
}

TEST_F(AudioConverterTest, MicrophoneBlocksAreSplitIntoSendsThatFit)
{
    std::vector<int16_t> mic(3200);
    for (size_t i = 0; i < mic.size(); ++i)
        mic[i] = int16_t(8000 * std::sin(double(i) / 5));
    const char* raw = reinterpret_cast<const char*>(mic.data());

    const auto ulaw = conv.EncodeMicrophone(raw, 6400, AUDIO_TYPE_ULAW);
    ASSERT_EQ(ulaw.size(), 2);
    EXPECT_EQ(ulaw[0].size(), 2048);
    EXPECT_EQ(ulaw[1].size(), 1152);

    // A full block carries 500 samples in 250 code bytes, so its length byte is 254 / 2 = 127, the
    // most a signed byte holds. 3200 samples make six full sends and one of 200 samples.
    const auto ima = conv.EncodeMicrophone(raw, 6400, AUDIO_TYPE_IMA_ADPCM);
    ASSERT_EQ(ima.size(), 7);
    AudioConverter receiver;
    int samples = 0;
    for (const QByteArray& send : ima) {
        EXPECT_LE(send.size(), 2048);
        const int half = int8_t(send[2]);
        EXPECT_GE(half, 0) << "length byte wrapped";
        EXPECT_EQ(4 + 2 * half, send.size());
        std::vector<int16_t> out(1000);
        samples += receiver.DecodeAudio(0, out.data(), 2000, bytes(send), int(send.size()), AUDIO_TYPE_IMA_ADPCM) / 2;
    }
    EXPECT_EQ(samples, 3200);

    EXPECT_TRUE(conv.EncodeMicrophone(raw, 6400, AUDIO_TYPE_G723).isEmpty());
    // One byte is less than a 16-bit sample, so there is nothing to send.
    EXPECT_TRUE(conv.EncodeMicrophone(raw, 1, AUDIO_TYPE_ULAW).isEmpty());
}

