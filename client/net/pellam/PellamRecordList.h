#pragma once

#include "client/net/ExchangeRecords.h"
#include "client/net/RecordTable.h"

#include <QByteArray>

// The record list a Pellam recorder sends in reply to MODE=7: an HTTP header, then 32-byte big-endian entries up
// to the end of the connection (the first one carries no recording). Each entry names a start and end time
// (UTC seconds), a channel mask and a record kind per channel.
class PellamRecordList
{
public:
    static constexpr int kEntrySize = 32;
    static constexpr int kHeaderWindow = 256;
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    // Takes the whole reply, header included. False (nothing kept) when no CR LF CR LF begins in the first 256
    // bytes: the days and table of an earlier list then stay as they were.
    bool Parse(const QByteArray &reply);
    bool IsEmpty() const { return m_body.isEmpty(); }
    // The recorded days in list order; only the date fields are set.
    const TIMESTRUCT_LIST &Days() const { return m_days; }
    // Marks the minute in which each entry of that day starts; false when no minute was marked.
    bool FillDay(const TIMESTRUCT &day, RECORD_TABLE *table) const;
    // The record kind a device code becomes in the table, 0 for codes that mark nothing.
    static std::uint8_t KindOf(std::uint8_t code);

private:
    struct Entry
    {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::uint32_t channels = 0;
        const char *kinds = nullptr;
    };
    int entryCount() const { return int(m_body.size() / kEntrySize); }
    // False at the entry that ends the list.
    bool entryAt(int index, Entry *entry) const;

    QByteArray m_body;
    TIMESTRUCT_LIST m_days;
};
