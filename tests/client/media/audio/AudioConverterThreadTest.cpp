#include "client/media/audio/AudioConverter.h"
#include "client/media/audio/AudioType.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Live audio of several recorders arrives on several client threads into one manager; slots 0 and 1 are
// shared by two threads each, as cameras of different recorders share a slot number.
TEST(AudioConverterThreads, ClientThreadsDecodeAtOnce)
{
    AudioConverter conv;
    QByteArray ima = QByteArray::fromHex("00017f00") + QByteArray::fromHex("10000800") + QByteArray(250, char(0x35));
    const QByteArray g723(120, char(0x4D));
    std::vector<std::thread> threads;
    std::atomic<int> bad {0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::vector<int16_t> pcm(1024);
            for (int i = 0; i < 300; ++i) {
                const bool useIma = (t + i) % 2 == 0;
                const QByteArray& block = useIma ? ima : g723;
                const int n = conv.DecodeAudio(t % 2, pcm.data(), int(pcm.size() * 2),
                                               reinterpret_cast<const uint8_t*>(block.constData()), int(block.size()),
                                               useIma ? AUDIO_TYPE_IMA_ADPCM : AUDIO_TYPE_G723);
                if (n != (useIma ? 1000 : 640))
                    ++bad;
                if (i % 50 == 0)
                    conv.ReleaseChannel(t % 2);
            }
        });
    }
    std::vector<int16_t> mic(320, 100);
    std::vector<uint8_t> out(2048);
    for (int i = 0; i < 100; ++i)
        conv.EncodeAudio(mic.data(), 640, out.data(), int(out.size()), AUDIO_TYPE_IMA_ADPCM);
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(bad.load(), 0);
}
