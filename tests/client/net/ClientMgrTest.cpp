/*
 * Exercises the client manager, its factory and its signal wiring without any network, through
 * fake clients that tests register under a device series and create by model type. A test creates
 * a client in a numbered slot with a window and a kind, then either calls the manager and looks at
 * what the client recorded, or emits the client's signals and looks at what the window recorded.
 * The factory's registrations are static and shared by the tests, while the manager and the window
 * are new for each one. Queued signals reach the window only when a test processes events, so
 * checking before and after that step tells direct delivery from queued delivery.
 */
#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/QClientMgr.h"
#include "client/net/QClientWiring.h"
#include "client/net/QClientSocket.h"
#include "tests/tools/EventLoop.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// A family that records which operations reached it.
class RecordingClient : public QClientSocket
{
    Q_OBJECT
public:
    // Names in call order. The forwarder test compares both the last entry and the total, so an
    // override that is called but adds no name would fail it.
    QStringList calls;
    // Starts false, so a false value alone does not show that a connect arrived; the tests check
    // `calls` as well.
    bool lastBackup = false;

    // The results here and below differ from the base class's 0, false and null, so a caller can
    // tell a forwarded call from a refused one by its return value.
    int GetDeviceType() override { calls << "GetDeviceType"; return 7; }
    bool IsLiveConnected() override { calls << "IsLiveConnected"; return true; }
    bool IsVodConnected() override { calls << "IsVodConnected"; return true; }
    void RequestLiveVideo(int, int) override { calls << "RequestLiveVideo"; }
    void RequestPTZControl(int, int, int, int, int) override { calls << "RequestPTZControl"; }
    const char *ReadLiveVideoFrame(int, STREAM_FRAME_HEADER *) override { calls << "ReadLiveVideoFrame"; return "f"; }
    const char *ReadVodAudioFrame(int, STREAM_FRAME_HEADER *) override { calls << "ReadVodAudioFrame"; return "f"; }
    const TIMESTRUCT_LIST *GetVodRecDates() override { calls << "GetVodRecDates"; return &dates; }
    const RECORD_TABLE *GetVodRecHours(TIMESTRUCT) override { calls << "GetVodRecHours"; return &table; }
    void ConnectToServerVod(const DEVICEINFO *, TIMESTRUCT, TIMESTRUCT, bool bBackup) override
    {
        calls << "ConnectToServerVod";
        lastBackup = bBackup;
    }
    void DisconnectToServerLive() override { calls << "DisconnectToServerLive"; }

private:
    // Members, so that the pointers handed out stay valid for as long as the client lives.
    TIMESTRUCT_LIST dates;
    RECORD_TABLE table;
};

// A family with a worker thread that only paces frame notifications, as the threaded families do.
class PacingClient : public QClientSocket
{
    Q_OBJECT
public:
    // Sampled once in StartWorker and read by the test after creation.
    bool wiredBeforeStart = false;

    // The worker has to end here, while `frame` and the overrides of this class still exist; a
    // base destructor would run too late for that.
    ~PacingClient() override { StopWorker(); }
    void StartWorker() override
    {
        // Must come before start(), since run() emits at once. isSignalConnected is protected in
        // QObject, so the client has to ask this itself.
        wiredBeforeStart = isSignalConnected(QMetaMethod::fromSignal(&QClientSocket::sig_LiveReceiveNotifyVideo));
        start();
    }
    const char *ReadLiveVideoFrame(int, STREAM_FRAME_HEADER *h) override
    {
        // Reports the whole array, 64 bytes, not the five letters of text in it.
        h->dwDataSize = sizeof frame;
        return frame;
    }

protected:
    void run() override
    {
        // The loop ends only on an interruption request. The emitted 60 is the slot number the
        // deletion test uses, and FrameWindow passes it back to the manager.
        while (!isInterruptionRequested()) {
            emit sig_LiveReceiveNotifyVideo(60);
            // A pause this short keeps notifications dense, so that a deletion is likely to meet a
            // handler in progress.
            QThread::usleep(20);
        }
    }

private:
    char frame[64] = "frame";
};

