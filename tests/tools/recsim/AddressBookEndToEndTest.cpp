// The address-book server over a raw socket: accounts, a list stored and fetched back, refusals and
// the oversized-list switch.
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/recsim/ByteAt.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using namespace ByteAt;

// Writes the value low byte first: 300 (0x12C) becomes 2C 01 00 00. The cast to char keeps just
// the low byte of each shifted value.
QByteArray bytesOf(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// The length word counts the 12-byte head as well as the body, so a frame without a body carries
// 12. next() relies on the same count to find where a frame ends.
QByteArray frame(quint32 command, const QByteArray& body = {})
{
    return "ADRB" + bytesOf(quint32(12 + body.size())) + bytesOf(command) + body;
}

// The body is fixed at 80 bytes: 32 UTF-16 units of the name, low byte first, then 16 bytes of
// password. Longer input is cut and shorter input leaves zeros behind it.
QByteArray account(quint32 command, const QString& user, const QByteArray& password)
{
    QByteArray body(80, '\0');
    for (int i = 0; i < std::min<qsizetype>(32, user.size()); ++i) {
        body[2 * i] = char(user.at(i).unicode() & 0xFF);
        body[2 * i + 1] = char(user.at(i).unicode() >> 8);
    }
    // Both counts are at most 16 and equal, so the replacement never changes the body's size.
    body.replace(64, std::min<qsizetype>(16, password.size()), password.left(16));
    return frame(command, body);
}

class Link
{
public:
    // The server speaks first. Its greeting, a bare frame of command 1, has to be consumed here,
    // or ask() would return it as the answer to the first request.
    bool open(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return m_socket.waitForConnected(60000) && next() == frame(1);
    }
    QByteArray ask(const QByteArray& request)
    {
        m_socket.write(request);
        m_socket.flush();
        return next();
    }
    // Cuts one frame off the inbox and keeps what follows for the next call. Returns an empty
    // array when no whole frame has come in 10 seconds.
    QByteArray next()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            // The 12-byte test comes first because the length word at offset 4 can be read only
            // once it has arrived.
            if (m_inbox.size() >= 12 && m_inbox.size() >= qsizetype(le32(m_inbox, 4))) {
                const QByteArray f = m_inbox.left(le32(m_inbox, 4));
                m_inbox.remove(0, f.size());
                return f;
            }
            m_socket.waitForReadyRead(100);
            m_inbox.append(m_socket.readAll());
        }
        return {};
    }

private:
    QTcpSocket m_socket;
    QByteArray m_inbox;
};

// The result code and the command it answers.
std::pair<quint32, quint32> resultOf(const QByteArray& f)
{
    EXPECT_EQ(f.left(4), QByteArray("ADRB"));
    EXPECT_EQ(le32(f, 8), 3u);
    EXPECT_EQ(f.size(), 20);
    return {le32(f, 12), le32(f, 16)};
}

TEST(AddressBookEndToEnd, AccountsAndListRoundTrip)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "addressbook"}, "unused")) << sim.errors().toStdString();
    const QString user = QStringLiteral("Operätor-%1").arg(QString(22, QLatin1Char('x'))); // 32 UTF-16 units
    {
        Link link;
        ASSERT_TRUE(link.open(sim.port()));
        EXPECT_EQ(resultOf(link.ask(account(2, user, "pw"))), std::make_pair(1u, 2u)); // no account
        EXPECT_EQ(resultOf(link.ask(account(4, user, "0123456789abcdef"))), std::make_pair(0u, 4u));
        // A name already taken answers 4 and keeps its old password, as the login with the first
        // password shows below.
        EXPECT_EQ(resultOf(link.ask(account(4, user, "other"))), std::make_pair(4u, 4u));
        EXPECT_EQ(resultOf(link.ask(frame(7))), std::make_pair(3u, 7u)); // not logged in
        // Differs in the last of the 16 password bytes only, so a comparison that stops short
        // would let it in.
        EXPECT_EQ(resultOf(link.ask(account(2, user, "0123456789abcdeX"))), std::make_pair(2u, 2u));
        EXPECT_EQ(resultOf(link.ask(account(2, user, "0123456789abcdef"))), std::make_pair(0u, 2u));
        EXPECT_EQ(resultOf(link.ask(account(2, user, "0123456789abcdef"))), std::make_pair(10u, 2u));
        const QByteArray empty = link.ask(frame(7));
        EXPECT_EQ(empty, frame(8, QByteArray(8, '\0')));

        // Two counts, then 3 group records of 72 bytes and 10 device records of 208: 8 + 216 +
        // 2080 = 2304, and 2316 with the head.
        QByteArray list = bytesOf(3) + bytesOf(10);
        for (int g = 0; g < 3; ++g)
            list += QByteArray(1, char(g)) + QByteArray(7, '\0') + QByteArray("Group ").append(char('A' + g)).leftJustified(64, '\0');
        for (int d = 0; d < 10; ++d)
            list += QByteArray("Device ").append(char('0' + d)).leftJustified(208, char(d));
        ASSERT_EQ(list.size() + 12, 2316);
        EXPECT_EQ(resultOf(link.ask(frame(6, list))), std::make_pair(0u, 6u));
        // The body is as long as its counts say, so a wrong length is not what earns the 7. The
        // fetch over the second connection shows that the stored list survived.
        EXPECT_EQ(resultOf(link.ask(frame(6, bytesOf(129) + bytesOf(0) + QByteArray(129 * 72, 'g')))), std::make_pair(7u, 6u));

        Link second;
        ASSERT_TRUE(second.open(sim.port()));
        EXPECT_EQ(resultOf(second.ask(account(2, user, "0123456789abcdef"))), std::make_pair(0u, 2u));
        EXPECT_EQ(second.ask(frame(7)), frame(8, list));
        EXPECT_EQ(resultOf(second.ask(account(5, user, "0123456789abcdef"))), std::make_pair(0u, 5u));
        EXPECT_EQ(resultOf(second.ask(account(5, user, "0123456789abcdef"))), std::make_pair(1u, 5u));
    }

    RecSimProcess oversize;
    ASSERT_TRUE(oversize.start({"--profile", "addressbook", "--oversize-list"}, "unused"));
    Link link;
    ASSERT_TRUE(link.open(oversize.port()));
    ASSERT_EQ(resultOf(link.ask(account(4, "a", "b"))).first, 0u);
    ASSERT_EQ(resultOf(link.ask(account(2, "a", "b"))).first, 0u);
    const QByteArray big = link.ask(frame(7));
    EXPECT_EQ(le32(big, 8), 8u);
    EXPECT_EQ(le32(big, 12), 200u);
    EXPECT_EQ(le32(big, 16), 300u);
    // Head and counts take 20 bytes, the groups 14400 and the devices 62400: 76820 in all.
    EXPECT_EQ(big.size(), 20 + 200 * 72 + 300 * 208);
}

}
