#pragma once

#include <QByteArray>
#include <QList>

// The simulated PRTC recorder's own log: one entry of every kind 1-41 and a few more, an hour and a half
// apart up to a given second, and the pages of the log-list reply for a range of days and a kind mask.
class PrtcLog
{
public:
    struct Entry {
        quint32 second = 0;
        quint16 kind = 0;
        quint8 channel = 0;
        quint8 value[4] = {}; // frame bytes 12..15
        quint32 user = 0;
    };
    struct Page {
        quint32 count = 0;
        bool last = false;
        QByteArray payload;
    };

    PrtcLog(quint32 newestSecond, const quint8 firmware[4]);

    const QList<Entry>& entries() const { return m_entries; }
    // The pages answering one request: entries of days [first, first + days) whose kind bit is set in the mask.
    QList<Page> pages(quint32 firstSecond, int days, quint64 kindMask, int perPage) const;

private:
    QList<Entry> m_entries;
};
