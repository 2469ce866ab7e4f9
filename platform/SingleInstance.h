#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// One running instance per key and user: a lock file in the runtime folder. The lock records the holder's
// process id, so the lock of a crashed instance is taken over instead of blocking every later start.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &key);
    ~SingleInstance();

    // True when this process now holds the lock (it keeps it until destruction).
    bool acquire();

    // "<runtime folder>/<key>.lock"; TESSAR_RUNTIME_DIR replaces the runtime folder.
    static QString lockPath(const QString &key);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
