#include "platform/ThreadMailbox.h"
#include "tests/tools/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <array>
#include <string>
#include <thread>
#include <vector>


// Captures written on the posting threads are read on the owner's thread with nothing else ordering them:
// under ThreadSanitizer this is the test that the hand-over itself is seen as synchronisation.
TEST(ThreadMailbox, CallsFromOtherThreadsRunOnTheOwnersThreadInTheirOrder)
{
    TestLoop::ensureApp();
    QObject owner;
    auto* mailbox = new ThreadMailbox(&owner);
    constexpr int kPerThread = 300;
    std::vector<std::pair<int, int>> ran; // touched by the owner's thread only
    bool offThread = false;

    std::array<std::thread, 3> posters;
    for (int t = 0; t < int(posters.size()); ++t)
        posters[t] = std::thread([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto payload = std::make_unique<std::string>(std::to_string(i));
                mailbox->post([&, t, p = std::shared_ptr<std::string>(std::move(payload))] {
                    offThread |= QThread::currentThread() != owner.thread();
                    ran.emplace_back(t, std::stoi(*p));
                });
            }
        });
    TestLoop::waitFor([&] { return ran.size() == posters.size() * kPerThread; });
    for (auto& p : posters)
        p.join();

    ASSERT_EQ(ran.size(), posters.size() * kPerThread);
    EXPECT_FALSE(offThread);
    std::array<int, 3> next {};
    for (const auto& [t, i] : ran)
        ASSERT_EQ(i, next[t]++) << "thread " << t;
}

// One call per turn of the event loop keeps the calls in line with Qt's own queued calls posted between them,
// which requests that must leave in the order they were asked for rely on.
TEST(ThreadMailbox, InterleavesWithQueuedCallsInPostingOrder)
{
    TestLoop::ensureApp();
    QObject owner;
    auto* mailbox = new ThreadMailbox(&owner);
    std::string order;
    mailbox->post([&] { order += 'a'; });
    QMetaObject::invokeMethod(&owner, [&] { order += 'q'; }, Qt::QueuedConnection);
    mailbox->post([&] { order += 'b'; });
    TestLoop::waitFor([&] { return order.size() == 3; });
    EXPECT_EQ(order, "aqb");
}

// Calls still waiting when the owner goes are dropped with it, not run on a dead object.
TEST(ThreadMailbox, PendingCallsDieWithTheOwner)
{
    TestLoop::ensureApp();
    bool ran = false;
    {
        QObject owner;
        (new ThreadMailbox(&owner))->post([&] { ran = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}
