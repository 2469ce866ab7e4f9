/*
 * Drives the transfer engine through scripted recorder replies on a fake link and checks the
 * frames it sends, the messages it shows and the settings it leaves behind. Replies must come in
 * protocol order, since each one moves the engine to its next step. Writes cover the command
 * frames and the refusals for version and language; reads compare a full set of blocks with one in
 * which a block is missing.
 */
#include "M4Fixture.h"
#include "tests/fastrig_common/TransferFakes.h"
#include "tests/tools/EventLoop.h"

#include "fastrig_common/HexText.h"
#include "fastrig_common/TransferEngine.h"
#include "fastrig_common/TransmitFrame.h"
#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/M4TransferImage.h"

#include <gtest/gtest.h>

namespace {

// Wraps bytes as the recorder would: X, upper-case hex, the low eight bits of the byte sum, Y. The
// bytes 16 00 6F sum to 0x85 and give X16006F85Y.
QByteArray frame(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return "X" + bytes.toHex().toUpper() + HexText::Byte(quint8(sum)) + "Y";
}

// Member order matters: the image is built on the settings and the engine on the image and ui, so
// each is declared after what it uses and destroyed before it.
struct Rig
{
    Rig(int channels, bool serial) : link(serial), settings(defaultM4(channels)), image(settings)
    {
        TestLoop::ensureApp();
        settings.SetPassword(QStringLiteral("1234"));
        engine = std::make_unique<TransferEngine>(TransferProfile::M4(), image, ui);
        engine->SetLink(&link);
    }
    FakeLink link;
    ScriptUi ui;
    M4Settings settings;
    M4TransferImage image;
    std::unique_ptr<TransferEngine> engine;
};

TEST(M4Transfer, CommandFramesAndDataPostLengths)
{
    struct Row { int channels, code, total, postLength; };
    for (const Row &r : {Row {4, 3, 111, 5236}, Row {8, 4, 168, 7956}, Row {16, 5, 281, 13416}}) {
        Rig rig(r.channels, false);
        ASSERT_TRUE(rig.engine->StartWrite());
        const QByteArray start = rig.link.sent.value(0);
        EXPECT_EQ(start.size(), 28);
        // The password goes out as ASCII codes in hex, filled with zeros to six bytes: 1234
        // becomes 313233340000.
        EXPECT_TRUE(start.startsWith("X11" + HexText::Word(quint16(r.code)) + HexText::Word(quint16(r.total)) + "06"
                                     + "313233340000"));
        // Names one supported language, 0x45 or E, which matches the default menu language, so the
        // write goes on.
        rig.link.Reply("X31014577Y");
        rig.link.Reply(frame(QByteArray::fromHex("1202") + QByteArray(1, '\0') + QByteArray::fromHex(HexText::Word(quint16(r.total)))));
        ASSERT_EQ(rig.link.sent.size(), 3);
        EXPECT_EQ(rig.link.sent[2].size(), r.postLength);
    }
}

TEST(M4Transfer, VersionLanguageAndReadRules)
{
    {
        Rig rig(4, true);
        rig.engine->StartWrite();
        rig.link.Reply(frame(QByteArray::fromHex("1203") + QByteArray(1, '\0') + QByteArray::fromHex("006F")));
        // The refused write is closed with the ordinary end frame, which still carries the full
        // total of 111 blocks.
        EXPECT_EQ(rig.link.sent.last(), "X16006F85Y");
        EXPECT_EQ(rig.ui.texts, QStringList {QStringLiteral("Version Error")});
        EXPECT_EQ(rig.engine->Running(), TransferEngine::Kind::None);
    }
    {
        Rig rig(4, true);
        rig.settings.system.SetU8(M4SystemRecord::MenuLanguage, 'G');
        rig.engine->StartWrite();
        // The reply lists two languages, E and K. The selected G is not among them, so the message
        // names the two on offer.
        rig.link.Reply(frame(QByteArray::fromHex("3102") + "EK"));
        EXPECT_EQ(rig.ui.texts, QStringList {QStringLiteral("Language Error!! Selected Language - English Korean ")});
    }
    // A read's ready reply is taken with any status when its checksum is good; a repeat with one block missing
    // is a count mismatch.
    M4Settings recorder = defaultM4(4);
    recorder.camera().SetCameraName(1, QStringLiteral("YARD"));
    M4TransferImage source(recorder);
    source.BuildImage();
    QList<QByteArray> blocks;
    for (quint16 n = 0; n < 111; ++n)
        blocks.append(TransmitFrame::DataFrame(n, source.NextBlockText(n)));
    for (bool repeat : {false, true}) {
        Rig rig(4, true);
        rig.engine->StartRead();
        EXPECT_EQ(rig.link.sent.value(0).size(), 28);
        rig.link.Reply(frame(QByteArray::fromHex("02") + "\x07\x09" + QByteArray::fromHex("006F")));
        QList<QByteArray> sent = blocks;
        if (repeat)
            sent[9] = sent[10];
        for (const QByteArray &b : sent)
            rig.link.Reply(b);
        rig.link.Reply("X05000005Y");
        EXPECT_EQ(rig.ui.messages, QList<int> {repeat ? 278 : 277});
        // A failed read must leave the settings as they were, with the default title and no part
        // of the received image.
        EXPECT_EQ(rig.settings.camera().Title(1), repeat ? QStringLiteral("CH-2") : QStringLiteral("YARD"));
    }
}

} // namespace
