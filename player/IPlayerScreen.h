#pragma once

#include <QRect>

// What the playback thread needs of the video screen. Called from the playback thread: an
// implementation answers from values it publishes for that thread and copies pictures under its lock.
class IPlayerScreen
{
public:
    virtual ~IPlayerScreen() = default;
    // The tile's rectangle on the current page; empty when the tile is not on it.
    virtual QRect GetTileRect(int tile) const = 0;
    virtual int GetLayout() const = 0;
    virtual int GetZoomMode() const = 0;
    // Copies an RGB24 picture of width x height into the tile; dropped when `layout` is no longer current.
    virtual void SetTileImage(int layout, int tile, int width, int height, const uchar *rgb24, int srcWidth,
                              int srcHeight, int sec, int msec, bool localTime) = 0;
    // Takes effect before any picture handed over after it.
    virtual void ClearAllTileImages() = 0;
    // Leaves the texts of a tile that shows a picture handed over after the pictures were cleared.
    virtual void ClearAllTileTexts() = 0;
};