// A live window whose frame handler pulls through the manager on the client's worker thread.
class FrameWindow : public QObject
{
    Q_OBJECT
public:
    // Set before the client is created, because the worker may call the slot as soon as it is
    // wired.
    QClientMgr *mgr = nullptr;
    // Written by the test thread while the worker is already emitting, hence atomic. Until then
    // the handler passes null, which the manager answers with null.
    std::atomic<QClientSocket *> client{nullptr};
    // Counts successful reads only, so a rising value proves that the worker is getting frames
    // from a live client.
    std::atomic<int> frames{0};

public slots:
    void OnLiveReceiveDataNotifyVideo(unsigned short id)
    {
        STREAM_FRAME_HEADER h;
        // The frame's bytes are read after the manager call has returned, so the client must
        // outlive the whole handler and not just that call.
        if (const char *p = mgr->ReadLiveVideoFrame(id, client.load(), 0, &h))
            frames += p[0] == 'f' ? 1 : 0;
    }
};

// A window with every slot a manager may connect; records the slot and the thread it ran on.
class Window : public QObject
{
    Q_OBJECT
public:
    struct Hit
    {
        QString slot;
        QThread *thread;
    };
    // Appended without a lock on whichever thread runs the slot. Tests that emit from another
    // thread join it before they look here.
    QList<Hit> hits;
    // Replaced as a whole by the two slots that keep their arguments, so it holds the latest such
    // call only.
    QList<int> args;

public slots:
    // The text given to hit() must equal the slot's own name, because the wiring test compares it
    // with the name in its table.
    void OnReceivedDeviceType(unsigned short) { hit("OnReceivedDeviceType"); }
    void OnLiveConnectedEvent(unsigned short) { hit("OnLiveConnectedEvent"); }
    void OnLiveLogInInfoEvent(unsigned short, const SYSTEMINFO_HEADER *p)
    {
        hit("OnLiveLogInInfoEvent");
        // The count is copied out during the call, as the record belongs to the emitter.
        args = {p->btCameraCount};
    }
    void OnLiveDisconnectedEvent(unsigned short) { hit("OnLiveDisconnectedEvent"); }
    void OnLiveSocketErrorEvent(unsigned short, QString, QString) { hit("OnLiveSocketErrorEvent"); }
    void OnLiveReceiveDataNotifyVideo(unsigned short) { hit("OnLiveReceiveDataNotifyVideo"); }
    void OnLiveReceiveDataNotifyAudio(unsigned short) { hit("OnLiveReceiveDataNotifyAudio"); }
    void OnEventMotionStatusEvent(unsigned short, MOTION_STATUS_HEADER) { hit("OnEventMotionStatusEvent"); }
    void OnEventSensorStatusEvent(unsigned short, SENSOR_STATUS_HEADER) { hit("OnEventSensorStatusEvent"); }
    void OnEventVideolossStatusEvent(unsigned short, VIDEOLOSS_STATUS_HEADER) { hit("OnEventVideolossStatusEvent"); }
    void OnEventAlarmStatusEvent(unsigned short, ALARM_STATUS_HEADER) { hit("OnEventAlarmStatusEvent"); }
    void OnReceiveBytesPerSecondEventLive(unsigned short id, int bytes, int frames)
    {
        hit("OnReceiveBytesPerSecondEventLive");
        args = {id, bytes, frames};
    }
    void OnLiveTwoWayAudioConnectedEvent(unsigned short) { hit("OnLiveTwoWayAudioConnectedEvent"); }
    void OnLiveTwoWayAudioDisconnectedEvent(unsigned short) { hit("OnLiveTwoWayAudioDisconnectedEvent"); }
    void OnLiveTwoWayAudioErrorEvent(unsigned short, QString, QString) { hit("OnLiveTwoWayAudioErrorEvent"); }
    void OnLiveUpgradeStatus(unsigned short, int) { hit("OnLiveUpgradeStatus"); }
    void OnLiveReceivedLogData(unsigned short, int, const LOG_DATA *, bool) { hit("OnLiveReceivedLogData"); }
    void OnVodConnectedEvent(unsigned short) { hit("OnVodConnectedEvent"); }
    void OnVodReceiveDataNotifyRecDates(unsigned short) { hit("OnVodReceiveDataNotifyRecDates"); }
    void OnVodReceiveDataNotifyRecHours(unsigned short, int, int, int) { hit("OnVodReceiveDataNotifyRecHours"); }
    void OnVodLogInInfoEvent(unsigned short, const SYSTEMINFO_HEADER *) { hit("OnVodLogInInfoEvent"); }
    void OnVodDisconnectedEvent(unsigned short) { hit("OnVodDisconnectedEvent"); }
    void OnVodSocketErrorEvent(unsigned short, QString, QString) { hit("OnVodSocketErrorEvent"); }
    void OnVodReceiveDataNotifyVideo(unsigned short) { hit("OnVodReceiveDataNotifyVideo"); }
    void OnVodReceiveDataNotifyAudio(unsigned short) { hit("OnVodReceiveDataNotifyAudio"); }
    void OnVodReceiveBackupSize(unsigned short, unsigned long long *) { hit("OnVodReceiveBackupSize"); }
    void OnVodCompleteBackup(unsigned short) { hit("OnVodCompleteBackup"); }
    void OnReceiveBytesPerSecondEventVod(unsigned short, int, int) { hit("OnReceiveBytesPerSecondEventVod"); }

private:
    void hit(const char *slot) { hits.append({slot, QThread::currentThread()}); }
};

