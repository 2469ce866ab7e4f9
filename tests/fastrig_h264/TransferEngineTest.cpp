/*
 * Plays the recorder's side of reads and writes against the transfer engine, using a fake link
 * that records what is sent and a scripted user interface that records captions, messages and
 * closings. Each test starts a transfer, feeds reply frames in and compares frames, message
 * numbers and settings. A read must collect every block before it changes the settings. A write
 * must pass the language check before its data goes out. Serial sending and the silence watch run
 * on timers, so those tests turn the event loop while they wait.
 */
#include "H264Fixture.h"
#include "tests/fastrig_common/TransferFakes.h"

#include "fastrig_common/HexText.h"
#include "fastrig_common/TransferEngine.h"
#include "fastrig_common/TransmitFrame.h"
#include "fastrig_h264/H264TransferImage.h"
#include "fastrig_h264/SettingsFile.h"
#include "fastrig_h264/SettingsImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Creates the application on first use and then keeps it for the whole run. The arguments are
// static because QCoreApplication goes on referring to them.
QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// Runs the event loop until done() holds or ten seconds have passed. Timers fire only while events
// are processed, so a plain sleep would never see the transfer move.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        app().processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met by the very last events still counts.
    return done();
}

// Builds a reply with its sum, the low byte of all bytes added up: 02 05 00 00 BF gives C6 and the
// frame X02050000BFC6Y.
QByteArray frame(const QByteArray &bytesWithCommand, int skew = 0)
{
    unsigned sum = skew;
    for (char c : bytesWithCommand)
        sum += quint8(c);
    return "X" + bytesWithCommand.toHex().toUpper() + HexText::Byte(quint8(sum)) + "Y";
}

// The data frames a recorder would send for `source`'s image.
QList<QByteArray> blocksOf(const H264Settings &source)
{
    SettingsImage image;
    image.BuildSettingsImage(source);
    QList<QByteArray> out;
    for (quint16 n = 0;; ++n) {
        const QByteArray text = image.MakeBlockText(n);
        if (text.isEmpty())
            return out;
        out.append(TransmitFrame::DataFrame(n, text));
    }
}

// One complete transfer setup for a 4-channel model. Members are built in the order declared, so
// settings exist before the image that works on them, and the engine, declared last, is destroyed
// first, while the link, image and user interface it uses are still there.
struct Rig
{
    explicit Rig(bool serial = true) : link(serial), settings(defaultSettings(12)), image(settings)
    {
        // The application has to exist before the engine, whose timers depend on it.
        app();
        TransferProfile p = TransferProfile::H264();
        // Short times keep the tests quick: silence is noticed after about 30 ms.
        p.receiveTimeoutMs = 30;
        p.networkTickMs = 5;
        p.sendIntervalMs = 1;
        engine = std::make_unique<TransferEngine>(p, image, ui);
        engine->SetLink(&link);
    }
    QByteArray fileBytes() const { return SettingsFile::Serialize(settings); }

    FakeLink link;
    ScriptUi ui;
    H264Settings settings;
    H264TransferImage image;
    std::unique_ptr<TransferEngine> engine;
};

// Command 02, status 03 and a count of 00BF, which is 191 blocks. 02 + 03 + BF gives the sum C4.
const QByteArray kReady191 = "X02030000BFC4Y";
const QByteArray kEnd = "X050000" "05Y";

