/*
 * Draws the weekly plan directly from the model's custom table and lets a mouse press set one
 * cell. A press is turned into row and hour, paintCell stores the current mode there and asks for
 * a repaint of that cell, and the paint event draws the stored values with the shared pictures.
 */
#include "corvo_hd/record/ScheduleGrid.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvo {

ScheduleGrid::ScheduleGrid(ConfigModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("scheduleGrid"));
    setFixedSize(Hours * CellW, Rows * CellH);
    // Qt need not clear the background, as the pictures cover the whole 384 by 168 pixel widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap &ScheduleGrid::Picture(int value)
{
    // Built at the first call and then shared by all grids; being pixmaps, they need a running
    // QGuiApplication by then.
    static const std::array<QPixmap, 5> pictures = [] {
        const QColor faces[5] = {QColor(0x2e, 0xb8, 0x4b), QColor(0xe8, 0xb0, 0x20), QColor(0x3a, 0x8c, 0xe8),
                                 QColor(0x50, 0x58, 0x60), QColor(0x90, 0x90, 0x90)};
        std::array<QPixmap, 5> made;
        for (int i = 0; i < 5; ++i) {
            QPixmap p(CellW, CellH);
            p.fill(QColor(0x04, 0x1c, 0x32));
            QPainter painter(&p);
            painter.fillRect(QRect(1, 1, CellW - 2, CellH - 2), faces[i]);
            if (i == 4) // neither a profile nor NONE: marked so it is not mistaken for one
                painter.drawLine(2, CellH - 3, CellW - 3, 2);
            made[size_t(i)] = p;
        }
        return made;
    }();
    if (value >= 0 && value <= 2)
        return pictures[size_t(value)];
    return pictures[value == -1 ? 3 : 4];
}

void ScheduleGrid::paintGrid(QPainter &p) const
{
    for (int r = 0; r < Rows; ++r)
        for (int h = 0; h < Hours; ++h)
            p.drawPixmap(h * CellW, r * CellH, Picture(m_model.record.custom[size_t(r)][size_t(h)]));
}

void ScheduleGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintGrid(p);
}

void ScheduleGrid::paintCell(int row, int hour)
{
    // Positions outside the table are ignored, which also protects the array access below.
    if (row < 0 || row >= Rows || hour < 0 || hour >= Hours)
        return;
    // Modes 0 to 2 are stored as they are; mode 3, like any other number, becomes -1.
    m_model.record.custom[size_t(row)][size_t(hour)] = mode >= 0 && mode <= 2 ? mode : -1;
    update(QRect(hour * CellW, row * CellH, CellW, CellH));
}

void ScheduleGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Whole-number division finds the cell: a press at x = 100, y = 50 gives hour 100 / 16 = 6 and
    // row 50 / 21 = 2, TUE.
    paintCell(at.y() / CellH, at.x() / CellW);
}

} // namespace corvo
