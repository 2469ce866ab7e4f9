/*
 * Turns play buttons, channel counts, sound levels and tile positions into what the search window
 * sends, shows or decodes. The functions keep no state and need no order of calls. Play state
 * codes link them: those PlayButtonAction hands out are the ones StateText, StatusText and
 * MarkerMoves tell apart, with 4 and 5 running backward and 6 and 7 forward.
 */
#include "client/search/SearchPlayRules.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace SearchPlayRules {

PlayButton PlayButtonAction(int index)
{
    // Fast play stays available only in its own direction; steps and pause leave neither.
    static constexpr std::array<PlayButton, kPlayButtons> table {{
        {3, false, false},
        {4, true, false},
        {5, true, false},
        {1, false, false},
        {6, false, true},
        {7, false, true},
        {8, false, false},
    }};
    if (index < 0 || index >= kPlayButtons)
        return {};
    return table[std::size_t(index)];
}

// Codes not listed, the pause code 1 among them, read as "PAUSE".
QString StateText(int playState)
{
    switch (playState) {
    case 3: return QCoreApplication::translate("WidgetTabSearch", "PREVIOUS");
    case 4:
    case 5: return QCoreApplication::translate("WidgetTabSearch", "REWIND");
    case 6:
    case 7: return QCoreApplication::translate("WidgetTabSearch", "FORWARD");
    case 8: return QCoreApplication::translate("WidgetTabSearch", "NEXT");
    default: return QCoreApplication::translate("WidgetTabSearch", "PAUSE");
    }
}

QString SpeedText(int speedIndex)
{
    // Each step halves the speed around index 7: index 5 is X 4, index 9 is X 1/4. The leading
    // space parts the text from the state before it.
    static const std::array<const char *, 15> texts {
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 128"),   QT_TRANSLATE_NOOP("WidgetTabSearch", " X 64"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 32"),    QT_TRANSLATE_NOOP("WidgetTabSearch", " X 16"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 8"),     QT_TRANSLATE_NOOP("WidgetTabSearch", " X 4"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 2"),     QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/2"),   QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/4"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/8"),   QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/16"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/32"),  QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/64"),
        QT_TRANSLATE_NOOP("WidgetTabSearch", " X 1/128"),
    };
    if (speedIndex < 0 || speedIndex >= int(texts.size()))
        return {};
    return QCoreApplication::translate("WidgetTabSearch", texts[std::size_t(speedIndex)]);
}

QString StatusText(int playState, int speedIndex)
{
    QString text = StateText(playState);
    if (playState >= 4 && playState <= 7)
        text += SpeedText(speedIndex);
    return text;
}

int ClampChannelCount(int channelCount)
{
    return std::clamp(channelCount, 0, kMaxChannels);
}

// The scroll maximum is the number of channels beyond four: 9 channels give 5, 16 give 12. No
// channels at all still get the 2x2 layout.
ChannelLayout LayoutForChannels(int channelCount)
{
    const int count = ClampChannelCount(channelCount);
    if (count <= 4)
        return {2, 4, 1, false, 0};
    if (count <= 9)
        return {3, 9, 2, true, count - 4};
    return {4, 16, 3, true, count - 4};
}

bool ChannelRequestFlag(int modelType, int screenLayout)
{
    return modelType == 6 && screenLayout > 0;
}

// The clamp keeps the result within 0..100; a level of 0.1 gives 20, one of 0.5 gives 50.
int MeterValue(double level)
{
    level = std::clamp(level, 0.0, 1.0);
    return level < 0.2 ? int(level * 200) : int(level * 100);
}

// Rewinding at minute 600, a frame of minute 601 leaves the marker where it is and one of 599
// moves it.
bool MarkerMoves(int playState, int frameMinute, int currentMinute)
{
    if (frameMinute == currentMinute)
        return false;
    if (playState == 4 || playState == 5)
        return frameMinute <= currentMinute;
    if (playState == 6 || playState == 7)
        return frameMinute >= currentMinute;
    return true;
}

// With layout 1 and a buffer of 1440000 bytes a slot has 360000, just enough for 400x300 at 3
// bytes a pixel, and position 2 starts at 720000. An unknown layout counts as one slot at position
// 0.
int DecodeSlotOffset(int layout, int position, int targetWidth, int targetHeight, int bufferSize)
{
    int slotCount = 1;
    switch (layout) {
    case 0: slotCount = 1; break;
    case 1: slotCount = 4; break;
    case 2: slotCount = 9; break;
    case 3: slotCount = 16; break;
    default: slotCount = 1; position = 0; break;
    }
    if (position < 0 || position >= slotCount || targetWidth < 1 || targetHeight < 1 || bufferSize < 1)
        return -1;
    const qint64 slotSize = bufferSize / slotCount;
    const qint64 needed = qint64(targetWidth) * targetHeight * 3;
    const qint64 offset = slotSize * position;
    if (slotSize < needed || offset + needed > bufferSize)
        return -1;
    return int(offset);
}

// Width and height are capped separately: a 1000x400 tile with a full size of 704x576 decodes at
// 704x400.
Size DecodeTarget(int tileWidth, int tileHeight, int layout, int zoomFactor, int zoomWidth, int zoomHeight)
{
    if (layout == 0 && zoomFactor > 1)
        return {zoomWidth, zoomHeight};
    return {std::min(tileWidth, zoomWidth), std::min(tileHeight, zoomHeight)};
}

} // namespace SearchPlayRules
