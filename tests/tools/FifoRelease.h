#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO a test puts where a program reads a file. A reader that opens it as a file waits for a writer
// for ever; once the grace is over this opens it for writing and closes it again, over and over until
// the object goes, so that such a reader gets an empty file and the test goes on to fail instead of
// hanging. released() tells whether a reader had to be let go that way.
class FifoRelease
{
public:
    explicit FifoRelease(const QString &path, std::chrono::milliseconds grace = std::chrono::seconds(20))
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_thread = std::thread([this, grace] { run(grace); });
    }
    ~FifoRelease()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    FifoRelease(const FifoRelease &) = delete;
    FifoRelease &operator=(const FifoRelease &) = delete;

    bool made() const { return m_made; }
    bool released() const { return m_released; }

private:
    void run(std::chrono::milliseconds grace)
    {
        const auto until = std::chrono::steady_clock::now() + grace;
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!m_stop) {
            // Only while the FIFO is still at the name (the program may have put a file of its own there).
            // Without a reader waiting the open fails with ENXIO and nobody is let go.
            struct stat info {};
            if (::lstat(m_path.constData(), &info) == 0 && S_ISFIFO(info.st_mode)) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                if (fd >= 0) {
                    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode))
                        m_released = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_released {false};
    std::thread m_thread;
};
