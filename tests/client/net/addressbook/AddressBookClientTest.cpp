// The address-book client: frames it writes, replies fed as the socket would give them, and a whole account's
// round trip against the simulated server.
#include "client/net/TextField.h"
#include "client/net/addressbook/AdrbFrame.h"
#include "client/net/addressbook/QClientSocketAddressBook.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/ResidentMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Created once and never deleted. argc and argv are static because QCoreApplication keeps
// referring to them for as long as it lives. The result is null when another application object
// already existed, so callers use the call only for its effect.
QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

// Server frames written here from the frame table, apart from the client's code.
QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// The length field counts the 12 header bytes as well as the body: an empty frame says 12, and a
// Result, with its two words, says 20.
QByteArray ServerFrame(quint32 command, const QByteArray &body = {})
{
    return QByteArray("ADRB") + Le32(quint32(12 + body.size())) + Le32(command) + body;
}
QByteArray Result(quint32 code, quint32 answered) { return ServerFrame(3, Le32(code) + Le32(answered)); }

// Each value is derived from its index, so a misplaced entry shows: device 254 has port 9254,
// password pw254 and address 10.0.1.54. The counts are not checked here; the largest list these
// tests build has 128 groups and 255 devices.
ADDRESSBOOK_LIST SampleList(int groups, int devices)
{
    ADDRESSBOOK_LIST list;
    list.dwGroupCount = quint32(groups);
    list.dwDeviceCount = quint32(devices);
    for (int g = 0; g < groups; ++g) {
        list.astGroup[g].btGroupID = quint8(g);
        TextField::Set(list.astGroup[g].szName, 64, QStringLiteral("Group %1").arg(g));
    }
    for (int d = 0; d < devices; ++d) {
        ADDRESSBOOK_DEVICE_ENTRY &e = list.astDevice[d];
        TextField::Set(e.szName, 64, QStringLiteral("Recorder %1").arg(d));
        TextField::Set(e.szAddress, 32, QStringLiteral("10.0.%1.%2").arg(d / 200).arg(d % 200));
        TextField::Set(e.szUser, 64, QStringLiteral("admin"));
        TextField::Set(e.szPassword, 32, QStringLiteral("pw%1").arg(d));
        e.wLivePort = quint16(9000 + d);
        e.wEventPort = 80;
        // With no groups the remainder would divide by zero, so group 0 is used. With 3 groups,
        // device 9 lands in group 0.
        e.btGroupID = quint8(groups ? d % groups : 0);
        e.btModelType = 8;
        e.btDualStream = 2;
        e.dwCameraMask = 0xFFFF;
    }
    return list;
}

class AddressBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        // Collects the frames the client writes, so that their bytes can be checked without a
        // server.
        client.SetSendHookForTest([this](const QByteArray &f) { sent << f; });
        // All four signals write to one list, so a comparison with it checks their order and that
        // nothing else was reported. Error texts go in as they are, without a prefix.
        QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookLogInInfoEvent,
                         [this](int t) { events << QStringLiteral("login %1").arg(t); });
        QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookRequestResult,
                         [this](int r) { events << QStringLiteral("result %1").arg(r); });
        QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookSocketErrorEvent,
                         [this](const QString &e) { events << e; });
        QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookDisconnectedEvent,
                         [this] { events << "disconnected"; });
    }
    // The chunk size decides how the bytes are split between reads; small values make headers and
    // bodies straddle them.
    void Feed(const QByteArray &bytes, qsizetype chunk = 1 << 20)
    {
        ChunkFeed::Feed(bytes, chunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
            client.ReceiveForTest(read, budget);
        });
    }

    QClientSocketAddressBook client;
    QList<QByteArray> sent;
    QStringList events;
};

} // namespace

