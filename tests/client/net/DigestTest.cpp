/*
 * Checks the MD5 and SHA256 classes against published vectors and the md5sum and sha256sum
 * programs, then the password code and password scrambling. The hex helpers run Init, Update and
 * Final in that order and can split the input into pieces, so one expected digest serves both
 * whole and piecewise feeding. The password code is compared with md5sum over the joined text,
 * which ties it to plain MD5, while scrambling is checked by undoing it with the same device id.
 */
#include "client/net/MD5.h"
#include "client/net/PasswordCode.h"
#include "client/net/PasswordScramble.h"
#include "client/net/QClientMgr.h"
#include "client/net/SHA256.h"

#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A chunk of 0 feeds all data in one Update; otherwise the last piece is shortened, so 15 bytes
// with chunk 7 go in as 7, 7 and 1. Empty data skips the loop and goes straight from Init to
// Final.
QByteArray md5Hex(const QByteArray &data, int chunk = 0)
{
    MD5 md5;
    MD5_CTX ctx;
    md5.Init(&ctx);
    if (chunk <= 0)
        chunk = qMax(1, int(data.size()));
    for (int i = 0; i < data.size(); i += chunk)
        md5.Update(&ctx, data.constData() + i, unsigned(qMin(chunk, int(data.size()) - i)));
    unsigned char d[16];
    md5.Final(d, &ctx);
    return QByteArray(reinterpret_cast<char *>(d), 16).toHex();
}

// Works like md5Hex, but SHA256::Final takes the context first and the digest second, the reverse
// of MD5::Final.
QByteArray sha256Hex(const QByteArray &data, int chunk = 0)
{
    SHA256 sha;
    SHA256_CTX ctx;
    sha.Init(&ctx);
    if (chunk <= 0)
        chunk = qMax(1, int(data.size()));
    for (int i = 0; i < data.size(); i += chunk)
        sha.Update(&ctx, reinterpret_cast<const unsigned char *>(data.constData()) + i,
                   unsigned(qMin(chunk, int(data.size()) - i)));
    unsigned char d[32];
    sha.Final(&ctx, d);
    return QByteArray(reinterpret_cast<char *>(d), 32).toHex();
}

// The digest that a command-line tool prints for data given on its standard input.
QByteArray toolHex(const QString &tool, const QByteArray &data)
{
    QProcess p;
    p.start(tool, {});
    p.write(data);
    // The tools print only after the end of their input, so the channel must be closed before
    // waiting.
    p.closeWriteChannel();
    p.waitForFinished();
    // The output line is the digest, blanks and a dash for standard input; the part before the
    // first blank is the digest. No output gives an empty array.
    return p.readAllStandardOutput().split(' ').value(0);
}

} // namespace

