/*
 * Checks that decoding on separate slots of one manager gives the same pictures under concurrency
 * as alone. A short H.264 clip is decoded on a spare slot as the reference, then by six threads on
 * a slot each, while another thread keeps reading sizes and snapshots. Each decode must succeed,
 * but only the last picture of a run is compared.
 */
#include "client/media/QCodecMgr.h"
#include "MediaFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Client threads decode on their own slots of one manager while another thread takes snapshots and
// sizes of the same slots: every thread gets exactly the pictures it gets alone.
TEST(QCodecMgrThreads, SlotsDecodeInParallelWhileSnapshotsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("s.h264");
    // Without B-frames the pictures come out in decode order, and as the clip opens with a key
    // frame each round can restart at frame 0.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=25", "-frames:v", "8", "-c:v", "libx264",
                           "-preset", "ultrafast", "-bf", "0", "-g", "4", "-x264-params", "aud=1", "-f", "h264", file}));
    const std::vector<VideoFrame> frames = SplitH264(ReadFileBytes(file));
    ASSERT_EQ(frames.size(), 8u);

    constexpr int kThreads = 6;
    constexpr int kRounds = 4;
    const int w = 88, h = 72, bytes = w * h * 3;
    QCodecMgr mgr(176, 144);
    mgr.Initialize(64, 0);

    // Each run has its own picture buffer and result pointers, so the manager is the only thing
    // the decoding threads both use and change.
    auto run = [&](int channel, std::vector<uchar> *last, int *ok) {
        std::vector<uchar> picture(static_cast<std::size_t>(bytes));
        for (int round = 0; round < kRounds; ++round) {
            for (const VideoFrame &f : frames) {
                quint16 fw = 0, fh = 0;
                *ok += mgr.DecodeVideo(channel, quint16(channel), 0, reinterpret_cast<const uchar *>(f.bytes.data()),
                                       0, &fw, &fh, int(f.bytes.size()), VIDEO_CODEC_H264, false, picture.data(), w, h,
                                       f.key, false, true);
            }
        }
        *last = picture;
    };

    std::vector<uchar> alone;
    int aloneOk = 0;
    // Slot 63 is outside the 0 to 5 used by the threads, so the reference run leaves their slots
    // unused.
    run(63, &alone, &aloneOk);
    ASSERT_EQ(aloneOk, kRounds * 8);

    // Sized up front, as the threads hold pointers to the elements.
    std::vector<std::vector<uchar>> results(kThreads);
    std::vector<int> ok(kThreads, 0);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            for (int c = 0; c < kThreads; ++c) {
                mgr.GetVideoSize(c);
                mgr.GetLastFrameRGB(c);
            }
        }
    });
    std::vector<std::thread> threads;
    for (int c = 0; c < kThreads; ++c)
        threads.emplace_back(run, c, &results[std::size_t(c)], &ok[std::size_t(c)]);
    for (auto &t : threads)
        t.join();
    // Set only after the decoders have joined, so the reader goes on until the last decode is
    // done.
    done = true;
    reader.join();

    for (int c = 0; c < kThreads; ++c) {
        EXPECT_EQ(ok[std::size_t(c)], kRounds * 8) << "channel " << c;
        EXPECT_EQ(results[std::size_t(c)], alone) << "channel " << c;
    }
}
