/*
 * Paints a square grid of picture tiles and turns mouse input into a tile selection, messages to
 * the owner and flipped zone cells. A timer asks for a repaint every 30 ms, and painting reads the
 * manager's slots under their locks, so a newly decoded picture shows at the next tick. During
 * zone editing a left press starts a drag, moves shift its end, and the release flips the cells
 * between the two points. Those handlers share m_press, m_current and m_pressed, which drawZones
 * reads to outline the drag.
 */
#include "plumosetup/video/CPlumoScreenWnd.h"

#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"
#include "plumosetup/video/CVideoDispMgr.h"

#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

CPlumoScreenWnd::CPlumoScreenWnd(CVideoDispMgr& manager, QWidget* owner)
    : QWidget(owner), m_manager(manager), m_owner(owner)
{
    setObjectName(QStringLiteral("CPlumoScreenWnd"));
    // Qt does not clear the background under this attribute, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    hide();
    m_repaint.setInterval(kRepaintMs);
    connect(&m_repaint, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_repaint.start();
}

void CPlumoScreenWnd::SetLayout(int layout, int firstTile)
{
    // A layout is the number of tiles on a side less one: 0 shows 1 tile, 3 shows 16 and 7 shows
    // 64.
    m_layout = std::clamp(layout, 0, 7);
    m_firstTile = std::max(firstTile, 0);
    // The earlier selection may lie outside the new range of tiles, so it moves to the first one.
    m_selected = m_firstTile;
    notify(SetupMsg::SCREEN_LAYOUT, m_layout);
    update();
}

void CPlumoScreenWnd::SetLanguage(int language)
{
    m_language = language;
    update();
}

QRect CPlumoScreenWnd::TileRect(int tile) const
{
    return TileLayout::tile(m_layout, tile, size());
}

int CPlumoScreenWnd::tileAt(QPoint point) const
{
    const int n = (m_layout + 1) * (m_layout + 1);
    for (int t = m_firstTile; t < m_firstTile + n; ++t)
        if (TileRect(t).contains(point))
            return t;
    return -1;
}

void CPlumoScreenWnd::notify(int code, int value)
{
    postSetupMessage(m_owner, SetupMsg::WM_SCREEN_NOTIFY, code, this, value);
}

QPoint CPlumoScreenWnd::clampDrag(QPoint point) const
{
    // The upper bound never falls below the press, since std::clamp needs ordered bounds. With a
    // width of 100, a press at x 40 allows 40 to 99; a press at 120, left from a wider window,
    // allows just 120.
    return QPoint(std::clamp(point.x(), m_press.x(), std::max(width() - 1, m_press.x())),
                  std::clamp(point.y(), m_press.y(), std::max(height() - 1, m_press.y())));
}

void CPlumoScreenWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int n = (m_layout + 1) * (m_layout + 1);
    for (int t = m_firstTile; t < m_firstTile + n; ++t) {
        const QRect tile = TileRect(t);
        bool shown = false;
        // Slot returns null from kSlots on, so in layout 7 the tiles 16 to 63 get the note without
        // a lookup.
        if (t < CVideoDispMgr::kSlots) {
            PictureSlot* slot = m_manager.Slot(t);
            // Held while drawing, because the picture path decodes into this same image from its
            // own thread.
            std::lock_guard lock(slot->lock);
            if (!slot->picture.isNull())
                p.drawImage(tile.topLeft(), slot->picture, QRect(QPoint(0, 0), tile.size()));
            shown = slot->hasPicture;
        }
        if (!shown) {
            // A channel without signal sends nothing at all: say so rather than show a black tile.
            p.setPen(QColor(0xC0, 0xC0, 0xC0));
            p.setFont(SetupStyle::font(m_language, 17, false));
            p.drawText(tile, Qt::AlignCenter | Qt::TextSingleLine, GetSetupText(kNoPictureText, m_language));
        }
        p.setPen(t == m_selected ? QColor(0, 255, 0) : QColor(255, 255, 255));
        // A one-pixel drawRect reaches one pixel beyond the rectangle's width and height; the
        // adjustment keeps the frame inside its tile.
        p.drawRect(tile.adjusted(0, 0, -1, -1));
        if (m_zoneEditing)
            drawZones(p, tile);
    }
}

