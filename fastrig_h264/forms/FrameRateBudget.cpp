/*
 * Turns stored rate indexes into list items, rates and totals for one budget, and checks a choice
 * against the limit H264Model gives for the model, video type and resolution. The indexes are
 * reached through the read and write callbacks, so no copy of them is kept here. Choose writes
 * first and then reads back through the same pair, so its total already includes the new choice.
 */
#include "fastrig_h264/forms/FrameRateBudget.h"

#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/forms/H264Lists.h"

FrameRateBudget::FrameRateBudget(int channels, int modelCode, int videoType, Read read, Write write)
    : m_channels(channels), m_modelCode(modelCode), m_videoType(videoType),
      m_rates(H264Lists::FrameRateList(videoType)), m_read(std::move(read)), m_write(std::move(write))
{
}

QStringList FrameRateBudget::Items(int entry, int resolution) const
{
    const int last = entry == m_channels ? H264Model::GetDefaultFrameRate(m_modelCode, m_videoType, resolution)
                                         : int(m_rates.size()) - 1;
    QStringList items;
    for (int i = 0; i <= last && i < m_rates.size(); ++i)
        items.append(QString::number(m_rates[i]));
    return items;
}

int FrameRateBudget::Budget(int resolution) const
{
    return H264Model::GetMaxFrameRate(m_modelCode, m_videoType, resolution);
}

int FrameRateBudget::RateOf(int index) const { return index >= 0 && index < m_rates.size() ? m_rates[index] : 0; }

int FrameRateBudget::Total(int resolution) const
{
    int total = 0;
    for (int c = 0; c < m_channels; ++c)
        total += RateOf(m_read(c, resolution));
    return total;
}

FrameRateBudget::Check FrameRateBudget::Choose(int entry, int resolution, int index)
{
    Check r;
    const int budget = Budget(resolution);
    if (index >= 0)
        m_write(entry, resolution, index);
    // The ALL entry counts as that rate on each channel: 16 channels at rate 10 make 160, shown as
    // the budget when that is lower, and ok stays true.
    if (entry == m_channels) {
        const int total = m_channels * RateOf(m_read(entry, resolution));
        r.shownTotal = total > budget ? budget : total;
        return r;
    }
    r.shownTotal = Total(resolution);
    r.ok = r.shownTotal <= budget;
    return r;
}
