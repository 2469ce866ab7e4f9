/*
 * Fills a page with its picture, scaling it only when the pixmap cache has no copy for that id and
 * size.
 */
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

namespace corvo {

void PageBackground::Paint(QPainter &painter, const QWidget *page, int bitmapId)
{
    const QSize size = page->size();
    const QString key = QStringLiteral("corvo-page-%1-%2x%3").arg(bitmapId).arg(size.width()).arg(size.height());
    QPixmap stretched;
    if (!QPixmapCache::find(key, &stretched)) {
        const QPixmap picture(QStringLiteral(":/corvo_hd/bmp/%1.png").arg(bitmapId));
        if (picture.isNull()) {
            stretched = QPixmap(size);
            // The plain fill is cached under the same key too, so a picture that fails to load is
            // not tried again at each paint.
            stretched.fill(QColor(16, 40, 90));
        } else {
            stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPixmapCache::insert(key, stretched);
    }
    painter.drawPixmap(0, 0, stretched);
}

} // namespace corvo
