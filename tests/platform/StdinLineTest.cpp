/*
 * Checks how one line is taken from a descriptor: where it ends, how its bytes become text, how
 * long it may get and what stays behind for the next reader. Short inputs go through a pipe, the
 * overlong one through a file. The last test puts a pseudo-terminal in place of standard input.
 */
#include "platform/StdinLine.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Feeds bytes through a real pipe, closed behind them as a parent process would.
QString lineFromPipe(const QByteArray &input)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<no pipe>");
    // Nothing reads yet, so the input must fit the pipe's buffer or this write would block for
    // ever.
    EXPECT_EQ(::write(fds[1], input.constData(), size_t(input.size())), input.size());
    ::close(fds[1]);
    const QString line = platform::StdinLine::readFrom(fds[0]);
    ::close(fds[0]);
    return line;
}

} // namespace

TEST(StdinLine, LineTable)
{
    // A carriage return goes only at the line's end: "pw\r\n" gives "pw", but "a\rb\n" keeps its
    // own. End of input also ends a line.
    const struct {
        QByteArray input;
        QString want;
    } rows[] = {
        {"pw\n", QStringLiteral("pw")},
        {"pw\r\n", QStringLiteral("pw")},
        {"pw", QStringLiteral("pw")},
        {"", QString()},
        {"\n", QString()},
        {"first\nsecond\n", QStringLiteral("first")},
        {"a\rb\n", QStringLiteral("a\rb")},
        {"Passw\xC3\xB6rt \xEB\xB9\x84\xEB\xB0\x80\n", QStringLiteral("Passwört 비밀")},
        {"http://127.0.0.1:8080/cgi-bin/login_proc.cgi?id=admin&pw=a%20b\r\n",
         QStringLiteral("http://127.0.0.1:8080/cgi-bin/login_proc.cgi?id=admin&pw=a%20b")},
    };
    for (const auto &r : rows)
        EXPECT_EQ(lineFromPipe(r.input), r.want) << r.input.toStdString();
}

TEST(StdinLine, RestOfInputStaysUnread)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "one\ntwo\n", 8), 8);
    ::close(fds[1]);
    // The first read must stop right behind its newline: taking all 8 bytes would leave the second
    // nothing.
    EXPECT_EQ(platform::StdinLine::readFrom(fds[0]), QStringLiteral("one"));
    EXPECT_EQ(platform::StdinLine::readFrom(fds[0]), QStringLiteral("two"));
    ::close(fds[0]);
}

TEST(StdinLine, OverlongLineIsCut)
{
    // More than a pipe holds, so it goes through a file.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Each 'x' is one byte and one character, so the text's size can be compared with the byte
    // limit.
    file.write(QByteArray(platform::StdinLine::MaxBytes + 100, 'x') + '\n');
    file.flush();
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::StdinLine::readFrom(fd).size(), platform::StdinLine::MaxBytes);
    ::close(fd);
}

TEST(StdinLine, TerminalIsNotRead)
{
    // A pseudo-terminal nobody types into: reading it would wait for ever.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    // read() takes no descriptor, so the terminal has to stand at standard input; the saved copy
    // is put back before the check.
    const int savedStdin = ::dup(STDIN_FILENO);
    ASSERT_EQ(::dup2(slave, STDIN_FILENO), STDIN_FILENO);
    const QString line = platform::StdinLine::read();
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    ::close(slave);
    ::close(master);
    EXPECT_TRUE(line.isEmpty());
}