class ClientMgr : public ::testing::Test
{
protected:
    // The application object comes first, since queued signals need it to be delivered. Tests then
    // ask for the registered series by its model type, 8.
    static void SetUpTestSuite()
    {
        TestLoop::ensureApp();
        QClientFactory::Register(DEVICE_SERIES_VELMAR, [] { return std::make_unique<RecordingClient>(); });
    }
    static void TearDownTestSuite() { QClientFactory::Unregister(DEVICE_SERIES_VELMAR); }

    QClientMgr mgr;
    // Declared after the manager and so destroyed before it: a client that a test leaves in its
    // slot loses its connections to the window first, as Qt drops them with the receiver.
    Window window;
};

} // namespace

TEST_F(ClientMgr, FactoryCreatesRegisteredFamiliesOnly)
{
    for (int modelType : {0, 1, 2, 9, 31}) {
        EXPECT_EQ(mgr.CreateDeviceHandle(modelType, 3, &window, 1), nullptr) << modelType;
        // A refused creation leaves the slot empty, and null must not count as a match for an
        // empty slot.
        EXPECT_FALSE(mgr.IsValidDeviceHandle(3, nullptr));
    }
    QClientSocket *c = mgr.CreateDeviceHandle(8, 3, &window, 1);
    ASSERT_NE(c, nullptr);
    // Model type 2 was refused above, yet the call succeeds here: the slot's occupant decides
    // before the factory is asked.
    EXPECT_EQ(mgr.CreateDeviceHandle(2, 3, &window, 2), c);   // an occupied slot keeps its client
    // The model type is a registered one, so the null comes from the slot number alone.
    EXPECT_EQ(mgr.CreateDeviceHandle(8, 1024, &window, 1), nullptr);
    EXPECT_TRUE(mgr.IsValidDeviceHandle(3, c));
    EXPECT_FALSE(mgr.IsValidDeviceHandle(4, c));
}

