/*
 * Pins the byte layout of the transfer frames and the small conversions and input checks around
 * them. Frames are built and parsed as upper-case hex text between "X" and "Y", with a checksum
 * that is the low byte of the sum of the bytes before it. The field checks work on the caller's
 * stored bytes: accepted text overwrites them, refused text leaves them alone, and empty text
 * shows them again.
 */
#include "fastrig_common/ByteFields.h"
#include "fastrig_common/FieldChecks.h"
#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/TransmitFrame.h"

#include <gtest/gtest.h>

namespace {

// Pads with NULs to eight bytes. The text must not be longer than that: it would come back uncut.
QByteArray password8(const char *text)
{
    QByteArray p(text);
    p.append(QByteArray(8 - p.size(), '\0'));
    return p;
}

TEST(TransmitFrame, BuildsTheFramesOfTheTables)
{
    // 372 is 0x0174. After "X" come command 01, 000F, 0174, the password length 08, the password
    // in hex and the checksum: 1 + 2 + 4 + 4 + 2 + 16 + 2 + 1 = 32 characters.
    const QByteArray read = TransmitFrame::CommandFrame(0x01, 0x000F, 372, password8("1234"));
    EXPECT_TRUE(read.startsWith("X01000F0174083132333400000000"));
    EXPECT_EQ(read.size(), 32);
    // 0x16 + 0x01 + 0x74 = 0x8B.
    EXPECT_EQ(TransmitFrame::EndFrame(372), "X1601748BY");
    EXPECT_EQ(TransmitFrame::EndFrame(191), "X1600BFD5Y");
    EXPECT_EQ(TransmitFrame::LanguageRequestFrame(), "X3030Y");

    // Model 12, 191 blocks: the checksum is 0xE4 plus the password bytes.
    const QByteArray write = TransmitFrame::CommandFrame(0x11, 12, 191, password8("AB"));
    EXPECT_EQ(write, "X11000C00BF08" "4142000000000000" "67" "Y"); // 0xE4 + 0x41 + 0x42 = 0x167

    // A 6-character password gives the 28-character frames of the other installer.
    EXPECT_EQ(TransmitFrame::CommandFrame(0x11, 3, 111, QByteArray(6, '\0')).size(), 28);
    // The checksum 33 is already at the end of the data passed in; DataFrame adds only the
    // command, the four-digit number and the closing "Y".
    EXPECT_EQ(TransmitFrame::DataFrame(0x7A, "19800701000101000100" "33"), "X15007A19800701000101000100" "33Y");
}

TEST(TransmitFrame, ParsesStrictly)
{
    const auto ready = TransmitFrame::Parse("X120300" "00BF" "D4Y");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->command, 0x12);
    // The command is kept apart, but the checksum stays as the last byte: 0x12 + 0x03 + 0xBF =
    // 0xD4.
    EXPECT_EQ(ready->bytes, QByteArray::fromHex("030000BFD4"));
    EXPECT_TRUE(ready->sumMatches());
    const auto langs = TransmitFrame::Parse("X3103454B470BY");
    ASSERT_TRUE(langs);
    // The sum is 0x10B, of which only 0B is sent.
    EXPECT_TRUE(langs->sumMatches());
    EXPECT_TRUE(TransmitFrame::Parse("X3030Y")->sumMatches());
    EXPECT_FALSE(TransmitFrame::Parse("X1717Y")->bytes.isEmpty());

    // Refused are lower case, odd digit counts, a command without a checksum, and anything before
    // "X" or after "Y", even a line feed.
    for (const char *bad : {"x3030Y", "X3030y", "X3a30Y", "X303Y", "X30Y", "XY", "", "X30 30Y", "X30300Y", "3030Y",
                            "X3030YY", "\nX3030Y"})
        EXPECT_FALSE(TransmitFrame::Parse(bad)) << bad;
}

