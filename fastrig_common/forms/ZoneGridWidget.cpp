/*
 * Draws and edits a table of on/off cells laid over a picture. A left press records the start
 * cell, moves update the end cell for the outline, and the release hands both to toggleRectangle,
 * the only step of a drag that changes cells. Cell points carry the column in x and the row in y,
 * while m_cells is indexed row first. A start of (-1, -1) means that no drag is running.
 */
#include "fastrig_common/forms/ZoneGridWidget.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

ZoneGridWidget::ZoneGridWidget(int rows, int columns, QWidget *parent)
    : QWidget(parent), m_rows(rows), m_columns(columns), m_cells(rows, QVector<bool>(columns, false))
{
    setObjectName(QStringLiteral("KestrinCtrl"));
    // Keeps each cell at least 12 by 10 pixels: 22 columns and 18 rows need 264 by 180.
    setMinimumSize(columns * 12, rows * 10);
}

void ZoneGridWidget::setVideoSystem(int videoSystem)
{
    m_videoSystem = videoSystem;
    update();
}

void ZoneGridWidget::setPicture(const QString &path)
{
    // The tool's own capture in a folder beside the program, reached through links as the program's other files
    // are: only a regular file at the end is the picture, so a FIFO at the name cannot hold the dialog.
    QFile file;
    if (platform::RegularFile::open(path, file, platform::RegularFile::Links::Followed)
        == platform::RegularFile::Status::Ok) {
        QImage image;
        // The format is fixed to JPG. The image is loaded into a local first, so a failed decode
        // leaves the current picture in place.
        if (image.load(&file, "JPG"))
            m_picture = image;
    }
    update();
}

void ZoneGridWidget::setZone(const QVector<QVector<bool>> &cells)
{
    if (cells.size() != m_rows)
        return;
    // Each row is checked before anything is assigned, since painting and toggling index m_cells
    // by m_rows and m_columns without further checks.
    for (const auto &row : cells)
        if (row.size() != m_columns)
            return;
    m_cells = cells;
    update();
}

// Uses fractional sizes, so the cells fill the widget even when its width is no multiple of the
// column count.
QRectF ZoneGridWidget::cellRect(int row, int column) const
{
    const qreal w = qreal(width()) / m_columns;
    const qreal h = qreal(height()) / m_rows;
    return QRectF(column * w, row * h, w, h);
}

// Inverse of cellRect. At width 220 with 22 columns, x = 105 gives 105 * 22 / 220 = column 10.
// Positions outside the widget, which a drag can reach, are clamped to the edge cells, and qMax
// avoids a division by zero.
QPoint ZoneGridWidget::cellAt(const QPoint &pos) const
{
    const int column = qBound(0, int(pos.x() * m_columns / qMax(1, width())), m_columns - 1);
    const int row = qBound(0, int(pos.y() * m_rows / qMax(1, height())), m_rows - 1);
    return {column, row};
}

// A start outside the grid is ignored, while an end outside it is clipped.
void ZoneGridWidget::toggleRectangle(QPoint from, QPoint to)
{
    if (from.y() < 0 || from.y() >= m_rows || from.x() < 0 || from.x() >= m_columns)
        return;
    // Read before the loops, which overwrite the start cell too. From an off cell (3, 2) to (1,
    // 4), columns 1 to 3 of rows 2 to 4 all turn on, including cells that were on already.
    const bool state = !m_cells[from.y()][from.x()];
    for (int r = qMax(0, qMin(from.y(), to.y())); r <= qMin(m_rows - 1, qMax(from.y(), to.y())); ++r)
        for (int c = qMax(0, qMin(from.x(), to.x())); c <= qMin(m_columns - 1, qMax(from.x(), to.x())); ++c)
            m_cells[r][c] = state;
    update();
}

void ZoneGridWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor(48, 48, 48));
    else
        p.drawImage(rect(), m_picture);
    // Translucent, so the picture stays visible under the cells that are on.
    const QColor on(255, 64, 64, 110);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (m_cells[r][c])
                p.fillRect(cellRect(r, c), on);
    if (m_dragFrom.x() >= 0) {
        const QRectF a = cellRect(m_dragFrom.y(), m_dragFrom.x());
        const QRectF b = cellRect(m_dragTo.y(), m_dragTo.x());
        p.setPen(QPen(Qt::yellow, 2));
        p.drawRect(a.united(b));
    }
    p.setPen(QColor(200, 200, 200, 120));
    for (int r = 0; r <= m_rows; ++r)
        p.drawLine(QPointF(0, r * qreal(height()) / m_rows), QPointF(width(), r * qreal(height()) / m_rows));
    for (int c = 0; c <= m_columns; ++c)
        p.drawLine(QPointF(c * qreal(width()) / m_columns, 0), QPointF(c * qreal(width()) / m_columns, height()));
}

void ZoneGridWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragFrom = m_dragTo = cellAt(event->position().toPoint());
    update();
}

void ZoneGridWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Ignores moves while no left-button drag is running.
    if (m_dragFrom.x() < 0)
        return;
    m_dragTo = cellAt(event->position().toPoint());
    update();
}

void ZoneGridWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button during a left drag does not end the drag.
    if (event->button() != Qt::LeftButton || m_dragFrom.x() < 0)
        return;
    toggleRectangle(m_dragFrom, cellAt(event->position().toPoint()));
    // Cleared after toggling; otherwise paintEvent would go on drawing the outline and later moves
    // would stretch it.
    m_dragFrom = m_dragTo = QPoint(-1, -1);
    update();
}
