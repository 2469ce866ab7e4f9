#include "player/DrawScreenAdapter.h"

#include "client/screen/QDrawScreen.h"
#include "platform/ThreadMailbox.h"

DrawScreenAdapter::DrawScreenAdapter(QDrawScreen *screen) : m_screen(screen), m_screenCalls(new ThreadMailbox(screen))
{
    Publish();
}

void DrawScreenAdapter::Publish()
{
    std::array<QRect, 64> rects;
    for (int t = 0; t < 64; ++t)
        rects[size_t(t)] = m_screen->GetTileRect(t);
    m_zoom.store(m_screen->GetZoomMode());
    std::lock_guard lock(m_lock);
    m_rects = rects;
}

QRect DrawScreenAdapter::GetTileRect(int tile) const
{
    if (tile < 0 || tile >= 64)
        return {};
    std::lock_guard lock(m_lock);
    return m_rects[size_t(tile)];
}

int DrawScreenAdapter::GetLayout() const
{
    return m_screen->GetLayout();
}

void DrawScreenAdapter::SetTileImage(int layout, int tile, int width, int height, const uchar *rgb24, int srcWidth,
                                     int srcHeight, int sec, int msec, bool localTime)
{
    m_screen->SetTileImage(layout, tile, 0, width, height, 0, rgb24, srcWidth, srcHeight, sec, msec, localTime);
}

void DrawScreenAdapter::ClearAllTileImages()
{
    // Straight into the screen's picture store, under its lock: a clear posted to the GUI thread could come
    // after the pictures this thread hands over next and wipe them.
    m_screen->ClearAllTileImages();
}

void DrawScreenAdapter::ClearAllTileTexts()
{
    // The texts belong to the GUI thread. By the time it takes this, a tile may show a picture handed over
    // after the clear; that tile keeps the texts of its picture.
    m_screenCalls->post([s = m_screen] {
        ScreenModel &model = s->Model();
        for (int t = 0; t < TileFrameStore::kTiles; ++t) {
            if (!model.HasTileImage(t))
                model.ClearTileTexts(t);
        }
    });
}
