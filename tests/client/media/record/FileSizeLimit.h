#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers the file size limit of the process while it lives: writes past it fail (EFBIG) instead of the
// process being killed, so tests can make a writer meet a full disk at a chosen offset.
struct FileSizeLimit
{
    rlimit old{};
    void (*oldHandler)(int) = nullptr;

    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
};