TEST(TransferRead, RepliesToMessagesAndSettings)
{
    H264Settings recorder = defaultSettings(12);
    recorder.system.SetText(0, 13, QStringLiteral("FROM DVR"));
    const QList<QByteArray> blocks = blocksOf(recorder);
    QList<QByteArray> missingOneRepeatedOne = blocks;
    // 191 frames still arrive, but block 5 is missing and block 6 comes twice, so a plain count of
    // frames would wrongly accept them.
    missingOneRepeatedOne[5] = missingOneRepeatedOne[6];
    QList<QByteArray> corrupt = blocks;
    // The two sum digits stand just before the closing Y.
    corrupt[7].replace(corrupt[7].size() - 3, 2, "00");
    QList<QByteArray> beyond = blocks;
    beyond[3] = "X1500BF0000010102Y"; // block 191 of 191: outside the table

    // message is the number of the one message the user must see, and changed says whether the
    // settings may differ afterwards. Only the whole read changes them.
    struct Case { const char *name; QList<QByteArray> replies; int message; bool changed; };
    const Case cases[] = {
        {"refused 1", {"X030104Y"}, 274, false},
        {"refused 2", {"X030205Y"}, 275, false},
        {"ready bad sum", {"X02030000BFC5Y"}, 276, false},
        {"ready short", {"X020300C5Y"}, 276, false},
        {"ready status 5", {frame(QByteArray::fromHex("02050000BF"))}, 307, false},
        {"end bad sum", QList<QByteArray> {kReady191} + blocks + QList<QByteArray> {"X05000006Y"}, 279, false},
        {"one block short", QList<QByteArray> {kReady191} + blocks.mid(1) + QList<QByteArray> {kEnd}, 278, false},
        {"repeat counts once", QList<QByteArray> {kReady191} + missingOneRepeatedOne + QList<QByteArray> {kEnd}, 278, false},
        {"number past the table", QList<QByteArray> {kReady191} + beyond + QList<QByteArray> {kEnd}, 278, false},
        {"announced too few", QList<QByteArray> {frame(QByteArray::fromHex("02030000BE"))} + blocks + QList<QByteArray> {kEnd}, 278, false},
        {"bad block", QList<QByteArray> {kReady191} + corrupt + QList<QByteArray> {kEnd}, 281, false},
        {"whole read", QList<QByteArray> {kReady191} + blocks + QList<QByteArray> {kEnd}, 277, true},
    };
    for (const Case &c : cases) {
        Rig rig;
        const QByteArray before = rig.fileBytes();
        ASSERT_TRUE(rig.engine->StartRead()) << c.name;
        EXPECT_EQ(rig.ui.captions, QList<int> {245});
        // The request carries 000C for model 12 and 00BF for its 191 blocks.
        EXPECT_TRUE(rig.link.sent.value(0).startsWith("X01000C00BF08")) << c.name;
        // All replies are fed in even if an early one has already ended the read. The later ones
        // must not raise a second message.
        for (const QByteArray &r : c.replies)
            rig.link.Reply(r);
        EXPECT_EQ(rig.ui.messages, QList<int> {c.message}) << c.name;
        // The transfer window closes before the message appears.
        EXPECT_EQ(rig.ui.events.value(0), QStringLiteral("close")) << c.name;
        EXPECT_EQ(rig.engine->Running(), TransferEngine::Kind::None) << c.name;
        EXPECT_EQ(rig.fileBytes() != before, c.changed) << c.name;
        if (c.changed) {
            EXPECT_EQ(rig.fileBytes(), SettingsFile::Serialize(recorder));
        }
    }
}

TEST(TransferRead, OutOfOrderBlocksAndIgnoredLines)
{
    H264Settings recorder = defaultSettings(12, 1);
    recorder.camera.SetCameraName(2, QStringLiteral("GATE"));
    QList<QByteArray> blocks = blocksOf(recorder);
    // Each data frame carries its own number and address, so the blocks may come in any order.
    std::reverse(blocks.begin(), blocks.end());
    Rig rig;
    rig.link.Reply(kReady191); // no transfer yet: ignored
    rig.engine->StartRead();
    // An unknown command and a ready frame in lowercase are both passed over, and the read goes on
    // to succeed.
    rig.link.Reply("X99Y");
    rig.link.Reply("x02030000bfc4y");
    rig.link.Reply(kReady191);
    for (const QByteArray &b : blocks)
        rig.link.Reply(b);
    rig.link.Reply(kEnd);
    EXPECT_EQ(rig.ui.messages, QList<int> {277});
    EXPECT_EQ(rig.settings.camera.CameraName(2), QStringLiteral("GATE"));
    rig.link.Reply(kEnd); // after the end: ignored
    EXPECT_EQ(rig.ui.messages.size(), 1);
}