TEST_F(AddressBook, AccountRequestFollowsReadyByConnectionType)
{
    const QString user = QString(32, QChar(0x00E9)) + "cut";  // 35 units: 32 kept, no terminator
    const QString password = QStringLiteral("0123456789abcdefXYZ");
    // Indexed by connection type: 0 and 1 both log in with command 2, type 2 creates an account
    // with 4, and type 3 deletes one with 5.
    const quint32 commands[] = {2, 2, 4, 5};
    for (uint type = 0; type < 4; ++type) {
        sent.clear();
        client.RequestConnectAddressBook("127.0.0.1", 7400, user, password, type);
        EXPECT_TRUE(sent.isEmpty()) << "nothing before the server announces itself";
        Feed(ServerFrame(1));
        ASSERT_EQ(sent.size(), 1);
        const QByteArray f = sent.first();
        // 12 header bytes, 64 for the user name (32 UTF-16 units) and 16 for the password.
        ASSERT_EQ(f.size(), 92);
        EXPECT_EQ(f.left(4), "ADRB");
        EXPECT_EQ(qFromLittleEndian<quint32>(f.constData() + 4), 92u);
        EXPECT_EQ(qFromLittleEndian<quint32>(f.constData() + 8), commands[type]);
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(qFromLittleEndian<quint16>(f.constData() + 12 + 2 * i), 0x00E9);
        // The password has 19 characters; the field keeps the first 16 and, like the user name,
        // has no terminator when full.
        EXPECT_EQ(f.mid(76, 16), "0123456789abcdef");
        client.RequestDisconnectAddressBook();
    }
}

TEST_F(AddressBook, ResultCodes)
{
    // Type 1 is what the successful answers below report as "login 1".
    client.RequestConnectAddressBook("127.0.0.1", 7400, "op", "pw", 1);
    // Indexed by result code. Entry 0 only fills the place of success, which has no text, and code
    // 12 gets the general text.
    const char *texts[] = {"", "No account exists.", "Wrong password.", "Not logged in.", "Account already exists.",
                           "Account creation failed.", "Delete account failed.", "Upload address book failed.",
                           "Add to Address Book fails.", "Deleting an address book failed.", "Logged in already.",
                           "Address Book Download failed.", "Unknown Error"};
    for (int code = 1; code <= 12; ++code) {
        events.clear();
        Feed(Result(quint32(code), 2));
        EXPECT_EQ(events, QStringList({texts[code]})) << code;
    }
    events.clear();
    // The number after "login" is the connection type, not the command answered, so commands 2 and
    // 4 both give "login 1". An upload reports its command, 6. For command 7 the report comes with
    // the list frame itself, as the next test but one shows.
    Feed(Result(0, 2) + Result(0, 4) + Result(0, 6) + Result(0, 7));
    EXPECT_EQ(events, QStringList({"login 1", "login 1", "result 6"})) << "success for GET_LIST says nothing";
}

TEST_F(AddressBook, UploadFrameHoldsTheFirstEntries)
{
    const ADDRESSBOOK_LIST list = SampleList(3, 10);
    ASSERT_TRUE(client.RequestSetAddressBookList(&list));
    ASSERT_EQ(sent.size(), 1);
    const QByteArray f = sent.first();
    // 12 header bytes, 8 for the two counts, 3 groups of 72 and 10 devices of 208: 20 + 216 + 2080
    // = 2316. Only the entries in use are sent, not the empty slots.
    EXPECT_EQ(f.size(), 2316);
    EXPECT_EQ(qFromLittleEndian<quint32>(f.constData() + 8), 6u);
    EXPECT_EQ(qFromLittleEndian<quint32>(f.constData() + 12), 3u);
    EXPECT_EQ(qFromLittleEndian<quint32>(f.constData() + 16), 10u);
    EXPECT_EQ(QByteArray(f.constData() + 20 + 2 * 72 + 8), "Group 2");
    // Device 9 starts at 20 + 216 + 1872 = 2108, and its 208 bytes end the frame. Within it the
    // name is at 128, the live port at 192 and the model at 202.
    const char *last = f.constData() + 20 + 3 * 72 + 9 * 208;
    EXPECT_EQ(QByteArray(last + 128), "Recorder 9");
    EXPECT_EQ(qFromLittleEndian<quint16>(last + 192), 9009);
    EXPECT_EQ(quint8(last[202]), 8);
    ADDRESSBOOK_LIST tooMany = list;
    // One more than the 255 devices that the full list below carries.
    tooMany.dwDeviceCount = 256;
    EXPECT_FALSE(client.RequestSetAddressBookList(&tooMany));
}