// The 80-byte MD5 text spans two 64-byte blocks, and the 56-byte SHA-256 text leaves no room for
// its length field, so padding needs a second block.
TEST(Digest, RfcVectors)
{
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Lengths around the padding boundaries, whole and fed in odd pieces, against md5sum and sha256sum.
TEST(Digest, RandomLengthsAgreeWithCoreutils)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator rng(20161);
    // Padding takes at least 9 bytes, one marker and an 8-byte length: 55 + 9 = 64 still fits one
    // block, while 56 needs another. The same step comes at 119 and 120.
    for (int len : {0, 1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
        QByteArray data(len, Qt::Uninitialized);
        for (char &c : data)
            c = char(rng.bounded(256));
        const QByteArray md5 = toolHex("md5sum", data);
        const QByteArray sha = toolHex("sha256sum", data);
        ASSERT_EQ(md5.size(), 32) << "md5sum missing";
        EXPECT_EQ(md5Hex(data), md5) << len;
        // 7 and 13 do not divide 64, so pieces straddle block boundaries and exercise the bytes
        // buffered between Updates.
        EXPECT_EQ(md5Hex(data, 7), md5) << len;
        EXPECT_EQ(sha256Hex(data), sha) << len;
        EXPECT_EQ(sha256Hex(data, 13), sha) << len;
    }
}

// Digits come in pairs, one per digest byte. A size of 10 leaves 9 places before the zero byte,
// enough for 4 pairs; the ninth place is zeroed and the byte at index 10 stays untouched. All 32
// digits need a size of 33.
TEST(Digest, DigestStringStopsShortOfTheBuffer)
{
    MD5 md5;
    char out[40];
    std::memset(out, 'x', sizeof out);
    md5.DigestString("abc", 3, out, 10);
    EXPECT_STREQ(out, "90015098");
    EXPECT_EQ(out[9], 0);
    EXPECT_EQ(out[10], 'x');
    md5.DigestString("abc", 3, out, 33);
    EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");
}

// The joined text is user name, key, a fixed string and password, separated by colons. Changing
// the order or the fixed string changes every code.
TEST(PasswordCode, AgreesWithMd5sumOfTheJoinedText)
{
    char out[33] = {};
    MakePasswordDigest("admin", "1234", "{key}", out, sizeof out);
    EXPECT_EQ(QByteArray(out), toolHex("md5sum", "admin:{key}:*mbvtrozpe!!(!*:1234"));

    char small[32];
    std::memset(small, 'x', sizeof small);
    MakePasswordDigest("admin", "1234", "{key}", small, sizeof small);
    EXPECT_EQ(small[0], 'x');   // 32 bytes cannot hold the code and its zero byte

    char other[33] = {};
    MakePasswordDigest("guest", "1234", "{key}", other, sizeof other);
    EXPECT_STRNE(out, other);
}

// An empty key makes the call fill one in, 36 UUID characters plus two braces. A key that is
// already filled is used unchanged, which is how the same code can be computed again.
TEST(PasswordCode, NewKeyIsABracedUuidAndReproducesTheCode)
{
    char key[64] = {};
    char first[33] = {};
    GetLoginPasswordCode("admin", "secret", key, first, sizeof first);
    const QByteArray k(key);
    ASSERT_EQ(k.size(), 38);
    EXPECT_TRUE(k.startsWith('{') && k.endsWith('}'));
    EXPECT_EQ(k, k.toLower());

    char again[33] = {};
    GetLoginPasswordCode("admin", "secret", key, again, sizeof again);
    EXPECT_STREQ(first, again);
    EXPECT_EQ(QByteArray(key), k);
}

// A digest of cut text would give one code to long passwords that differ only in their tails, so
// the output is left alone instead.
TEST(PasswordCode, OverlongJoinedTextIsRefusedNotCut)
{
    const QByteArray longPassword(260, 'p');
    char out[33] = "unchanged";
    MakePasswordDigest("admin", longPassword.constData(), "{key}", out, sizeof out);
    EXPECT_STREQ(out, "unchanged");
}

// Equal lengths show that no zero byte arises inside the scrambled text, which would end the C
// string early. The third password holds bytes 1, 128 and 255, and ids 254 and 255 lie at the top
// of the one-byte range.
TEST(PasswordScramble, RoundTripsPerDeviceAndNeverMakesZeroBytes)
{
    const char *passwords[] = {"482957", "a", "\x01\x80\xff long password with spaces!"};
    for (const char *p : passwords) {
        for (int id : {0, 1, 254, 255, 1023}) {
            char scrambled[64] = {};
            char plain[64] = {};
            QClientMgr::ScramblePassword(p, id, scrambled);
            EXPECT_EQ(std::strlen(scrambled), std::strlen(p));
            EXPECT_STRNE(scrambled, p);
            QClientMgr::UnscramblePassword(scrambled, id, plain);
            EXPECT_STREQ(plain, p);
        }
    }
    char a[16] = {}, b[16] = {};
    PasswordScramble::Scramble("482957", 1, a);
    PasswordScramble::Scramble("482957", 2, b);
    EXPECT_STRNE(a, b);   // the same password reads differently for different devices
}