TEST(TransferWrite, ReplyScript)
{
    // The sum D4 is 12 + 03 + BF.
    const QByteArray ready = "X12030000BFD4Y";
    struct Case
    {
        const char *name;
        QList<QByteArray> replies;
        QList<QByteArray> sentAfterStart; // frame prefixes sent after the first 0x11
        QList<int> messages;
        // The scripted answer to the question that status 03 raises. With no, the window closes
        // without a message and nothing more is sent.
        bool yes = true;
    };
    // A write has two stages. The first 0x11 frame is answered by the language reply, and only
    // when that passes does a second 0x11 ask for the ready frame. The same ready or failure reply
    // therefore has different results before and after the language reply. In "completion needs
    // its sum", X1716Y is ignored, and the answer to the failure that follows shows that the write
    // was still running.
    const Case cases[] = {
        {"refused 1", {"X1301Y"}, {}, {274}},
        {"refused 2", {"X1302Y"}, {}, {275}},
        {"question yes", {"X1303Y"}, {"X14000C00BF08"}, {}},
        {"question no", {"X1303Y"}, {}, {}, false},
        {"ready status 5", {frame(QByteArray::fromHex("12050000BF"))}, {"X1600BFD5Y"}, {307}},
        {"ready before language", {ready}, {"X1600BFD5Y"}, {}},
        {"failure before language", {"X1818Y"}, {"X3030Y"}, {}},
        {"language bad sum", {"X3101450AY"}, {}, {276}},
        {"language passes", {"X31014577Y"}, {"X11000C00BF08"}, {}},
        {"after language: bad ready sum", {"X31014577Y", "X12030000BFD5Y"}, {"X11"}, {276}},
        {"after language: other count", {"X31014577Y", frame(QByteArray::fromHex("12030000C0"))}, {"X11", "X1600BFD5Y"}, {278}},
        {"after language: failure", {"X31014577Y", "X1818Y"}, {"X11"}, {278}},
        {"completion needs its sum", {"X1716Y", "X1818Y"}, {"X3030Y"}, {}},
        {"completion", {"X1717Y"}, {}, {285}},
    };
    for (const Case &c : cases) {
        Rig rig;
        rig.ui.answerYes = c.yes;
        ASSERT_TRUE(rig.engine->StartWrite());
        EXPECT_EQ(rig.ui.captions.value(0), 246);
        for (const QByteArray &r : c.replies)
            rig.link.Reply(r);
        const QList<QByteArray> after = rig.link.sent.mid(1);
        // The loop below indexes both lists together, so their lengths must match first.
        ASSERT_EQ(after.size(), c.sentAfterStart.size()) << c.name;
        for (int i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i].startsWith(c.sentAfterStart[i])) << c.name << " " << after[i].constData();
        EXPECT_EQ(rig.ui.messages, c.messages) << c.name;
        if (!c.yes) {
            EXPECT_EQ(rig.ui.closed, 1);
        }
    }
}

TEST(TransferWrite, LanguageErrorNamesTheRecordersLetters)
{
    Rig rig;
    // G is not among the letters the recorder offers below, so the language check has to fail.
    rig.settings.system.SetU8(SystemSection::Language1, 'G');
    rig.engine->StartWrite();
    // 03 announces three letters, 45 4B 5A, which are E, K and Z. The message names the first two
    // and leaves out Z, for which it has no name. The sum is 0x11E, sent as 1E.
    rig.link.Reply("X3103454B5A1EY");
    rig.link.Reply("X3102454B") ; // ignored junk
    EXPECT_EQ(rig.ui.texts, QStringList {QStringLiteral("Language Error!! Selected Language - ENGLISH KOREAN ")});
    EXPECT_EQ(rig.ui.events.value(0), QStringLiteral("close"));
    Rig none;
    none.engine->StartWrite();
    // A reply with no letters still gives the message, with nothing after the dash.
    none.link.Reply("X310031Y");
    EXPECT_EQ(none.ui.texts, QStringList {QStringLiteral("Language Error!! Selected Language - ")});
}

