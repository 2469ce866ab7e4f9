/*
 * Shows a snapshot under a cell grid and turns mouse movement into a rectangle of cells. setup()
 * has to come first, because it stores the grid that converts pixels to cells and prepares the
 * pixmaps that painting reuses. After that press() anchors the zone, drag() stretches it and
 * release() ends it, and the public edges always hold the current result.
 */
#include "corvo_hd/camera/CameraAreaView.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvo {

CameraAreaView::CameraAreaView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("control4572"));
    // Qt skips erasing the background, so painting must cover the whole widget; the snapshot does,
    // as it is scaled to the widget's fixed size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_overlay = QPixmap(QStringLiteral(":/corvo_hd/bmp/4097.png"));
}

void CameraAreaView::setup(const QImage &snapshot, const AreaGrid &grid)
{
    m_grid = grid;
    setFixedSize(grid.picture);
    m_snapshot = QPixmap::fromImage(snapshot.scaled(grid.picture, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_lines = QPixmap(grid.picture);
    m_lines.fill(Qt::transparent);
    QPainter p(&m_lines);
    p.setPen(QPen(QColor(0x7d, 0x7d, 0x7d), 1, Qt::SolidLine, Qt::FlatCap));
    const QSize cell = grid.cell();
    // Only inner borders are drawn: 4 columns give lines at 1, 2 and 3 cell widths.
    for (int i = 1; i < grid.columns; ++i)
        p.drawLine(i * cell.width(), 0, i * cell.width(), grid.picture.height() - 1);
    for (int j = 1; j < grid.rows; ++j)
        p.drawLine(0, j * cell.height(), grid.picture.width() - 1, j * cell.height());
}

void CameraAreaView::paintArea(QPainter &p) const
{
    p.drawPixmap(0, 0, m_snapshot);
    if (right > left && bottom > top) {
        const QSize cell = m_grid.cell();
        const QRect zone(left * cell.width(), top * cell.height(), (right - left) * cell.width(),
                         (bottom - top) * cell.height());
        p.setOpacity(100.0 / 255.0);
        p.drawPixmap(zone.topLeft(), m_overlay, QRect(QPoint(0, 0), zone.size()));
        // Full opacity must return before the grid lines are drawn, or they would fade like the
        // zone.
        p.setOpacity(1.0);
    }
    p.drawPixmap(0, 0, m_lines);
}

void CameraAreaView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintArea(p);
}

void CameraAreaView::press(QPoint pixel)
{
    m_anchor = m_grid.cellAt(pixel);
    left = m_anchor.x();
    right = left + 1;
    top = m_anchor.y();
    bottom = top + 1;
    m_dragging = true;
    update();
}

void CameraAreaView::drag(QPoint pixel)
{
    // Ignores movement that did not begin with a left press, such as a drag with another button.
    if (!m_dragging)
        return;
    const QPoint c = m_grid.cellAt(pixel);
    // The anchor cell stays inside whichever way the mouse goes: anchor column 5 dragged to column
    // 2 gives left 2 and right 6.
    left = qMin(c.x(), m_anchor.x());
    right = qMax(c.x(), m_anchor.x()) + 1;
    top = qMin(c.y(), m_anchor.y());
    bottom = qMax(c.y(), m_anchor.y()) + 1;
    update();
}

void CameraAreaView::release()
{
    m_dragging = false;
    update();
}

void CameraAreaView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint());
}

void CameraAreaView::mouseMoveEvent(QMouseEvent *event) { drag(event->position().toPoint()); }

void CameraAreaView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

} // namespace corvo
