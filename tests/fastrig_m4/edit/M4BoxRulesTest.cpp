/*
 * Exercises the text box rules without a window: leaving one box, committing a whole page of
 * texts, and the key filters and length limits. Leave and CommitPage both work on a settings
 * object and report a message number; the tests compare that report, the text the box should show
 * and the raw record bytes. Expected bytes for untouched fields come from the defaults of
 * defaultM4, so a changed default changes these expectations too.
 */
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_m4/edit/M4TextBoxes.h"

#include <gtest/gtest.h>

namespace {

using namespace M4TextBoxes;
using FieldChecks::Outcome;

// Gives CommitPage its input: one text per box, indexed by the Box value, so those values must run
// from 0 to Boxes - 1. Starting from the stored texts means that a commit meets just the edits a
// test makes afterwards.
std::array<QString, Boxes> shownTexts(const M4Settings &s, int channel)
{
    std::array<QString, Boxes> t;
    for (int b = 0; b < Boxes; ++b)
        t[b] = Shown(s, Box(b), channel);
    return t;
}

TEST(M4BoxRules, FocusLossTable)
{
    // One focus loss on fresh settings, so rows do not influence each other. Stored puts the text
    // into the field, Refill gives an emptied box its stored value back, and Refused leaves both
    // the bad text in the box and the old bytes in the field.
    struct Case
    {
        Box box;
        const char *text;
        Outcome outcome;
        // 0 when nothing is reported; a refusal gives 270 for the numbers, 271 for the subnet mask
        // and 286 for the system password.
        int message;
        const char *boxAfter;
        int offset;
        // Its size also decides how many bytes are read back, so literals with embedded NULs need
        // the explicit length.
        QByteArray field; // the field's bytes afterwards
    };
    // Numbers are stored high byte first: 9999 becomes 00 00 27 0F, and the refilled 7100 is 00 00
    // 1B BC. "8O" ends in a letter, so port 80 (0x50) stays.
    const Case cases[] = {
        {DnsPort1, "9999", Outcome::Stored, 0, "9999", M4NetworkRecord::DdnsPort1, QByteArray::fromHex("0000270F")},
        {DnsPort2, "", Outcome::Refill, 0, "7100", M4NetworkRecord::DdnsPort2, QByteArray::fromHex("00001BBC")},
        {NetworkPort, "8O", Outcome::Refused, 270, "8O", M4NetworkRecord::NetworkPort, QByteArray::fromHex("00000050")},
        {NetworkPort, "10000", Outcome::Refused, 270, "10000", M4NetworkRecord::NetworkPort, QByteArray::fromHex("00000050")},
        {SubnetMask, "255.255.255", Outcome::Refused, 271, "255.255.255", M4NetworkRecord::SubnetMask,
         QByteArray::fromHex("FFFFFF00")},
        {Gateway, "10.0.0.254", Outcome::Stored, 0, "10.0.0.254", M4NetworkRecord::Gateway, QByteArray::fromHex("0A0000FE")},
        {IpAddress, "", Outcome::Refill, 0, "192.168.1.200", M4NetworkRecord::IpAddress, QByteArray::fromHex("C0A801C8")},
        {AdminPassword, "", Outcome::Refill, 0, "482957", M4NetworkRecord::AdminPassword, QByteArray("482957\0", 7)},
        {DvrId, "255", Outcome::Stored, 0, "255", M4SystemRecord::DvrId, QByteArray("\xFF", 1)},
        {DvrId, "300", Outcome::Refused, 270, "300", M4SystemRecord::DvrId, QByteArray("\x01", 1)},
        {SystemPassword, "12345", Outcome::Refused, 286, "12345", M4SystemRecord::SystemPassword,
         QByteArray("482957\0", 7)},
        {SystemPassword, "", Outcome::Refused, 286, "", M4SystemRecord::SystemPassword, QByteArray("482957\0", 7)},
        {SystemPassword, "123456", Outcome::Stored, 0, "123456", M4SystemRecord::SystemPassword,
         QByteArray("123456\0", 7)},
        {DvrName, "", Outcome::Refill, 0, "4CH DVR", M4SystemRecord::DvrName, QByteArray("4CH DVR\0\0\0\0\0\0", 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << RuleOf(c.box).name << " \"" << c.text << "\"");
        M4Settings s = defaultM4(4);
        // Picks the record the offset belongs to. Only network and system boxes are handled: a row
        // for a camera or event box would be compared with the system record. The reference is
        // taken before Leave but sees the bytes written by it.
        const ByteRecord &rec = RuleOf(c.box).page == Page::Network ? static_cast<const ByteRecord &>(s.network)
                                                                     : static_cast<const ByteRecord &>(s.system);
        const FieldChecks::Result r = Leave(s, c.box, 0, QString::fromLatin1(c.text));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.messageId, c.message);
        EXPECT_EQ(r.boxText, QString::fromLatin1(c.boxAfter));
        EXPECT_EQ(rec.Bytes(c.offset, c.field.size()), c.field);
    }
}

// An empty FTP password means two things: at a commit the stored one is kept and shown again, on
// leaving the box it is erased. Sharing one path between Leave and CommitPage would break one of
// them.
TEST(M4BoxRules, FtpPasswordDiffersBetweenFocusLossAndCommit)
{
    M4Settings s = defaultM4(8);
    M4EventRecord &ev = s.event();
    ev.SetText(ev.FtpAt() + 32, 13, QStringLiteral("secret"));
    // Read after the password is set, and passed to CommitPage, which writes refilled texts back
    // into this array.
    auto texts = shownTexts(s, 0);
    texts[FtpPassword].clear();
    texts[FtpId].clear();
    texts[AuthenticationPassword].clear();
    // The commit shows the stored FTP password again ...
    const PageResult pr = CommitPage(s, Page::Event, 0, texts);
    EXPECT_TRUE(pr.ok);
    EXPECT_EQ(texts[FtpPassword], QStringLiteral("secret"));
    EXPECT_EQ(texts[FtpId], QStringLiteral("anonymous"));
    // Unlike the FTP password, the emptied authentication password is not refilled: its field
    // holds 13 zero bytes after the commit.
    EXPECT_EQ(ev.Bytes(ev.EmailAt() + 168, 13), QByteArray(13, '\0'));
    // ... while leaving the emptied box clears it.
    EXPECT_EQ(Leave(s, FtpPassword, 0, QString()).outcome, Outcome::Stored);
    EXPECT_EQ(ev.Bytes(ev.FtpAt() + 32, 13), QByteArray(13, '\0'));
}

// CommitPage goes through the boxes in a fixed order and stores each accepted one at once. A
// refusal ends it without undoing the earlier boxes, so the order of the boxes decides what a
// failed commit has already changed.
TEST(M4BoxRules, CommitStopsAtTheFirstRefusal)
{
    // Camera: the title before a bad PTZ ID is stored; the ID is not.
    M4Settings s = defaultM4(8);
    auto texts = shownTexts(s, 2);
    texts[CameraName] = QStringLiteral("Gate");
    texts[PtzId] = QStringLiteral("256");
    PageResult pr = CommitPage(s, Page::Camera, 2, texts);
    EXPECT_FALSE(pr.ok);
    EXPECT_EQ(pr.refused, PtzId);
    EXPECT_EQ(pr.messageId, 270);
    EXPECT_EQ(s.camera().Bytes(s.camera().ChannelAt(2), 13), QByteArray("Gate\0\0\0\0\0\0\0\0\0", 13));
    // The commit was for channel index 2, so the neighbouring title must be untouched.
    EXPECT_EQ(s.camera().Title(1), QStringLiteral("CH-2"));
    // The PTZ ID is a single byte, which 256 would not fit; the stored 3 remains.
    EXPECT_EQ(s.camera().U8(s.camera().PtzAt(2) + 1), 3);
    EXPECT_EQ(texts[PtzId], QStringLiteral("256"));

    // Network: a three-part gateway is refused after every earlier box is stored.
    s = defaultM4(4);
    // Settings and texts are both renewed, or the refused camera texts would carry over into this
    // commit.
    texts = shownTexts(s, 0);
    texts[DnsServer1] = QStringLiteral("ddns.example");
    texts[DnsPort2].clear();
    texts[PppoePort] = QStringLiteral("8080");
    texts[IpAddress] = QStringLiteral("10.1.2.3");
    texts[Gateway] = QStringLiteral("192.168.1");
    pr = CommitPage(s, Page::Network, 0, texts);
    EXPECT_FALSE(pr.ok);
    EXPECT_EQ(pr.refused, Gateway);
    EXPECT_EQ(pr.messageId, 271);
    EXPECT_EQ(s.network.Text(M4NetworkRecord::DdnsServer1, 32), QStringLiteral("ddns.example"));
    // The emptied port is refilled in the array even though the page as a whole is refused.
    EXPECT_EQ(texts[DnsPort2], QStringLiteral("7100"));
    EXPECT_EQ(s.network.U32(M4NetworkRecord::PppoePort), 8080u);
    EXPECT_EQ(s.network.Bytes(M4NetworkRecord::IpAddress, 4), QByteArray::fromHex("0A010203"));
    EXPECT_EQ(s.network.Bytes(M4NetworkRecord::Gateway, 4), QByteArray::fromHex("C0A80101"));

    // System: the name is stored before a short password is refused; the DVR ID is not part of the commit.
    s = defaultM4(4);
    texts = shownTexts(s, 0);
    texts[DvrName] = QStringLiteral("Shop");
    texts[DvrId] = QStringLiteral("999");
    texts[SystemPassword] = QStringLiteral("12345");
    pr = CommitPage(s, Page::System, 0, texts);
    // Had the ID 999 been tested, it would have given 270; being told of the password instead
    // shows that it was passed over.
    EXPECT_EQ(pr.refused, SystemPassword);
    EXPECT_EQ(pr.messageId, 286);
    EXPECT_EQ(s.system.Text(M4SystemRecord::DvrName, 13), QStringLiteral("Shop"));
    EXPECT_EQ(s.system.U8(M4SystemRecord::DvrId), 1);
}

TEST(M4BoxRules, TextsAlwaysEndInNulAndKeysFilter)
{
    M4Settings s = defaultM4(4);
    // A pasted title longer than the box is cut one short of the field.
    Leave(s, CameraName, 0, QStringLiteral("ABCDEFGHIJKLMNOP"));
    // The field has 13 bytes, so 12 of the 16 letters fit before the closing NUL.
    EXPECT_EQ(s.camera().Bytes(s.camera().ChannelAt(0), 13), QByteArray("ABCDEFGHIJKL\0", 13));
    // The system password takes the digits 1 to 8 only.
    EXPECT_EQ(RuleOf(SystemPassword).keys, &KeyFilters::IsPasswordDigitKey);
    for (int key : {'0', '9', 'a', '.'})
        EXPECT_FALSE(KeyFilters::IsPasswordDigitKey(key)) << char(key);
    // The plain 8 is the control code of backspace, not the digit; blocking it would leave the
    // user unable to delete.
    for (int key : {int('1'), int('8'), 8})
        EXPECT_TRUE(KeyFilters::IsPasswordDigitKey(key)) << key;
    EXPECT_FALSE(RuleOf(DnsServer1).keys(','));
    // One less than the 32-byte field, leaving room for the NUL.
    EXPECT_EQ(RuleOf(DnsServer1).maxLength, 31);
}

} // namespace
