#include "client/media/record/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

namespace {

// A descriptor that is closed unless handed on.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

int openNonBlocking(const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Regular files never wait: the flag only kept the open itself from waiting, and reads and writes go on as usual
// without it.
bool handOver(QFile &file, Descriptor &fd, QIODevice::OpenMode mode)
{
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
        return false;
    if (!file.open(fd.get(), mode, QFileDevice::AutoCloseHandle))
        return false;
    fd.release();
    return true;
}

} // namespace

RegularFile::Result RegularFile::openForReading(QFile &file, const QString &path, Links links)
{
    Descriptor fd(openNonBlocking(path, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0)));
    if (fd.get() < 0)
        return errno == ELOOP && links == Links::Refuse ? Result::Occupied : Result::Failed;
    if (!isRegular(fd.get()))
        return Result::Occupied;
    return handOver(file, fd, QIODevice::ReadOnly) ? Result::Opened : Result::Failed;
}

RegularFile::Result RegularFile::createForWriting(QFile &file, const QString &path, bool exclusive)
{
    // Emptied only once it is known to be a regular file: O_TRUNC would act before the check.
    Descriptor fd(openNonBlocking(path, O_RDWR | O_CREAT | O_NOFOLLOW | (exclusive ? O_EXCL : 0)));
    if (fd.get() < 0)
        return errno == EEXIST || errno == ELOOP ? Result::Occupied : Result::Failed;
    if (!isRegular(fd.get()))
        return Result::Occupied;
    if (!exclusive) {
        int done;
        do
            done = ::ftruncate(fd.get(), 0);
        while (done < 0 && errno == EINTR);
        if (done < 0)
            return Result::Failed;
    }
    return handOver(file, fd, QIODevice::ReadWrite | QIODevice::Unbuffered) ? Result::Opened : Result::Failed;
}

} // namespace record
