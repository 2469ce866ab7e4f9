#include "corvo_hd/camera/AreaGrid.h"
#include "corvo_hd/camera/CameraAreaView.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage Snapshot()
{
    QImage image(704, 480, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 140));
    QPainter(&image).drawEllipse(image.rect().adjusted(20, 20, -20, -20));
    return image;
}

// One mouse step over the 600 x 476 area: the zone follows the cursor and the picture is painted again.
void BM_AreaRepaintAfterMouseMove(benchmark::State &state)
{
    corvo::CameraAreaView view;
    view.setup(Snapshot(), corvo::AreaGrid::For(1, 2, 0));
    QImage target(view.grid().picture, QImage::Format_RGB32);
    view.press(QPoint(30, 30));
    int step = 0;
    for (auto _ : state) {
        view.drag(QPoint(100 + step % 400, 80 + step % 300));
        ++step;
        QPainter p(&target);
        view.paintArea(p);
    }
}
BENCHMARK(BM_AreaRepaintAfterMouseMove);

// The yardstick: one bare pixmap of the same size drawn into the same target.
void BM_BareDrawPixmap(benchmark::State &state)
{
    const QPixmap pixmap = QPixmap::fromImage(Snapshot().scaled(600, 476));
    QImage target(600, 476, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawPixmap(0, 0, pixmap);
    }
}
BENCHMARK(BM_BareDrawPixmap);

} // namespace
