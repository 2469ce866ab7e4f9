#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

namespace corvo {

struct ConfigModel;

// The weekly record plan: 8 rows (SUN .. SAT, HOL) by 24 hours. Every cell is drawn from one of five
// pictures made once (REC 1, REC 2, REC 3, NONE and a neutral one for a value of no mode), in one paint.
class ScheduleGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Rows = 8, Hours = 24, CellW = 16, CellH = 21;

    ScheduleGrid(ConfigModel &model, QWidget *parent);

    // 0..2 REC 1..3, 3 NONE.
    int mode = 0;
    // Paints a cell with the current mode; NONE stores -1.
    void paintCell(int row, int hour);
    // The picture of a stored value: 0..2, -1 NONE, anything else the neutral picture.
    static const QPixmap &Picture(int value);

    void paintGrid(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ConfigModel &m_model;
};

} // namespace corvo
