#pragma once

#include <QString>

// The rules of the search window that need no widget: play buttons, status texts, layouts per channel
// count, the sound meter, the time marker and the decode slots of the picture buffer.
namespace SearchPlayRules {

constexpr int kPlayButtons = 7;
constexpr int kMaxChannels = 16;
constexpr int kNormalSpeed = 7;
constexpr int kPause = 1;
constexpr int kPlayForward = 6;

// What a play button sends and leaves: the code (0: nothing sent) and the enabled state of buttons 1 and 5.
struct PlayButton
{
    int code = 0;
    bool fastBackwardEnabled = false; // button 1
    bool fastForwardEnabled = false;  // button 5
};
PlayButton PlayButtonAction(int index);

// "PAUSE", "FORWARD" ... by play state, translated; the speed text by speed index (empty outside 0..14).
QString StateText(int playState);
QString SpeedText(int speedIndex);
// The state text, followed by the speed text for the moving states 4 to 7 only.
QString StatusText(int playState, int speedIndex);

// Layout of the screen and the time table's scroll bar for a recorder's channel count (clamped to 0..16).
struct ChannelLayout
{
    int layoutButtons = 2; // the first n of 1x1, 2x2, 3x3, 4x4 are enabled
    int tileCount = 4;
    int layout = 1;        // 1 2x2, 2 3x3, 3 4x4
    bool scrollEnabled = false;
    int scrollMaximum = 0;
};
ChannelLayout LayoutForChannels(int channelCount);
int ClampChannelCount(int channelCount);

// The flag of a channel request: only model type 6 shown with more than one tile.
bool ChannelRequestFlag(int modelType, int screenLayout);

// The meter value of a sound level 0..1: low levels are doubled so that quiet sound still shows.
int MeterValue(double level);

// Whether the time marker moves from minute `current` to the frame's minute `frame`: only in the play direction
// while playing or rewinding, either way otherwise.
bool MarkerMoves(int playState, int frameMinute, int currentMinute);

// The slot of the picture buffer a tile position decodes into: its offset, or -1 when refused (position
// outside the layout, slot smaller than one RGB24 picture of the target, or beyond the buffer).
int DecodeSlotOffset(int layout, int position, int targetWidth, int targetHeight, int bufferSize);

// The size a channel is decoded at: its tile's size, capped to the full picture size, which in 1x1 with a
// digital zoom is also the size used. A 1x1 tile of a large window would not fit its slot otherwise.
struct Size
{
    int width = 0;
    int height = 0;
};
Size DecodeTarget(int tileWidth, int tileHeight, int layout, int zoomFactor, int zoomWidth, int zoomHeight);

} // namespace SearchPlayRules
