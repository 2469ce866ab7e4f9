#pragma once

#include <csignal>

#include <sys/resource.h>

// Files of this process cannot grow beyond limit bytes while it lives, as on a disk that is full: a write past
// the limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        m_previous = r.rlim_cur;
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit()
    {
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = m_previous;
        setrlimit(RLIMIT_FSIZE, &r);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlim_t m_previous = RLIM_INFINITY;
    void (*m_previousHandler)(int) = nullptr;
};