TEST_F(ClientMgr, ForwardersActOnlyForTheSlotsCurrentClient)
{
    auto *mine = static_cast<RecordingClient *>(mgr.CreateDeviceHandle(8, 10, &window, 1));
    auto *other = static_cast<RecordingClient *>(mgr.CreateDeviceHandle(8, 11, &window, 1));
    ASSERT_TRUE(mine && other);
    STREAM_FRAME_HEADER h;
    // Each forwarder, reporting whether it returned anything but the base value.
    const std::vector<std::pair<const char *, std::function<bool(QClientSocket *)>>> forwarders = {
        {"GetDeviceType", [&](QClientSocket *c) { return mgr.GetDeviceType(10, c) != 0; }},
        {"IsLiveConnected", [&](QClientSocket *c) { return mgr.IsLiveConnected(10, c); }},
        {"IsVodConnected", [&](QClientSocket *c) { return mgr.IsVodConnected(10, c); }},
        {"RequestLiveVideo", [&](QClientSocket *c) { mgr.RequestLiveVideo(10, c, 0, 1); return false; }},
        {"RequestPTZControl", [&](QClientSocket *c) { mgr.RequestPTZControl(10, c, 1, 0, 5, 10, 1); return false; }},
        {"ReadLiveVideoFrame", [&](QClientSocket *c) { return mgr.ReadLiveVideoFrame(10, c, 0, &h) != nullptr; }},
        {"ReadVodAudioFrame", [&](QClientSocket *c) { return mgr.ReadVodAudioFrame(10, c, 1, &h) != nullptr; }},
        {"GetVodRecDates", [&](QClientSocket *c) { return mgr.GetVodRecDates(10, c) != nullptr; }},
        {"GetVodRecHours", [&](QClientSocket *c) { return mgr.GetVodRecHours(10, c, TIMESTRUCT{}) != nullptr; }},
        {"DisconnectToServerLive", [&](QClientSocket *c) { mgr.DisconnectToServerLive(10, c); return false; }},
    };
    // Forwarders without a result return false whatever happens, so for them the two call lists
    // are the real evidence.
    for (const auto &[name, call] : forwarders) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(call(nullptr));
        EXPECT_FALSE(call(other));   // a client of another slot
        EXPECT_TRUE(other->calls.isEmpty());
        call(mine);
        // value() gives an empty string for index -1, so a call that never arrived shows up as a
        // failed comparison instead of an out-of-range access.
        EXPECT_EQ(mine->calls.value(mine->calls.size() - 1), name);
    }
    // Ten forwarders, ten calls: had one of the refused calls reached `mine`, the total would be
    // higher.
    EXPECT_EQ(mine->calls.size(), int(forwarders.size()));
    // From here on `mine` dangles. It is passed only as a value to compare, so the manager must
    // match it with the slot before using it.
    ASSERT_TRUE(mgr.DeleteDeviceHandle(10, mine, &window));
    EXPECT_FALSE(mgr.IsLiveConnected(10, mine));   // stale pointer: nothing happens
    EXPECT_FALSE(mgr.DeleteDeviceHandle(10, mine, &window));
}

TEST_F(ClientMgr, PlaybackConnectTakesTheBackupFlagFromTheKind)
{
    struct Case
    {
        int kind;
        bool forwarded;
        bool backup;
    };
    // Kinds 2 and 3 reach the client and only 3 sets the backup flag; for the others the connect
    // is dropped and the flag keeps its initial false.
    for (const Case &c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{4, false, false},
                          Case{5, false, false}}) {
        auto *client = static_cast<RecordingClient *>(mgr.CreateDeviceHandle(8, 20, &window, c.kind));
        ASSERT_NE(client, nullptr);
        DEVICEINFO d;
        mgr.ConnectToServerVod(20, client, &d, TIMESTRUCT{}, TIMESTRUCT{});
        EXPECT_EQ(client->calls.contains("ConnectToServerVod"), c.forwarded) << c.kind;
        EXPECT_EQ(client->lastBackup, c.backup) << c.kind;
        // Frees slot 20 for the next kind; otherwise the next creation would return this client,
        // still with its old kind and recorded calls.
        mgr.DeleteDeviceHandle(20, client, &window);
    }
}

