#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The main window's rules that need no widget: what a confirmed play state shows, how a file's channel
// count chooses the layout, which channels a layout page shows, where a slider page step goes, and the
// name of a still image.
namespace TransportState {

inline constexpr int kNormalSpeed = 6;
// Speed-up stops at the fastest rate the thread plays (16x); slow-down at the slowest (1/16x).
inline constexpr int kFastestSpeed = 10;
inline constexpr int kSlowestSpeed = 2;

// The rate in force at a speed index: indices below 2 pace like 2, those above 10 like 10.
QString SpeedText(int speed);

struct Controls
{
    QString label;
    // Unset: the button keeps its state.
    std::optional<bool> forward;
    std::optional<bool> pause;
    std::optional<bool> backward;
};
Controls ForPlayState(int playState, int speed);

struct LayoutChoice
{
    int screenLayout = 3; // 1 2x2, 2 3x3, 3 4x4
    int code = 23;        // PC_LAYOUT_2X2 .. PC_LAYOUT_4X4
    bool enabled[4] = {true, true, true, true};
};
LayoutChoice ForChannelCount(int channels);

// Bit n: channel n is on the page of `layout` (0 1x1 .. 3 4x4) that starts at `firstTile`.
quint64 ChannelMask(int layout, int firstTile);

// Slider position after a page step up (action 3) or down (action 4); nullopt for other actions.
std::optional<int> PageStep(int value, int minimum, int maximum, int action);

// "[CH01]20170406_031631.jpg"
QString StillImageName(int tile, const QDateTime &time);

} // namespace TransportState
