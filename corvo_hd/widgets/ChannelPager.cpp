/*
 * Moves the first visible channel of a four-row list and clamps each move to 0..maximum.
 */
#include "corvo_hd/widgets/ChannelPager.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <algorithm>

namespace corvo {

void ChannelPager::reset(int channels)
{
    // Sixteen channels give 12 and three give 0, so a short list cannot scroll.
    m_maximum = std::max(0, std::clamp(channels, 0, ConfigModel::Channels) - Rows);
    m_position = 0;
}

int ChannelPager::bounded(int p) const { return std::clamp(p, 0, m_maximum); }

std::optional<int> ChannelPager::scroll(Action action, int track)
{
    switch (action) {
    case LineUp:
        m_position = bounded(m_position - 1);
        break;
    case LineDown:
        m_position = bounded(m_position + 1);
        break;
    case PageUp:
        // Pages snap to multiples of four before moving: from 6, up goes to 0 and down to 8.
        m_position = bounded(m_position / Rows * Rows - Rows);
        break;
    case PageDown:
        m_position = bounded(m_position / Rows * Rows + Rows);
        break;
    case ThumbTrack:
        m_position = bounded(track);
        break;
    case ThumbRelease:
        m_position = bounded(track);
        return std::nullopt;
    case Other:
        return std::nullopt;
    }
    return m_position;
}

} // namespace corvo
