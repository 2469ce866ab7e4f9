/*
 * Covers the way from link settings to received frames: what a login accepts, which addresses and
 * serial settings a link takes, and how frames are cut out of the incoming bytes. Frames run from
 * "X" to "Y" on a serial line, while an HTTP body must also wrap them in start and end markers.
 * Failures come back as message ids or error texts in the result.
 */
#include "fastrig_common/HttpReply.h"
#include "fastrig_common/HttpTransferLink.h"
#include "fastrig_common/LoginValues.h"
#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/ReplyAssembler.h"
#include "fastrig_common/SerialLinkSetup.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReplyAssembler, TakesFramesFromXToY)
{
    ReplyAssembler a;
    // Bytes before the first "X" are dropped, and the unfinished frame is kept for the next calls.
    EXPECT_TRUE(a.Feed("\n\nnoiseX12").isEmpty());
    EXPECT_TRUE(a.InFrame());
    EXPECT_EQ(a.Feed("0300").size(), 0);
    // One call can finish several frames. "X18" stays open and is thrown away by the "X" of the
    // next call.
    EXPECT_EQ(a.Feed("00BFD4Y\r\nX1717YX18"), (QList<QByteArray> {"X12030000BFD4Y", "X1717Y"}));
    // An "X" inside a frame starts it again; an endless frame is dropped.
    EXPECT_EQ(a.Feed("X3030Y"), QList<QByteArray> {"X3030Y"});
    // Without a length limit, a peer that never sends "Y" would make the buffer grow on and on.
    EXPECT_TRUE(a.Feed("X" + QByteArray(5000, '0')).isEmpty());
    EXPECT_FALSE(a.InFrame());
}

TEST(HttpReply, SplitsTheAnswerAndBuildsTheBody)
{
    EXPECT_EQ(*HttpReply::Split("junk<start>\nX1717Y\r\n\nX1818Y\n<end>\nX99Y"),
              (QList<QByteArray> {"X1717Y", "X1818Y"}));
    // Both markers are needed, in this order; otherwise there is no list at all, as opposed to an
    // empty one.
    EXPECT_FALSE(HttpReply::Split("<start>X1717Y"));
    EXPECT_FALSE(HttpReply::Split("X1717Y<end>"));
    EXPECT_FALSE(HttpReply::Split("<end><start>X1717Y"));
    // LEN is the frame's length padded to two places, hence the blank before the 6.
    EXPECT_EQ(HttpReply::FormBody("X3030Y"), "MODE=5&OP=16&LEN= 6&REQ=X3030Y");
}

TEST(HttpTransferLink, TakesOnlyABareHost)
{
    // QCoreApplication keeps references to argc and argv, so they must outlive it. The link is
    // declared after the application and is therefore destroyed first.
    int argc = 1;
    char name[] = "t";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    HttpTransferLink link;
    EXPECT_TRUE(link.SetAddress(QStringLiteral("192.168.1.200"), 8080));
    EXPECT_EQ(link.Url().toString(), QStringLiteral("http://192.168.1.200:8080/cgi-bin/webapp.cgi"));
    EXPECT_TRUE(link.SetAddress(QStringLiteral(" dvr.example "), 80));
    // Each non-blank text here would change the URL's path, user or scheme, or is no valid host.
    for (const char *bad : {"", "   ", "evil.com/x?y=", "user@host", "http://host", "a b"})
        EXPECT_FALSE(link.SetAddress(QString::fromLatin1(bad), 80)) << bad;
    EXPECT_FALSE(link.IsOpen());
}

TEST(LoginValues, AcceptRules)
{
    auto v = LoginValues::Accept(LoginValues::Network, QStringLiteral(" 10.0.0.7 "), QString(), QStringLiteral("pw"));
    EXPECT_TRUE(v.accepted);
    // The blanks around an address are kept here; only one that is blank throughout is refused.
    EXPECT_EQ(v.address, QStringLiteral(" 10.0.0.7 "));
    EXPECT_EQ(v.port, 80);
    // Port 80 stands in only for an empty text; a typed "0" stays 0.
    EXPECT_EQ(LoginValues::Accept(LoginValues::Network, QStringLiteral("h"), QStringLiteral("0"), {}).port, 0);
    EXPECT_EQ(LoginValues::Accept(LoginValues::Network, QStringLiteral("   "), {}, {}).messageId, 289);
    EXPECT_EQ(LoginValues::Accept(LoginValues::Network, QStringLiteral("h/x"), {}, {}).messageId, 289);
    // A serial login needs no address, and its password is cut to eight characters.
    v = LoginValues::Accept(LoginValues::Serial, QString(), QString(), QStringLiteral("123456789"));
    EXPECT_TRUE(v.accepted);
    EXPECT_EQ(v.password, QStringLiteral("12345678"));
}

TEST(SerialLinkSetup, MissingPortsAndBadSettings)
{
    QTemporaryDir dir;
    ProgramSettings program(QStringLiteral("Fastrig_H264"), dir.filePath("p.ini"));
    // All four ports point to a device that doesn't exist, so the test can't open a real one.
    for (int n = 1; n <= 4; ++n)
        program.SetValue("Properties", QStringLiteral("CommDevice%1").arg(n), dir.filePath("no-such-tty"));
    QSerialPort port;
    SerialLinkSetup setup(port, program, QStringLiteral("115200,n,8,1"));
    // The ids aren't consecutive, because 260 is the title they share.
    const int expected[] = {259, 261, 262, 263};
    for (int n = 1; n <= 4; ++n) {
        const auto r = setup.ChoosePort(n);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageId, expected[n - 1]);
        EXPECT_EQ(r.titleId, 260);
    }
    // A port that failed to open must not be remembered as the chosen one.
    EXPECT_FALSE(program.Contains("Properties", "CommPort"));
    // With no port stored, the failure reported is that of port 1.
    EXPECT_EQ(setup.OpenCommPort().messageId, 259);
    // The stored line settings win over the default given to the constructor. "x" is no parity,
    // and that error has no message id, only a text.
    program.SetValue("Properties", "Settings", "9600,x,8,1");
    const auto bad = setup.OpenCommPort();
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.messageId, 0);
    EXPECT_FALSE(bad.errorText.isEmpty());

    QString error;
    // The order is baud rate, parity, data bits, stop bits, and all four must be present.
    const auto line = LineSettings::Parse(QStringLiteral("9600,e,7,2"), &error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->baud, 9600);
    EXPECT_EQ(line->parity, QSerialPort::EvenParity);
    EXPECT_EQ(line->dataBits, QSerialPort::Data7);
    EXPECT_EQ(line->stopBits, QSerialPort::TwoStop);
    for (const char *text : {"", "115200", "115200,n,8", "fast,n,8,1", "115200,n,9,1", "115200,n,8,3"})
        EXPECT_FALSE(LineSettings::Parse(QString::fromLatin1(text), &error)) << text;
}

} // namespace
