/*
 * Works out how many bytes a time range holds by asking for a running size at both ends and
 * subtracting. requests clears the table and lists the questions; onReply then has to see the
 * answers in that same order, because the unit is tracked by counting in m_unit and only the
 * channel is read from the answer. Once the last channel of the last unit has its second answer,
 * the rows are summed into row 0.
 */
#include "client/net/brenik/BrenikBackupSize.h"

#include "client/net/WireReader.h"
#include "client/net/brenik/BrenikBackupRequests.h"
#include "client/net/brenik/BrenikFrame.h"

#include <algorithm>

namespace {
constexpr int kValueAt = 28;
}

QList<QByteArray> BrenikBackupSize::requests(const TIMESTRUCT& from, const TIMESTRUCT& to, int units, int channels,
                                             bool audio)
{
    m_table = {};
    m_unit = 0;
    m_units = std::clamp(units, 0, kUnits);
    // One column stays free, because with audio the sound is asked for as channel number
    // m_channels, which may be 16 at most.
    m_channels = std::clamp(channels, 0, kChannels - 1);
    m_audio = audio;
    QList<QByteArray> out;
    const int last = m_audio ? m_channels : m_channels - 1;
    for (int unit = 0; unit < m_units; ++unit)
        for (int c = 0; c <= last; ++c) {
            // Each end on its own day: a range over midnight ends on the day after it starts.
            out.append(BrenikBackupRequests::size(unit, c, to, to.btHour, to.btMinute, 59));
            out.append(BrenikBackupRequests::size(unit, c, from, from.btHour, from.btMinute, 0));
        }
    return out;
}

bool BrenikBackupSize::onReply(QByteArrayView f)
{
    const int channel = BrenikFrame::u8(f, 17);
    const int last = m_audio ? m_channels : m_channels - 1;
    // Neither the declared length nor the received size alone is enough: the smaller one must
    // leave 16 bytes from byte 28 on.
    const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
    if (m_unit >= m_units || channel > last || total - kValueAt < 16)
        return false;
    const WireReader r(f.data(), Endian::Little);
    const quint64 value = quint64(r.u32(kValueAt)) | quint64(r.u32(kValueAt + 4)) << 32;
    unsigned long long& stored = m_table[std::size_t(m_unit)][std::size_t(channel)];
    if (stored == 0) {
        // The first answer (end of the range); a 0 is kept as 1 so that the next answer is still taken second.
        stored = value ? value : 1;
        return false;
    }
    // Second answer, for the start of the range: 5000 at the end and 3000 at the start leave 2000.
    // The comparison uses the low 32 bits and takes the larger minus the smaller, so the result
    // cannot go below zero; a start answer of 0 stores 0.
    stored = value == 0 ? 0 : (quint32(value) > quint32(stored) ? quint32(value) - quint32(stored)
                                                                : quint32(stored) - quint32(value));
    if (channel != last)
        return false;
    if (m_unit < m_units - 1) {
        ++m_unit;
        return false;
    }
    for (int unit = 1; unit < m_units; ++unit)
        for (int c = 0; c < m_channels; ++c)
            m_table[0][std::size_t(c)] += m_table[std::size_t(unit)][std::size_t(c)];
    m_unit = 0;
    return true;
}
