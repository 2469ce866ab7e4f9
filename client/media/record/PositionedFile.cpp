/*
 * Reads and writes a file at offsets the caller passes in, straight through pwritev and pread on
 * the descriptor of a QFile, so the file's own position plays no part. Either create or
 * openExisting has to succeed first: while no file is open, writes and truncation return false,
 * and reads and size return -1. Both close the file held before, so one object can serve several
 * paths in turn.
 */
#include "client/media/record/PositionedFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <sys/uio.h>
#include <unistd.h>

namespace record {

PositionedFile::OpenResult PositionedFile::create(const QString &path, bool exclusive)
{
    close();
    m_path = path;
    // A name taken by a link, a FIFO or a device is never written through: to the caller it is taken.
    switch (platform::RegularFile::create(path, m_file, exclusive)) {
    case platform::RegularFile::Status::Ok:
        return OpenResult::Opened;
    case platform::RegularFile::Status::Taken:
    case platform::RegularFile::Status::NotRegular:
        return OpenResult::Exists;
    default:
        return OpenResult::Failed;
    }
}

bool PositionedFile::openExisting(const QString &path)
{
    close();
    m_path = path;
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly);
}

void PositionedFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_diskFull = false;
}

bool PositionedFile::writeAt(qint64 offset, std::initializer_list<QByteArrayView> parts)
{
    const int fd = m_file.handle();
    if (fd < 0)
        return false;
    // At most eight non-empty parts fit; a ninth fails the call before anything is written.
    iovec iov[8];
    int n = 0;
    for (QByteArrayView p : parts) {
        if (p.isEmpty())
            continue;
        if (n == 8)
            return false;
        iov[n++] = {const_cast<char *>(p.data()), size_t(p.size())};
    }
    iovec *v = iov;
    while (n > 0) {
        const ssize_t done = ::pwritev(fd, v, n, offset);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            m_diskFull = errno == ENOSPC || errno == EDQUOT;
            return false;
        }
        // With no progress neither the offset nor the parts would change, and the loop would never
        // end.
        if (done == 0)
            return false;
        // A short write goes on where it stopped: with parts of 16 and 100 bytes and 50 written,
        // the first part is dropped and the second resumes 34 bytes in, with 66 left.
        offset += done;
        size_t left = size_t(done);
        while (n > 0 && left >= v->iov_len) {
            left -= v->iov_len;
            ++v;
            --n;
        }
        if (n > 0) {
            v->iov_base = static_cast<char *>(v->iov_base) + left;
            v->iov_len -= left;
        }
    }
    return true;
}

qint64 PositionedFile::readAt(qint64 offset, char *out, qint64 size)
{
    const int fd = m_file.handle();
    if (fd < 0)
        return -1;
    qint64 total = 0;
    while (total < size) {
        const ssize_t got = ::pread(fd, out + total, size_t(size - total), offset + total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: the bytes read so far are returned as a short count, not as an error.
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

bool PositionedFile::truncate(qint64 size)
{
    return m_file.isOpen() && m_file.resize(size);
}

qint64 PositionedFile::size() const
{
    return m_file.isOpen() ? m_file.size() : -1;
}

} // namespace record
