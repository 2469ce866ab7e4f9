#pragma once

#include <QImage>
#include <QPoint>
#include <QVector>
#include <QWidget>

// A motion-zone grid drawn over the channel's picture (or a plain background): every cell on or off. A drag with
// the left button sets every cell of the dragged rectangle to the opposite of the cell it began on.
class ZoneGridWidget : public QWidget
{
    Q_OBJECT
public:
    ZoneGridWidget(int rows, int columns, QWidget *parent = nullptr);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // 0 NTSC, 1 PAL: the picture's aspect only; every row stays in the zone.
    void setVideoSystem(int videoSystem);
    // The channel's picture; a missing or unreadable file leaves the plain grid.
    void setPicture(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }
    // Row-major cells; a table of another shape is ignored.
    void setZone(const QVector<QVector<bool>> &cells);
    QVector<QVector<bool>> zone() const { return m_cells; }
    // The drag of the mouse, for tests and keyboard-free use: toggles the rectangle from `from` to `to`.
    void toggleRectangle(QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint cellAt(const QPoint &pos) const;
    QRectF cellRect(int row, int column) const;

    int m_rows;
    int m_columns;
    int m_videoSystem = 0;
    QImage m_picture;
    QVector<QVector<bool>> m_cells;
    QPoint m_dragFrom {-1, -1};
    QPoint m_dragTo {-1, -1};
};
