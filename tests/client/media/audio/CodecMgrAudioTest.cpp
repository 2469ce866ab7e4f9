/*
 * Checks that the manager's audio calls reach codecs that keep state per slot, and that releasing
 * the slots resets it. Decoding one block twice must give different samples; after a release the
 * first result must return.
 */
#include "client/media/QCodecMgr.h"
#include "client/media/audio/AudioType.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CodecMgrAudio, ForwardsAndReleasesWithTheSlots)
{
    QCodecMgr mgr(704, 480);
    const std::vector<uchar> block(30, 0x6B);
    std::vector<qint16> first(80), again(80), fresh(80);
    // 30 bytes of 3-bit codes give 80 samples, or 160 bytes.
    ASSERT_EQ(mgr.DecodeAudio(5, first.data(), 160, block.data(), 30, AUDIO_TYPE_G723, 0, 0), 160);
    ASSERT_EQ(mgr.DecodeAudio(5, again.data(), 160, block.data(), 30, AUDIO_TYPE_G723, 0, 0), 160);
    EXPECT_NE(first, again) << "the decoder state should carry over";
    mgr.ReleaseAll();
    ASSERT_EQ(mgr.DecodeAudio(5, fresh.data(), 160, block.data(), 30, AUDIO_TYPE_G723, 0, 0), 160);
    EXPECT_EQ(first, fresh);

    std::vector<qint16> mic(320, 1000);
    std::vector<uchar> out(2048);
    EXPECT_EQ(mgr.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), AUDIO_TYPE_IMA_ADPCM), 168);
    EXPECT_EQ(mgr.EncodeMicrophone(reinterpret_cast<const char*>(mic.data()), 640, AUDIO_TYPE_ULAW).size(), 1);
    mgr.SetAudioValue(200);
    EXPECT_EQ(mgr.GetAudioValue(), 200);
}