TEST(TransferWrite, SerialPacesExactlyTheBlocksThenEnds)
{
    Rig rig;
    rig.engine->StartWrite();
    rig.link.Reply("X31014577Y");
    rig.link.Reply("X12030000BFD4Y");
    // Two 0x11 frames, 191 data frames and the end frame. On a serial link the data frames are
    // paced by a timer, so they have to be waited for.
    ASSERT_TRUE(waitFor([&] { return rig.link.sent.size() >= 2 + 191 + 1; }));
    const QList<QByteArray> data = rig.link.sent.mid(2, 191);
    for (int n = 0; n < 191; ++n)
        ASSERT_TRUE(data[n].startsWith("X15" + HexText::Word(quint16(n)))) << n;
    EXPECT_EQ(rig.link.sent.last(), "X1600BFD5Y");
    // Progress shows the number of the last block, counted from 0, so it stops at 190 of 191.
    EXPECT_EQ(rig.ui.progress, 190);
    EXPECT_EQ(rig.ui.progressMax, 191);
    rig.link.Reply("X1717Y");
    EXPECT_EQ(rig.ui.messages, QList<int> {285});
    // Nothing more goes out after the end, and no watch fires.
    const int sent = rig.link.sent.size();
    app().processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(rig.link.sent.size(), sent);
    EXPECT_EQ(rig.ui.messages, QList<int> {285});
}

TEST(TransferWrite, NetworkPostsAllDataAtOnce)
{
    Rig rig(false);
    rig.engine->StartWrite();
    rig.link.Reply("X31014577Y");
    rig.link.Reply("X12030000BFD4Y");
    // Two 0x11 frames and a single post. No waiting is needed, because the post goes out while the
    // ready reply is being handled.
    ASSERT_EQ(rig.link.sent.size(), 3);
    const QByteArray post = rig.link.sent[2];
    // Every frame starts with X, which is no hex digit, so counting them counts frames: 191 of
    // data and the end frame.
    EXPECT_EQ(post.count('X'), 192);
    EXPECT_TRUE(post.endsWith("X1600BFD5Y"));
}

TEST(TransferWatch, SilenceEndsTransfers)
{
    // A transfer given up drops what it sent and has not yet left, so that none of it reaches the recorder later.
    struct Case { const char *name; bool serial; bool busyInBlocks; };
    const Case cases[] = {
        {"serial read", true, false},
        {"network read", false, false},
        {"serial write, port busy in the blocks", true, true},
    };
    for (const Case &c : cases) {
        Rig rig(c.serial);
        if (c.busyInBlocks) {
            rig.engine->StartWrite();
            rig.link.Reply("X31014577Y");
            rig.link.Reply("X12030000BFD4Y");
            // Five frames are the two 0x11 frames and at least three blocks, so the port turns
            // busy in the middle of the data.
            ASSERT_TRUE(waitFor([&] { return rig.link.sent.size() >= 5; })) << c.name;
            rig.link.busy = true;
        } else {
            rig.engine->StartRead();
            rig.link.Reply("X99Y"); // an ignored reply leaves the watch running
        }
        ASSERT_TRUE(waitFor([&] { return !rig.ui.messages.isEmpty(); })) << c.name;
        EXPECT_EQ(rig.ui.messages, QList<int> {269}) << c.name;
        EXPECT_EQ(rig.engine->Running(), TransferEngine::Kind::None) << c.name;
        // Giving up drops the waiting output exactly once.
        EXPECT_EQ(rig.link.outputDropped, 1) << c.name;
        if (c.busyInBlocks) {
            // Sending stopped before the last block was reached.
            EXPECT_LT(rig.link.sent.size(), 2 + 191) << c.name;
        }
    }
    // A transfer the recorder's reply ends lets its last frame go out.
    Rig answered;
    answered.engine->StartWrite();
    answered.link.Reply("X31014577Y");
    // C0 announces 192 blocks where this model has 191, so the write ends with message 278 after
    // sending its end frame, and that frame must not be dropped.
    answered.link.Reply(frame(QByteArray::fromHex("12030000C0")));
    EXPECT_EQ(answered.ui.messages, QList<int> {278});
    EXPECT_EQ(answered.link.sent.last(), "X1600BFD5Y");
    EXPECT_EQ(answered.link.outputDropped, 0);
    Rig closed;
    // With the link closed, a write is refused at once: message 264, a false result and not a
    // single frame sent.
    closed.link.open = false;
    EXPECT_FALSE(closed.engine->StartWrite());
    EXPECT_EQ(closed.ui.messages, QList<int> {264});
    EXPECT_TRUE(closed.link.sent.isEmpty());
}

} // namespace
