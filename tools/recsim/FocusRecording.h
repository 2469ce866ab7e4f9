#pragma once

#include <QDateTime>
#include <QtGlobal>

// The recordings the simulated Focus recorder holds: every channel recorded without a gap from a
// start time up to the present, cut into files of a fixed length that start on whole multiples of
// that length. Times are milliseconds since 1970 of the recorder's clock taken as local time.
class FocusRecording
{
public:
    FocusRecording(qint64 startMs, int fileMinutes);

    qint64 start() const { return m_start; }
    // The end is the present, so the recording grows while the simulator runs.
    qint64 end() const;
    qint64 fileLengthMs() const { return m_fileMs; }

    bool recorded(qint64 ms) const { return ms >= m_start && ms < end(); }
    // Start of the file holding ms (the first file when ms lies before the recording).
    qint64 fileStartOf(qint64 ms) const;

    // Bit i set: day i + 1 of the month holds recordings.
    quint32 dayMask(int year, int month) const;
    // One byte per minute of the day: 0 nothing, 1 continuous, 2 continuous with motion.
    QByteArray minutes(const QDate& day) const;

    static qint64 msOf(const QDateTime& local) { return local.toMSecsSinceEpoch(); }
    static QDateTime localOf(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

private:
    qint64 m_start;
    qint64 m_fileMs;
};
