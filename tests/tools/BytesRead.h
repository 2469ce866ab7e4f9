#pragma once

#include <QByteArray>
#include <QFile>

// Bytes this process has read through read() and its kin so far (-1 when /proc cannot be read), for tests that
// bound how much of a file a reader touches.
inline qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}
