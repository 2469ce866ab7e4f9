#pragma once

#include <QList>
#include <QStringList>

#include <functional>

// One frame-rate budget of the recorder (record, event or dual codec): n channel entries and the ALL entry, each
// holding a rate index per resolution. The rate list offers all 11 rates for a channel and only those every channel
// can record at once for the ALL entry; a choice for a channel that takes the total over the budget is kept and
// reported.
class FrameRateBudget
{
public:
    // Reads and writes the rate index of an entry (0..n) at a resolution.
    using Read = std::function<int(int entry, int resolution)>;
    using Write = std::function<void(int entry, int resolution, int index)>;

    FrameRateBudget(int channels, int modelCode, int videoType, Read read, Write write);

    // The list's items for entry `entry` at `resolution`: rates of indexes 0..10, or 0..d on the ALL entry.
    QStringList Items(int entry, int resolution) const;
    int Budget(int resolution) const;
    // The stored rate index of an entry at a resolution.
    int Stored(int entry, int resolution) const { return m_read(entry, resolution); }
    // The rate of an index; 0 outside the list.
    int RateOf(int index) const;
    // Sum over the channels (the ALL entry never counts).
    int Total(int resolution) const;

    struct Check
    {
        bool ok = true;
        int shownTotal = 0; // the total label: on the ALL entry never above the budget
    };
    // Stores `index` for `entry` at `resolution` and checks the total. A negative index (nothing chosen) stores nothing.
    Check Choose(int entry, int resolution, int index);

    int channels() const { return m_channels; }

private:
    int m_channels;
    int m_modelCode;
    int m_videoType;
    QList<int> m_rates;
    Read m_read;
    Write m_write;
};