// Each signal is emitted on a thread of its own; a direct connection runs the slot there, a queued one only when
// the window's thread processes its events, an automatic one (thread differs) likewise queued.
TEST_F(ClientMgr, SignalTablesUseTheNamedConnectionTypes)
{
    // Direct means the slot ran before the emit returned, Deferred that it ran during
    // processEvents. The two expectations together identify the connection: Direct and Direct is
    // direct, Deferred and Deferred is queued, Deferred and Direct is automatic.
    enum Way { Direct, Deferred, Never };
    struct Case
    {
        int kind;
        const char *slot;
        std::function<void(QClientSocket *)> emitIt;
        Way fromWorker;   // emitted on another thread
        Way fromGui;      // emitted on the window's thread
    };
    // These outlive every emission below, which matters for the pointers: a deferred slot receives
    // them only after the emit has returned.
    SYSTEMINFO_HEADER info;
    unsigned long long received = 0;
    const QString e;
    const std::vector<Case> cases = {
        {1, "OnLiveReceiveDataNotifyVideo", [](QClientSocket *c) { emit c->sig_LiveReceiveNotifyVideo(1); }, Direct, Direct},
        {1, "OnLiveReceiveDataNotifyAudio", [](QClientSocket *c) { emit c->sig_LiveReceiveNotifyAudio(1); }, Direct, Direct},
        {1, "OnLiveSocketErrorEvent", [&](QClientSocket *c) { emit c->sig_LiveSocketErrorEvent(1, e, e); }, Deferred, Deferred},
        {1, "OnLiveTwoWayAudioErrorEvent", [&](QClientSocket *c) { emit c->sig_LiveTwoWayAudioErrorEvent(1, e, e); }, Deferred, Deferred},
        {1, "OnLiveConnectedEvent", [](QClientSocket *c) { emit c->sig_LiveConnectedEvent(1); }, Deferred, Deferred},
        {1, "OnLiveLogInInfoEvent", [&](QClientSocket *c) { emit c->sig_LiveLogInInfoEvent(1, &info); }, Deferred, Direct},
        {1, "OnEventMotionStatusEvent", [](QClientSocket *c) { emit c->sig_LiveReceiveNotifyMotion(1, {}); }, Deferred, Direct},
        {1, "OnVodConnectedEvent", [](QClientSocket *c) { emit c->sig_VodConnectedEvent(1); }, Never, Never},
        {2, "OnVodReceiveDataNotifyVideo", [](QClientSocket *c) { emit c->sig_VodReceiveNotifyVideo(1); }, Deferred, Deferred},
        {3, "OnVodReceiveDataNotifyVideo", [](QClientSocket *c) { emit c->sig_VodReceiveNotifyVideo(1); }, Direct, Direct},
        {3, "OnVodReceiveDataNotifyAudio", [](QClientSocket *c) { emit c->sig_VodReceiveNotifyAudio(1); }, Direct, Direct},
        {3, "OnVodReceiveBackupSize", [&](QClientSocket *c) { emit c->sig_VodReceiveBackupSize(1, &received); }, Deferred, Direct},
        {3, "OnLiveConnectedEvent", [](QClientSocket *c) { emit c->sig_LiveConnectedEvent(1); }, Never, Never},
        {4, "OnLiveUpgradeStatus", [](QClientSocket *c) { emit c->sig_UpgradeStatus(1, 5); }, Deferred, Direct},
        {4, "OnLiveSocketErrorEvent", [&](QClientSocket *c) { emit c->sig_LiveSocketErrorEvent(1, e, e); }, Deferred, Deferred},
        {5, "OnLiveReceivedLogData", [](QClientSocket *c) { emit c->sig_ReceivedLogData(1, 0, nullptr, true); }, Direct, Direct},
        {5, "OnLiveReceiveDataNotifyVideo", [](QClientSocket *c) { emit c->sig_LiveReceiveNotifyVideo(1); }, Never, Never},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.slot);
        for (bool worker : {true, false}) {
            // A new client for each emission, so that the connections made are those of this
            // case's kind.
            QClientSocket *client = mgr.CreateDeviceHandle(8, 30, &window, c.kind);
            ASSERT_NE(client, nullptr);
            window.hits.clear();
            if (worker) {
                std::thread t([&] { c.emitIt(client); });
                // The window's thread is blocked here and cannot process events, so a hit present
                // after the join must have run on the emitting thread. The join also makes reading
                // `hits` safe without a lock.
                t.join();
            } else {
                c.emitIt(client);
            }
            const Way want = worker ? c.fromWorker : c.fromGui;
            // Has to be sampled before processEvents, which would make a queued hit look like a
            // direct one.
            const bool ranAtOnce = !window.hits.isEmpty();
            QCoreApplication::processEvents();
            const bool ranLater = !ranAtOnce && !window.hits.isEmpty();
            EXPECT_EQ(ranAtOnce, want == Direct) << (worker ? "worker" : "gui");
            EXPECT_EQ(ranLater, want == Deferred) << (worker ? "worker" : "gui");
            // first() needs a non-empty list, and the Never cases leave it empty.
            if (!window.hits.isEmpty()) {
                EXPECT_EQ(window.hits.first().slot, c.slot);
            }
            mgr.DeleteDeviceHandle(30, client, &window);
        }
    }
}

// Every signal of a kind's table finds its slot: a renamed or retyped slot lowers the count.
TEST_F(ClientMgr, EachKindConnectsItsWholeTable)
{
    // Calls the wiring without the manager. Kinds 0 and 6 have no table and must connect nothing.
    const std::pair<int, int> kinds[] = {{1, 15}, {2, 11}, {3, 11}, {4, 5}, {5, 5}, {0, 0}, {6, 0}};
    for (const auto &[kind, connections] : kinds) {
        // Destroyed at the end of each round, which takes its connections to the shared window
        // with it.
        RecordingClient client;
        QObject gate;
        EXPECT_EQ(QClientWiring::Connect(&client, &window, kind, &gate), connections) << "kind " << kind;
    }
}

