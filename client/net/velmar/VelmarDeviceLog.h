#pragma once

#include "client/net/ExchangeRecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

class PrtcHeader;
class PrtcRequestBuilder;

// The device log of a Velmar recorder: the log-list requests for a range of days and the pages of entries the
// recorder answers with, each turned into LOG_DATA records with a readable text, newest first.
//
// One request covers at most 255 days (its day count is one byte); a longer range is asked for in parts, one
// after the other, and only the last part's last page is handed out as the end of the list.
class VelmarDeviceLog
{
public:
    static constexpr int kEntryBytes = 32;
    static constexpr int kKinds = 41;
    static constexpr int kMaxDaysPerRequest = 255;

    using UserName = std::function<QByteArray(int index)>;

    struct Page {
        std::vector<LOG_DATA> entries;
        bool end = false;       // the list is complete
        QByteArray next;        // the request for the next part of the range, if any
    };

    explicit VelmarDeviceLog(PrtcRequestBuilder& requests) : m_requests(requests) {}

    // The 64-bit kind mask for the log viewer's filter bits (1 system, 2 event, 4 setup, 8 network).
    static quint64 kindMask(int filterFlags);
    // The entry text of one kind; empty for a kind outside 1..41.
    static QByteArray entryText(int kind, int channel, quint32 value, const QByteArray& user);

    // Starts a new list: the first request, or nothing when the range is empty (to before from).
    QByteArray start(const TIMESTRUCT& from, const TIMESTRUCT& to, int filterFlags);
    // One reply page: its entries newest first (equal times in arrival order).
    Page onPage(const PrtcHeader& header, QByteArrayView payload, const UserName& userName);
    // Only the entries of a page, as the recorder sent them (count as the header says, cut to the payload).
    static std::vector<LOG_DATA> parseEntries(quint32 count, QByteArrayView payload, const UserName& userName);

private:
    QByteArray request();

    PrtcRequestBuilder& m_requests;
    quint32 m_nextDay = 0;      // second count of the first day not yet asked for
    quint32 m_daysLeft = 0;     // days of the range not yet asked for
    quint64 m_mask = 0;
};
