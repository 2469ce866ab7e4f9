#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NONBLOCK: opening a FIFO returns at once instead of waiting for its other end, and a terminal does not
// wait for its carrier; fstat then tells what was opened before a byte is read or written.
int openNonBlocking(const QByteArray &name, int flags)
{
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Checks that fd is a regular file and gives it to `file`, which then owns it; closes it otherwise.
RegularFile::Status handOver(int fd, QFile &file, QIODevice::OpenMode mode, bool truncate)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return RegularFile::Status::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return RegularFile::Status::NotRegular;
    }
    // Emptied only now that it is known to be a regular file: O_TRUNC would act before the check. A file that
    // holds nothing (the usual case: just made) is left alone, since ext4 treats any truncation to zero as a
    // replace-by-truncate and then writes the delayed data out at close(), which a new file never needs.
    if (truncate && info.st_size > 0) {
        int done = -1;
        do {
            done = ::ftruncate(fd, 0);
        } while (done < 0 && errno == EINTR);
        if (done < 0) {
            ::close(fd);
            return RegularFile::Status::Failed;
        }
    }
    // A regular file never blocks; the flag goes so that nothing using it later sees a short read as EAGAIN.
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0)
        ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFile::Status::Failed;
    }
    return RegularFile::Status::Ok;
}

} // namespace

RegularFile::Status RegularFile::open(const QString &path, QFile &file, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return Status::Missing;
    const int fd = openNonBlocking(name, O_RDONLY | (links == Links::Refused ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Status::Missing;
        // O_NOFOLLOW fails on a link at the name with ELOOP.
        return errno == ELOOP ? Status::NotRegular : Status::Failed;
    }
    return handOver(fd, file, QIODevice::ReadOnly, false);
}

RegularFile::Status RegularFile::create(const QString &path, QFile &file, bool exclusive)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return Status::Failed;
    const int fd = openNonBlocking(name, O_RDWR | O_CREAT | O_NOFOLLOW | (exclusive ? O_EXCL : 0));
    if (fd < 0) {
        if (errno == EEXIST)
            return Status::Taken;
        return errno == ELOOP ? Status::NotRegular : Status::Failed;
    }
    return handOver(fd, file, QIODevice::ReadWrite | QIODevice::Unbuffered, !exclusive);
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
    case Status::Taken:
        return QStringLiteral("taken");
    case Status::TooLarge:
        return QStringLiteral("too large");
    case Status::Failed:
        break;
    }
    return QStringLiteral("unreadable");
}

QString RegularFile::reason(Status status)
{
    if (status == Status::Missing || status == Status::Failed)
        return qt_error_string(errno);
    return describe(status);
}

} // namespace platform