TEST(ByteFields, ConversionsAndMasks)
{
    unsigned char four[4];
    // High byte first, whatever the machine's own order: 7100 is 0x1BBC.
    ByteFields::LongToBytes(7100, four);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(four), 4), QByteArray::fromHex("00001BBC"));
    EXPECT_EQ(ByteFields::BytesToLong(four), 7100u);
    unsigned char two[2];
    ByteFields::WordToBytes(4660, two);
    EXPECT_EQ(two[0], 0x12);
    EXPECT_EQ(two[1], 0x34);
    EXPECT_EQ(ByteFields::BytesToWord(two), 4660u);
    EXPECT_EQ(ByteFields::SetBit(3, true, 1), 9u);
    EXPECT_EQ(ByteFields::SetBit(0, false, 3), 2u);
    // Bit 16 lies outside a 16-bit word, so the value comes back unchanged.
    EXPECT_EQ(ByteFields::SetBit(16, true, 3), 3u);
    EXPECT_TRUE(ByteFields::IsBitSet(15, 32768));
    EXPECT_EQ(ByteFields::PadNul(QStringLiteral("dvr"), 32).size(), 32);
    // Characters outside Latin-1 become "?", and the rest of the width is filled with NULs.
    EXPECT_EQ(ByteFields::PackText(QStringLiteral("d\u00e9v\u4e00"), 5), QByteArray("d\xe9v?\0", 5));
}

TEST(KeyFilters, AcceptExactlyTheirKeys)
{
    // Key 8 is backspace, which each filter must let through or the box couldn't be corrected.
    struct Row { int key; bool text, digit, user, ip, alnum; };
    const Row rows[] = {
        {8, true, true, true, true, true},     {'a', true, false, true, false, true},
        {'5', true, true, true, true, true},   {' ', true, false, false, false, false},
        {'.', true, false, false, true, false}, {'_', true, false, true, false, false},
        {'@', true, false, false, false, false}, {'!', false, false, false, false, false},
        {0xE9, false, false, false, false, false},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(KeyFilters::IsTextKey(r.key), r.text) << r.key;
        EXPECT_EQ(KeyFilters::IsDigitKey(r.key), r.digit) << r.key;
        EXPECT_EQ(KeyFilters::IsUserNameKey(r.key), r.user) << r.key;
        EXPECT_EQ(KeyFilters::IsIPAddressKey(r.key), r.ip) << r.key;
        EXPECT_EQ(KeyFilters::IsAlphaNumKey(r.key), r.alnum) << r.key;
    }
    // Empty text passes here; CheckIPText answers it with the stored address. Leading zeros pass
    // up to three digits, so "0004" fails though its value would fit.
    for (const char *good : {"", "0.0.0.0", "192.168.1.200", "010.001.000.009"})
        EXPECT_TRUE(KeyFilters::IsIPAddressText(QString::fromLatin1(good))) << good;
    for (const char *bad : {"1.2.3", "1.2.3.4.5", "1..2.3", "1.2.3.0004", "192.168.1.256", "a.b.c.d", "-1.2.3.4"})
        EXPECT_FALSE(KeyFilters::IsIPAddressText(QString::fromLatin1(bad))) << bad;
}

TEST(FieldChecks, PortAddressAndName)
{
    unsigned char port[4] = {0, 0, 0, 80};
    EXPECT_EQ(FieldChecks::CheckPortText({}, port).boxText, QStringLiteral("80"));
    // 9999 is the highest port taken. A refusal must leave the stored 80 in place.
    EXPECT_EQ(FieldChecks::CheckPortText(QStringLiteral("10000"), port).messageId, 270);
    EXPECT_EQ(FieldChecks::CheckPortText(QStringLiteral("-1"), port).outcome, FieldChecks::Outcome::Refused);
    EXPECT_EQ(port[3], 80);
    EXPECT_EQ(FieldChecks::CheckPortText(QStringLiteral("9999"), port).outcome, FieldChecks::Outcome::Stored);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(port), 4), QByteArray::fromHex("0000270F"));

    unsigned char ip[4] = {192, 168, 1, 200};
    EXPECT_EQ(FieldChecks::CheckIPText({}, ip).boxText, QStringLiteral("192.168.1.200"));
    for (const char *bad : {"192.168.1.256", "192.168.1", "1.2.3.4.5", "1..2.3"})
        EXPECT_EQ(FieldChecks::CheckIPText(QString::fromLatin1(bad), ip).messageId, 271) << bad;
    EXPECT_EQ(ip[3], 200);
    // Parts with leading zeros are decimal, not octal: "010" is stored as 10 (0x0A), not 8.
    FieldChecks::CheckIPText(QStringLiteral("010.001.000.009"), ip);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(ip), 4), QByteArray::fromHex("0A010009"));

    QString field = ByteFields::PadNul(QStringLiteral("old"), 32);
    EXPECT_EQ(FieldChecks::CheckNameText({}, &field, 32).boxText, QStringLiteral("old"));
    FieldChecks::CheckNameText(QStringLiteral("dvr"), &field, 32);
    // The new name is padded again to the full 32 characters.
    EXPECT_EQ(field, ByteFields::PadNul(QStringLiteral("dvr"), 32));
}

} // namespace
