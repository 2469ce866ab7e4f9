#pragma once

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <utility>

namespace record {

// Sound frames held back until the pictures reach their time: kept in time order (frames of one time in the
// order they came), with the bytes they hold counted so that the holder can keep them within a bound.
template <typename Frame>
class HeldSound
{
public:
    explicit HeldSound(qint64 maxBytes) : m_maxBytes(maxBytes) {}

    void add(qint64 ms, qint64 bytes, Frame frame)
    {
        // Sound mostly comes in time order: the new frame goes last, found from the back.
        auto at = m_entries.end();
        while (at != m_entries.begin() && std::prev(at)->ms > ms)
            --at;
        m_entries.insert(at, Entry {ms, bytes, std::move(frame)});
        m_bytes += bytes;
    }

    bool empty() const { return m_entries.empty(); }
    // More held than the bound allows: the holder takes frames from the front until it is not.
    bool overBound() const { return m_bytes > m_maxBytes; }
    qint64 frontMs() const { return m_entries.front().ms; }
    Frame &front() { return m_entries.front().frame; }
    void popFront()
    {
        m_bytes -= m_entries.front().bytes;
        m_entries.pop_front();
    }
    void clear()
    {
        m_entries.clear();
        m_bytes = 0;
    }

private:
    struct Entry
    {
        qint64 ms;
        qint64 bytes;
        Frame frame;
    };
    std::deque<Entry> m_entries;
    qint64 m_bytes = 0;
    qint64 m_maxBytes;
};

} // namespace record
