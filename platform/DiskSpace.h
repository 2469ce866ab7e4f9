#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// Free and total space of the file system that holds a folder. The recording writers ask it before
// opening files and while they write; tests derive from it to simulate full or tiny disks.
class DiskSpace
{
public:
    virtual ~DiskSpace() = default;

    // Bytes the current user may still write below path; 0 when the path's file system cannot be queried.
    virtual qint64 freeBytes(const QString &path) const;
    // Size of the file system that holds path; 0 when it cannot be queried (no medium, bad path).
    virtual qint64 totalBytes(const QString &path) const;

    // The process-wide instance that asks the operating system.
    static const DiskSpace &system();
};

} // namespace platform
