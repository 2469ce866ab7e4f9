#include "platform/StdinLine.h"

#include <QByteArray>

#include <cerrno>
#include <unistd.h>

namespace platform {

QString StdinLine::read()
{
    if (::isatty(STDIN_FILENO))
        return {};
    return readFrom(STDIN_FILENO);
}

QString StdinLine::readFrom(int fd)
{
    QByteArray line;
    // One byte at a time: whatever follows the line stays unread for whoever reads the input next.
    while (line.size() < MaxBytes) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        line.append(c);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace platform
