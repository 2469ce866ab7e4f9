#include "player/playThread.h"

#include "PlayerFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace playertest;

// Commands queued from other threads all arrive, once each and in order. Every call into the thread
// object is made from a worker of its own, so the check sees only the queue's own synchronisation.
TEST(PlayQueue, NoCommandLostFromAnotherThread)
{
    constexpr int kCommands = 10000;
    auto clock = std::make_shared<FakeClock>();
    playThread thread(nullptr, std::make_unique<CaptureSound>(), clock);
    std::vector<std::pair<int, int>> log(kCommands);
    std::atomic<int> written{0};
    QObject::connect(&thread, &playThread::playEventResultSignal, &thread,
                     [&](int c, int v) {
                         const int n = written.load(std::memory_order_relaxed);
                         if (n < kCommands) {
                             log[size_t(n)] = {c, v};
                             written.store(n + 1, std::memory_order_release);
                         }
                     },
                     Qt::DirectConnection);
    thread.start();
    std::thread sender([&] {
        for (int i = 0; i < kCommands; ++i)
            thread.playCommandQueueAdd(PC_ChangePlaySpeed, i % 13, 0, nullptr);
    });
    sender.join();
    while (written.load(std::memory_order_acquire) < kCommands)
        std::this_thread::yield();
    std::thread([&] { thread.stopThread(); }).join();
    thread.wait();
    for (int i = 0; i < kCommands; ++i)
        ASSERT_EQ(log[size_t(i)], std::make_pair(int(PC_ChangePlaySpeed), i % 13)) << i;
}