// The grid spans the whole window, so the tile passed in plays no part.
void CPlumoScreenWnd::drawZones(QPainter& p, const QRect&)
{
    const QSize s = size();
    const auto span = ZoneGrid::span(m_press, m_current, s);
    // Keeps the two-pixel frames off the grey lines. A cell at x 0 with width 20 has lines at 0
    // and 20; its inset covers 1 to 2 and 18 to 19.
    const auto inset = [](QRect r) { return r.adjusted(2, 2, -1, -1); };
    if (m_justToggled && span) {
        p.setPen(QPen(Qt::black, 2));
        for (int r = span->top(); r <= span->bottom(); ++r)
            for (int c = span->left(); c <= span->right(); ++c)
                p.drawRect(inset(ZoneGrid::cellRect(r, c, s)));
    }
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (int r = 0; r < ZoneGrid::kRows; ++r)
        for (int c = 0; c < ZoneGrid::kColumns; ++c)
            p.drawRect(ZoneGrid::cellRect(r, c, s));
    p.setPen(QPen(SetupStyle::color(0xFFD200), 2));
    for (int r = 0; r < ZoneGrid::kRows; ++r)
        for (int c = 0; c < ZoneGrid::kColumns; ++c)
            if (m_zones.cell(r, c))
                p.drawRect(inset(ZoneGrid::cellRect(r, c, s)));
    if (m_pressed && span) {
        p.setPen(QPen(SetupStyle::color(0x00FFFF), 2));
        const QRect whole = ZoneGrid::cellRect(span->top(), span->left(), s)
                                .united(ZoneGrid::cellRect(span->bottom(), span->right(), s));
        p.drawRect(inset(whole));
    }
    // The black frames last for one call; the timer's next paint leaves them out.
    m_justToggled = false;
}

void CPlumoScreenWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int tile = tileAt(point);
    if (event->button() == Qt::RightButton) {
        if (tile >= 0)
            m_selected = tile;
        // A right press outside the tiles still reports the tile selected before.
        notify(SetupMsg::SCREEN_RIGHT_PRESS, m_selected);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (tile >= 0) {
        m_selected = tile;
        notify(SetupMsg::SCREEN_LEFT_PRESS, tile);
    }
    if (m_zoneEditing && !m_pressed) {
        // With the grab, moves and the release arrive here even when the pointer leaves the
        // window.
        grabMouse();
        m_press = m_current = point;
        m_pressed = true;
    }
}

void CPlumoScreenWnd::mouseMoveEvent(QMouseEvent* event)
{
    // No update is asked for here; the repaint timer shows the new end of the drag.
    if (m_pressed)
        m_current = clampDrag(event->position().toPoint());
}

void CPlumoScreenWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    releaseMouse();
    m_current = clampDrag(event->position().toPoint());
    // The end point must be clamped before this, so that a release outside the window flips cells
    // up to its edge.
    m_zones.flip(m_press, m_current, size());
    m_justToggled = true;
    m_pressed = false;
    update();
}

// The right press already asked for the zone menu; the context menu event the window system sends after it stops
// here, or the program's About menu would open behind the zone menu.
void CPlumoScreenWnd::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

// QWidget's own handler would treat this as another press. Here the second click starts no drag,
// and the release after it finds m_pressed false.
void CPlumoScreenWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int tile = tileAt(event->position().toPoint());
    if (tile >= 0)
        m_selected = tile;
    notify(SetupMsg::SCREEN_DOUBLE_CLICK, m_selected);
}

void CPlumoScreenWnd::keyPressEvent(QKeyEvent* event)
{
    // Accepted here, Escape does not travel on to the parents, where a QDialog would close on it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPlumoScreenWnd::resizeEvent(QResizeEvent*)
{
    m_justToggled = true;
}
