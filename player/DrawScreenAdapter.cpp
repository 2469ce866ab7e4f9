#include "player/DrawScreenAdapter.h"

#include "client/screen/QDrawScreen.h"

#include <QMetaObject>

DrawScreenAdapter::DrawScreenAdapter(QDrawScreen *screen) : m_screen(screen)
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
    QMetaObject::invokeMethod(m_screen, [s = m_screen] { s->ClearAllTileImages(); }, Qt::QueuedConnection);
}

void DrawScreenAdapter::ClearAllTileTexts()
{
    QMetaObject::invokeMethod(m_screen, [s = m_screen] { s->ClearAllTileTexts(true, true, true, true, true, true); },
                              Qt::QueuedConnection);
}
