#pragma once

#include "corvo_hd/camera/AreaGrid.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace corvo {

// A camera snapshot under its zone grid, on which the user drags one rectangle of cells. The stretched
// snapshot and the grid lines are drawn once; a mouse step repaints only the translucent zone between them.
class CameraAreaView : public QWidget
{
    Q_OBJECT
public:
    CameraAreaView(QWidget *parent = nullptr);

    void setup(const QImage &snapshot, const AreaGrid &grid);
    const AreaGrid &grid() const { return m_grid; }

    // The zone in cells: left, top, right, bottom (right and bottom just after it); all 0 for none.
    int left = 0, top = 0, right = 0, bottom = 0;

    void press(QPoint pixel);
    void drag(QPoint pixel);
    void release();
    void paintArea(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AreaGrid m_grid;
    QPixmap m_snapshot, m_lines, m_overlay;
    QPoint m_anchor;
    bool m_dragging = false;
};

} // namespace corvo
