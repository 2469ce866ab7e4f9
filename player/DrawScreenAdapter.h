#pragma once

#include "player/IPlayerScreen.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <atomic>
#include <mutex>

class QDrawScreen;
class ThreadMailbox;

// The player's screen as the playback thread reaches it. Tile rectangles and the zoom belong to the GUI
// thread; the main window publishes them here after every layout change and resize, and the thread reads
// the copies. Pictures and the clearing of pictures go straight to the screen, which takes both under its
// own lock and so in the order the thread gave them; clearing the texts is posted to the GUI thread through a
// mailbox of the screen's.
class DrawScreenAdapter : public IPlayerScreen
{
public:
    explicit DrawScreenAdapter(QDrawScreen *screen);

    // GUI thread.
    void Publish();

    QRect GetTileRect(int tile) const override;
    int GetLayout() const override;
    int GetZoomMode() const override { return m_zoom.load(); }
    void SetTileImage(int layout, int tile, int width, int height, const uchar *rgb24, int srcWidth, int srcHeight,
                      int sec, int msec, bool localTime) override;
    void ClearAllTileImages() override;
    void ClearAllTileTexts() override;

private:
    QDrawScreen *m_screen; // outlives the playback thread: the window stops the thread first
    ThreadMailbox *m_screenCalls; // a child of the screen
    mutable std::mutex m_lock;
    std::array<QRect, 64> m_rects{};
    std::atomic<int> m_zoom{0};
};