TEST_F(AddressBook, FullListOneByteAtATimeAfterGarbage)
{
    const ADDRESSBOOK_LIST full = SampleList(128, 255);
    const QByteArray upload = AdrbFrame::SetList(full);
    // Upload and download share one body layout, so the upload's body is reused behind a header
    // with command 8. The fixed offsets in the upload test check that layout on its own.
    const QByteArray list = ServerFrame(8, upload.mid(12));
    ASSERT_EQ(list.size(), 62276);
    // A wrong magic, an unknown command and an oversized frame come first; each is passed over.
    const QByteArray before = QByteArray("ADRX12345678") + ServerFrame(9, QByteArray(30, 'z'))
                              + QByteArray("ADRB") + Le32(2u << 20) + Le32(8) + QByteArray(100, 0);
    // The three bad frames start at 0, 12 and 54, so reads of 7 bytes cut through the later
    // headers.
    Feed(before, 7);
    // The oversized frame alone is reported, and already from its header, while most of its body
    // is still to come. The wrong magic and the unknown command pass silently.
    EXPECT_EQ(events, QStringList({"Address Book Download failed."}));
    events.clear();
    // The oversized frame's remaining bytes are still being read off: send them before the real list.
    Feed(QByteArray((2 << 20) - 12 - 100, 0), 1 << 16);
    // Every header field and entry is split between reads here, so the client must keep partial
    // frames from one read to the next.
    Feed(list, 1);
    EXPECT_EQ(events, QStringList({"result 7"}));
    // This pointer is used again after the next list arrives: the client refills the same object,
    // so a caller holding it sees the new contents.
    const ADDRESSBOOK_LIST *got = client.GetAddressBookList();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->dwGroupCount, 128u);
    EXPECT_EQ(got->dwDeviceCount, 255u);
    EXPECT_STREQ(got->astGroup[127].szName, "Group 127");
    EXPECT_STREQ(got->astDevice[254].szPassword, "pw254");
    EXPECT_EQ(got->astDevice[254].wLivePort, 9254);

    // An empty list clears the slots.
    Feed(ServerFrame(8, Le32(0) + Le32(0)));
    EXPECT_EQ(got->dwGroupCount, 0u);
    EXPECT_EQ(got->astGroup[0].szName[0], 0);
    // Counts beyond the slots are refused.
    events.clear();
    // The body really holds 129 groups, so the frame's length agrees with its count and only the
    // count can be the reason for the refusal.
    Feed(ServerFrame(8, Le32(129) + Le32(0) + QByteArray(129 * 72, 'g')));
    EXPECT_EQ(events, QStringList({"Address Book Download failed."}));
}

namespace {
// Runs the event loop so that socket signals arrive, for up to 20 seconds. The condition is
// evaluated on every pass and once more at the end, so it must bear repeated calls, and an event
// that arrives in the last pass still counts.
template <class Done>
bool Wait(Done done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}
} // namespace

