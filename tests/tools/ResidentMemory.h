#pragma once

#include "tests/tools/AddressSanitizer.h"

#include <QFile>
#include <QList>

#include <algorithm>

#include <unistd.h>

// The resident memory of this process, for tests that bound what a peer can make a client hold.
namespace ResidentMemory {

// Resident bytes now (0 when /proc cannot be read).
inline qint64 bytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A bound on growth for a test that floods a client. AddressSanitizer keeps freed blocks resident in its
// quarantine (256 MiB by default) and adds shadow memory, so there the bound takes that allowance on top; a client
// without a limit still passes it within a second of a local flood.
inline qint64 floodBound(qint64 plain)
{
    return TESSAR_TEST_ASAN ? plain + (320LL << 20) : plain;
}

// Follows the growth over a starting point; the largest growth seen is kept.
class Growth
{
public:
    Growth() : m_start(bytes()) {}
    qint64 sample()
    {
        m_most = std::max(m_most, bytes() - m_start);
        return m_most;
    }
    qint64 most() const { return m_most; }

private:
    qint64 m_start;
    qint64 m_most = 0;
};

} // namespace ResidentMemory
