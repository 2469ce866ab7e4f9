#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO for tests of code that must never wait on one. Code that opens it for reading waits until a writer
// comes; so that such a fault fails its test instead of hanging it, a watchdog opens the FIFO for writing once
// `patience` has passed (again and again, until the FIFO goes), which lets every waiting open return, and notes
// that it had to. Code that leaves the FIFO alone never meets the watchdog, however long it takes.
class WatchedFifo
{
public:
    WatchedFifo(const QString &path, std::chrono::milliseconds patience)
        : m_path(QFile::encodeName(path)), m_made(::mkfifo(m_path.constData(), 0600) == 0)
    {
        if (m_made)
            m_watchdog = std::thread([this, patience] { watch(patience); });
    }
    ~WatchedFifo()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
        ::unlink(m_path.constData());
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return m_made; }
    // Someone had the FIFO open for reading (or was waiting to) once the patience was over.
    bool waitedOn() const { return m_waitedOn.load(); }
    // The FIFO is still there, as a FIFO.
    bool inPlace() const
    {
        struct stat st {};
        return ::lstat(m_path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stop; }))
            return;
        while (!m_stop) {
            // Without a reader this open fails at once (ENXIO); with one, blocked or not, it succeeds.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_waitedOn = true;
                ::close(fd);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
        }
    }

    QByteArray m_path;
    bool m_made;
    std::atomic<bool> m_waitedOn {false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_watchdog;
};
