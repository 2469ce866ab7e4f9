#pragma once

#include <optional>

namespace corvo {

// The vertical scroll bar of a channel list showing four channels: its position is the first channel shown,
// within 0 .. channels - 4 (0 .. 0 for four channels or fewer).
class ChannelPager
{
public:
    enum Action { LineUp, LineDown, PageUp, PageDown, ThumbTrack, ThumbRelease, Other };
    static constexpr int Rows = 4;

    // A new channel count (bounded to 0..16) and position 0.
    void reset(int channels);
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

    // Moves the bar; returns the first channel to show the rows from, or nothing when the rows stay
    // (a released thumb only sets the bar).
    std::optional<int> scroll(Action action, int track = 0);

private:
    int bounded(int p) const;

    int m_maximum = 12;
    int m_position = 0;
};

} // namespace corvo
