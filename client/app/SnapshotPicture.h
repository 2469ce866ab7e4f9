#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace app {

// The picture a snapshot stores: the decoder's last frame at the size the recorder sent, with the camera
// title burned in at the top and the frame time at the bottom, yellow letters outlined in black.
namespace SnapshotPicture {

// Caption point size by picture width: 32 above 1919, 24 above 1023, 12 below 720, else 16.
int CaptionPointSize(int width);

// font: the caption font, or null for the painter's default. stretchHalfHeight: a 704-wide frame of at most
// 240 lines (one field) is stretched to twice its height.
QImage Compose(const QPixmap &picture, const QString &title, const QString &time, const QFont *font,
               bool stretchHalfHeight);

} // namespace SnapshotPicture
} // namespace app
