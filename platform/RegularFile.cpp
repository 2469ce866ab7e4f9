#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFile::Status RegularFile::open(const QString &path, QFile &file, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return Status::Missing;
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer, and a
    // terminal does not wait for its carrier; fstat then tells what was opened before a byte is read.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == Links::Refused)
        flags |= O_NOFOLLOW;
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Status::Missing;
        // O_NOFOLLOW fails on a link at the name with ELOOP.
        return errno == ELOOP ? Status::NotRegular : Status::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return Status::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Status::NotRegular;
    }
    // A regular file never blocks; the flag goes so that nothing reading it later sees a short read as EAGAIN.
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0)
        ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Status::Failed;
    }
    return Status::Ok;
}

RegularFile::Status RegularFile::read(const QString &path, qint64 limit, QByteArray &bytes, Links links)
{
    bytes.clear();
    QFile file;
    const Status opened = open(path, file, links);
    if (opened != Status::Ok)
        return opened;
    if (file.size() > limit)
        return Status::TooLarge;
    // The size said at the start is no promise: a file that grows while it is read stops at the limit.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray read;
    while (read.size() <= limit) {
        const QByteArray piece = file.read(qMin(Piece, limit + 1 - read.size()));
        if (piece.isEmpty())
            break;
        read += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return Status::Failed;
    if (read.size() > limit)
        return Status::TooLarge;
    bytes = std::move(read);
    return Status::Ok;
}

QString RegularFile::describe(Status status)
{
    switch (status) {
    case Status::Ok:
        return QStringLiteral("read");
    case Status::Missing:
        return QStringLiteral("missing");
    case Status::NotRegular:
        return QStringLiteral("not a regular file");
    case Status::TooLarge:
        return QStringLiteral("too large");
    case Status::Failed:
        break;
    }
    return QStringLiteral("unreadable");
}

} // namespace platform
