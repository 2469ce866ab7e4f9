#pragma once

#include "platform/DiskSpace.h"

// A disk of chosen free and total size, whatever the real file system holds.
class FakeDiskSpace : public platform::DiskSpace
{
public:
    qint64 free = qint64(1) << 40;
    qint64 total = qint64(1) << 41;
    qint64 freeBytes(const QString &) const override { return free; }
    qint64 totalBytes(const QString &) const override { return total; }
};