// The steps build on the account the simulated server keeps between connections: create, refuse a
// duplicate, upload, refuse a wrong password, download, delete, refuse a login. Their order cannot
// be changed.
TEST(AddressBookServer, CreateLoginUploadDownloadAndRefusals)
{
    App();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "addressbook"}, "unused")) << sim.errors().toStdString();
    QClientSocketAddressBook client;
    QStringList events;
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookLogInInfoEvent,
                     [&](int t) { events << QStringLiteral("login %1").arg(t); });
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookRequestResult,
                     [&](int r) { events << QStringLiteral("result %1").arg(r); });
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookSocketErrorEvent,
                     [&](const QString &e) { events << e; });
    // One connection with one answer. True means that the server answered, not that it agreed: a
    // refusal ends the wait too, since its text does not start with "login". Callers therefore
    // compare events afterwards.
    auto operation = [&](uint type, const QString &password, const QString &until) {
        events.clear();
        client.RequestConnectAddressBook("127.0.0.1", sim.port(), QStringLiteral("opérateur"), password, type);
        const bool ok = Wait([&] { return !events.isEmpty() && (events.last() == until || !events.last().startsWith("login")); });
        return ok;
    };

    ASSERT_TRUE(operation(2, "secret", "login 2"));
    EXPECT_EQ(events, QStringList({"login 2"}));
    client.RequestDisconnectAddressBook();
    ASSERT_TRUE(operation(2, "secret", "login 2"));
    EXPECT_EQ(events, QStringList({"Account already exists."}));
    client.RequestDisconnectAddressBook();

    ASSERT_TRUE(operation(1, "secret", "login 1"));
    ASSERT_EQ(events, QStringList({"login 1"}));
    const ADDRESSBOOK_LIST list = SampleList(3, 10);
    ASSERT_TRUE(client.RequestSetAddressBookList(&list));
    // The login entry is still in the list, so the answer to the upload is the second one.
    ASSERT_TRUE(Wait([&] { return events.size() == 2; }));
    EXPECT_EQ(events.last(), "result 6");
    client.RequestDisconnectAddressBook();

    ASSERT_TRUE(operation(0, "wrong", "login 0"));
    EXPECT_EQ(events, QStringList({"Wrong password."}));
    client.RequestDisconnectAddressBook();

    // A new connection reads back what the earlier one uploaded, so the list must have been stored
    // under the account.
    ASSERT_TRUE(operation(0, "secret", "login 0"));
    ASSERT_EQ(events, QStringList({"login 0"}));
    client.RequestGetAddressBookList();
    ASSERT_TRUE(Wait([&] { return events.size() == 2; }));
    EXPECT_EQ(events.last(), "result 7");
    const ADDRESSBOOK_LIST *got = client.GetAddressBookList();
    EXPECT_EQ(got->dwGroupCount, 3u);
    EXPECT_EQ(got->dwDeviceCount, 10u);
    EXPECT_STREQ(got->astDevice[9].szName, "Recorder 9");
    EXPECT_STREQ(got->astDevice[9].szPassword, "pw9");
    EXPECT_EQ(got->astDevice[9].btGroupID, 0);
    client.RequestDisconnectAddressBook();

    ASSERT_TRUE(operation(3, "secret", "login 3"));
    EXPECT_EQ(events, QStringList({"login 3"}));
    client.RequestDisconnectAddressBook();
    // The right password is now refused because the account is gone, which proves that the
    // deletion took effect.
    ASSERT_TRUE(operation(0, "secret", "login 0"));
    EXPECT_EQ(events, QStringList({"No account exists."}));
    client.RequestDisconnectAddressBook();
}

// A server that lets the client in and then sends, as fast as it takes them, bytes no frame can be made of: the
// client ends the connection with its error and holds little meanwhile (its resident memory is followed; the
// server is stopped should the bound be passed, so that a client without a limit cannot take the machine's memory).
TEST(AddressBookServer, FloodAfterLoginEndsTheConnection)
{
    App();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "addressbook", "--fault", "flood@0.3"}, "unused")) << sim.errors().toStdString();
    QClientSocketAddressBook client;
    QStringList events;
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookLogInInfoEvent,
                     [&](int t) { events << QStringLiteral("login %1").arg(t); });
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookSocketErrorEvent,
                     [&](const QString &e) { events << e; });
    QObject::connect(&client, &QClientSocketAddressBook::sig_AddressBookDisconnectedEvent,
                     [&] { events << QStringLiteral("disconnected"); });
    const qint64 kBound = ResidentMemory::floodBound(48 << 20);
    ResidentMemory::Growth growth;
    // Type 2 creates the account as it connects, so the fresh server needs no preparation.
    client.RequestConnectAddressBook("127.0.0.1", sim.port(), QStringLiteral("flooded"), "secret", 2);
    EXPECT_TRUE(Wait([&] {
        // Memory is sampled on each pass of the wait, while the flood is running, so that the peak
        // is seen and not just the final state.
        if (growth.sample() > kBound)
            sim.kill();
        return events.contains(QStringLiteral("disconnected"));
    }));
    EXPECT_LE(growth.most(), kBound) << "resident memory grew by " << growth.most() << " bytes";
    // The exact list requires the error to come once, after the login and before the
    // disconnection.
    EXPECT_EQ(events, QStringList({"login 2", "Invalid data from the device", "disconnected"}));
}
