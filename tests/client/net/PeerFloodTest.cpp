// A recorder that logs a client in and then sends, as fast as the client takes them, bytes no record can be made
// of: every family's live client ends the connection with its error, and the memory it holds meanwhile stays
// within a small bound (the process's resident memory is followed, not the time taken).
#include "client/net/QClientMgr.h"
#include "client/net/QClientSocket.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/net/vision/VisionRegistration.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/ResidentMemory.h"

#include <gtest/gtest.h>

namespace {

// Far above what a client holds of its own (its rings are made before the count starts), far below what an
// unbounded socket buffer reaches in the time a flood takes to be given up.
const qint64 kMemoryBound = ResidentMemory::floodBound(48 << 20);

struct Family
{
    const char *profile;
    int model;
};

} // namespace

TEST(PeerFlood, EveryLiveClientEndsTheConnectionWithItsError)
{
    TestLoop::ensureApp();
    RegisterBrenikClient();
    RegisterFocusClient();
    RegisterPellamClient();
    RegisterVelmarClient();
    RegisterVisionClient();
    const Family families[] = {{"pellam", 4}, {"vision", 3}, {"brenik", 2}, {"focus", 5}, {"prtc", 8}};
    for (const Family &f : families) {
        SCOPED_TRACE(f.profile);
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", f.profile, "--user", "admin", "--channels", "1", "--size", "352x240",
                               "--fault", "flood@0.3"},
                              "secret1"))
            << sim.errors().toStdString();
        QClientMgr manager;
        QClientSocket *client = manager.CreateDeviceHandle(f.model, 1, nullptr, QClientMgr::CONNECT_LIVE);
        ASSERT_NE(client, nullptr);
        QString error;
        bool ended = false;
        bool loggedIn = false;
        QObject::connect(client, &QClientSocket::sig_LiveLogInInfoEvent, [&] {
            loggedIn = true;
            manager.RequestLiveVideo(1, client, 0, 1);
        });
        QObject::connect(client, &QClientSocket::sig_LiveSocketErrorEvent,
                         [&](unsigned short, const QString &socketError, const QString &clientError) {
                             error = clientError.isEmpty() ? socketError : clientError;
                         });
        QObject::connect(client, &QClientSocket::sig_LiveDisconnectedEvent, [&] { ended = true; });

        ResidentMemory::Growth growth;
        const DEVICEINFO device = TestDevice(1, f.model, sim.port(), QStringLiteral("admin"), QStringLiteral("secret1"));
        manager.ConnectToServerLive(1, client, &device);
        // Given up at once if the bound is passed: an unbounded client would take the machine's memory.
        const bool done = TestLoop::waitFor(
            [&] { return growth.sample() > kMemoryBound || (!error.isEmpty() && ended); },
            60000);
        EXPECT_TRUE(done);
        EXPECT_LE(growth.most(), kMemoryBound) << "resident memory grew by " << growth.most() << " bytes";
        EXPECT_TRUE(loggedIn);
        EXPECT_EQ(error.toStdString(), "Invalid data from the device");
        EXPECT_TRUE(ended);
        EXPECT_FALSE(manager.IsLiveConnected(1, client));
        manager.DeleteDeviceHandle(1, client, nullptr);
    }
}
