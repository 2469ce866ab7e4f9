/*
 * Paints the same picture at three sizes and collects them in one icon, so that small and large
 * uses each have a pixmap of their own.
 */
#include "websetup/WebSetupIcon.h"

#include <QPainter>
#include <QPixmap>

namespace websetup {

QIcon WebSetupIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a 16-unit grid: at size 32 a unit is 2 pixels, so the 14-unit
        // screen is 28 wide.
        const qreal u = size / 16.0;
        p.setPen(QPen(QColor(0x44, 0x55, 0x66), u));
        p.setBrush(QColor(0x2f, 0x6f, 0xb3));
        p.drawRoundedRect(QRectF(1 * u, 2 * u, 14 * u, 10 * u), 1.5 * u, 1.5 * u);
        // Without this the bars and the stand would get the screen's outline.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3 * u, 4 * u, 10 * u, 1.5 * u));
        p.drawRect(QRectF(3 * u, 6.5 * u, 6 * u, 1 * u));
        p.drawRect(QRectF(3 * u, 8.5 * u, 8 * u, 1 * u));
        p.setBrush(QColor(0x44, 0x55, 0x66));
        p.drawRect(QRectF(6 * u, 12 * u, 4 * u, 2 * u));
        p.drawRect(QRectF(4 * u, 14 * u, 8 * u, 1 * u));
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace websetup