TEST_F(ClientMgr, ArgumentsArriveIntact)
{
    QClientSocket *c = mgr.CreateDeviceHandle(8, 50, &window, 1);
    ASSERT_NE(c, nullptr);
    emit c->sig_ReceiveBytesPerSecondEventLive(50, 123456, 25);   // queued
    QCoreApplication::processEvents();
    EXPECT_EQ(window.args, (QList<int>{50, 123456, 25}));
    SYSTEMINFO_HEADER info;
    info.btCameraCount = 16;
    emit c->sig_LiveLogInInfoEvent(50, &info);   // same thread: a direct call with the client's record
    EXPECT_EQ(window.args, QList<int>{16});
}

TEST_F(ClientMgr, DeletedClientReachesTheWindowNoMore)
{
    QClientSocket *c = mgr.CreateDeviceHandle(8, 40, &window, 1);
    ASSERT_NE(c, nullptr);
    // This connection is direct, so the hit is there without processing events and gives the
    // baseline of one.
    emit c->sig_LiveReceiveNotifyVideo(40);
    EXPECT_EQ(window.hits.size(), 1);
    // A queued event already on its way must not arrive after the deletion either.
    emit c->sig_LiveConnectedEvent(40);
    ASSERT_TRUE(mgr.DeleteDeviceHandle(40, c, &window));
    // With a plain queued connection to the window the call would still arrive, since Qt has
    // already posted it to a receiver that lives on and the sender's end does not withdraw it.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.hits.size(), 1);
}

// Deleting a threaded client while its worker thread is inside the window's frame handler: the handler either
// reads a live client or gets null, never a released one (ASan/TSan builds check this).
TEST_F(ClientMgr, DeletionWaitsForDirectFrameHandlers)
{
    QClientFactory::Register(DEVICE_SERIES_MC60NN, [] { return std::make_unique<PacingClient>(); });
    for (int round = 0; round < 5; ++round) {
        FrameWindow w;
        // Must precede the creation, which also starts the worker.
        w.mgr = &mgr;
        QClientSocket *c = mgr.CreateDeviceHandle(DEVICE_SERIES_MC60NN, 60, &w, 1);
        ASSERT_NE(c, nullptr);
        // The worker emits from its first moment: it must not start before the window is wired.
        EXPECT_TRUE(static_cast<PacingClient *>(c)->wiredBeforeStart);
        w.client = c;
        // Ten successful reads show that the worker is busy in the handler before the deletion
        // begins.
        while (w.frames.load() < 10)
            QThread::usleep(100);
        // The worker may be inside ReadLiveVideoFrame at this moment, so a deletion that waited
        // for it while holding a lock which that read needs would hang here. It also has to finish
        // before `w` goes out of scope.
        EXPECT_TRUE(mgr.DeleteDeviceHandle(60, c, &w));
        EXPECT_FALSE(mgr.IsValidDeviceHandle(60, c));
    }
    QClientFactory::Unregister(DEVICE_SERIES_MC60NN);
}

TEST_F(ClientMgr, SupportQueriesAndBareInterface)
{
    // The range covers both edges of each rule: 4 supports remote search but not log view, 3 and 9
    // support neither, and 2 supports remote search alone.
    for (int t = 0; t <= 9; ++t) {
        EXPECT_EQ(QClientMgr::IsSupportLogView(t), t >= 5 && t <= 8) << t;
        EXPECT_EQ(QClientMgr::IsSupportRemoteSearch(t), t == 2 || (t >= 4 && t <= 8)) << t;
    }
    // The base class can be created on its own, and its answers are the neutral ones that a family
    // gives for whatever it does not override.
    QClientSocket bare;
    STREAM_FRAME_HEADER h;
    EXPECT_EQ(bare.GetDeviceType(), 0);
    EXPECT_FALSE(bare.IsLiveConnected());
    EXPECT_FALSE(bare.IsVodConnected());
    EXPECT_TRUE(bare.GetLiveErrorString().isEmpty());
    EXPECT_EQ(bare.ReadLiveVideoFrame(0, &h), nullptr);
    EXPECT_EQ(bare.GetVodRecDates(), nullptr);
    EXPECT_EQ(bare.GetVodRecHours(TIMESTRUCT{}), nullptr);
}

#include "ClientMgrTest.moc"
