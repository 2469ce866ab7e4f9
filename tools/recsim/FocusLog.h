#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The simulated Focus recorder's own log: a fixed set of entries of the four kinds (system,
// event, setup, network) with their parameters, spread over the hours before the start, and the
// paging of the log-list reply by entry position.
class FocusLog
{
public:
    struct Entry {
        quint64 position = 0; // 1 for the oldest entry
        quint32 kind = 0;
        quint32 code = 0;
        qint32 p[6] = {};     // p1 .. p6
        QByteArray user;
        QByteArray detail;
        QDateTime time;       // the recorder's local time
    };

    explicit FocusLog(const QDateTime& newest);

    const QList<Entry>& entries() const { return m_entries; }

    // The log-list payload that follows `after` (0: from the first entry) for the kinds in
    // `kinds` (1-4) between from and to (yyyymmddHHMMSSmmm), at most pageEntries entries; the
    // last page carries a negative flag.
    QByteArray page(quint64 after, const QList<quint32>& kinds, quint64 from, quint64 to, int pageEntries) const;

    static QByteArray entryBytes(const Entry& entry);

private:
    QList<Entry> m_entries;
};
