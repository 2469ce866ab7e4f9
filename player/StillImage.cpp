/*
 * Draws a picture with two outlined captions onto a new canvas and stores it as a JPEG. Save
 * builds the file name from tile and time, uses it as the top caption as well, and has Compose
 * finish the canvas before the file is opened.
 */
#include "player/StillImage.h"

#include "player/TransportState.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

namespace {

void outlinedText(QPainter &p, int x, int y, const QString &text)
{
    // Four black copies, each one pixel off, form the outline; the yellow text must come last to
    // lie on top.
    p.setPen(Qt::black);
    p.drawText(x + 1, y, text);
    p.drawText(x - 1, y, text);
    p.drawText(x, y + 1, text);
    p.drawText(x, y - 1, text);
    p.setPen(Qt::yellow);
    p.drawText(x, y, text);
}

} // namespace

QImage StillImage::Compose(const QImage &picture, const QString &topCaption, const QString &bottomCaption)
{
    int w = picture.width();
    int h = picture.height();
    // A 704 x 240 picture gets a 704 x 480 canvas, and drawImage stretches it to fill that; other
    // sizes are drawn unscaled.
    if (h <= 240 && w == 704)
        h *= 2;
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.drawImage(QRect(0, 0, w, h), picture);
    const QFont font = QGuiApplication::font();
    p.setFont(font);
    const QFontMetrics fm(font);
    // A caption wider than the picture gets a negative x and is cut off at both ends.
    outlinedText(p, (w - fm.horizontalAdvance(topCaption)) / 2, fm.height(), topCaption);
    outlinedText(p, (w - fm.horizontalAdvance(bottomCaption)) / 2, h - fm.height(), bottomCaption);
    return canvas;
}

QString StillImage::Save(const QImage &picture, const QString &folder, int tile, const QDateTime &time)
{
    const QString name = TransportState::StillImageName(tile, time);
    const QString caption = QStringLiteral("Time( %1 )").arg(time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    const QImage canvas = Compose(picture, name, caption);
    // Written whole or not at all: a failed save leaves no half file behind.
    QSaveFile file(QDir(QDir::fromNativeSeparators(folder)).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !canvas.save(&file, "JPG") || !file.commit())
        return {};
    return name;
}
