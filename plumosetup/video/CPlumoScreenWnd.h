#pragma once

#include "plumosetup/ZoneGrid.h"

#include <QTimer>
#include <QWidget>

class CVideoDispMgr;

// The live video of the zone editor: the tiles of the current layout with their pictures and
// frames, the zone grid on top, and drags that flip zone cells. The mouse is grabbed during a drag
// and the dragged-to point is kept right of and below the press.
class CPlumoScreenWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRepaintMs = 30;
    // "no picture" in the setup text tables: shown on a tile that has had no picture yet.
    static constexpr int kNoPictureText = 411;

    CPlumoScreenWnd(CVideoDispMgr& manager, QWidget* owner);

    void SetLayout(int layout, int firstTile);
    int Layout() const { return m_layout; }
    int SelectedTile() const { return m_selected; }
    void SetZoneEditing(bool on) { m_zoneEditing = on; }
    bool ZoneEditing() const { return m_zoneEditing; }
    ZoneGrid& Zones() { return m_zones; }
    const ZoneGrid& Zones() const { return m_zones; }
    QRect TileRect(int tile) const;
    // The language of the tile notes (0 English, 1 Japanese, 2 Korean).
    void SetLanguage(int language);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int tileAt(QPoint point) const;
    QPoint clampDrag(QPoint point) const;
    void notify(int code, int value);
    void drawZones(class QPainter& p, const QRect& tile);

    CVideoDispMgr& m_manager;
    QWidget* m_owner;
    QTimer m_repaint;
    int m_layout = 3;
    int m_firstTile = 0;
    int m_selected = 0;
    bool m_zoneEditing = false;
    int m_language = 0;
    bool m_pressed = false;
    bool m_justToggled = false;
    QPoint m_press;
    QPoint m_current;
    ZoneGrid m_zones;
};
