#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/record/ScheduleGrid.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The whole 8 x 24 plan painted again, cells of every mode and one of no mode.
void BM_ScheduleFullRepaint(benchmark::State &state)
{
    corvo::ConfigModel model;
    for (int r = 0; r < 8; ++r)
        for (int h = 0; h < 24; ++h)
            model.record.custom[size_t(r)][size_t(h)] = (r + h) % 5 - 1;
    corvo::ScheduleGrid grid(model, nullptr);
    QImage target(grid.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        grid.paintGrid(p);
    }
}
BENCHMARK(BM_ScheduleFullRepaint);

// The yardstick: 192 bare pixmaps of a cell's size drawn into the same target.
void BM_Schedule192BareCells(benchmark::State &state)
{
    QPixmap cell(corvo::ScheduleGrid::CellW, corvo::ScheduleGrid::CellH);
    cell.fill(Qt::darkGreen);
    QImage target(24 * cell.width(), 8 * cell.height(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        for (int r = 0; r < 8; ++r)
            for (int h = 0; h < 24; ++h)
                p.drawPixmap(h * cell.width(), r * cell.height(), cell);
    }
}
BENCHMARK(BM_Schedule192BareCells);

} // namespace
