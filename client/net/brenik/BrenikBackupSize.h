#pragma once

#include "client/net/TimeStruct.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>

// How many bytes a range holds per channel: every storage unit is asked for each channel at the end of the
// range and at its start, and the difference of the two answers is the channel's size there. When the last
// unit has answered, row 0 holds the totals over all units.
class BrenikBackupSize
{
public:
    static constexpr int kUnits = 8;
    static constexpr int kChannels = 17;
    using Row = std::array<unsigned long long, kChannels>;

    QList<QByteArray> requests(const TIMESTRUCT& from, const TIMESTRUCT& to, int units, int channels, bool audio);
    // A size answer (COMMAND_RES_INFO_FILE, sub-code 18): true when it completed the query.
    bool onReply(QByteArrayView frame);
    const Row& totals() const { return m_table[0]; }
    unsigned long long* totalsPointer() { return m_table[0].data(); }
    unsigned long long at(int unit, int channel) const { return m_table[std::size_t(unit)][std::size_t(channel)]; }

private:
    std::array<Row, kUnits> m_table {};
    int m_units = 0;
    int m_channels = 0;
    bool m_audio = false;
    int m_unit = 0;
};
