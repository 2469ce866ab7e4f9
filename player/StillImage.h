#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// A tile's picture saved as a JPEG with its file name written at the top and its time at the bottom.
// Pictures of 704 x 240 or less in height (one field of an interlaced camera) are stretched to twice
// their height.
namespace StillImage {

QImage Compose(const QImage &picture, const QString &topCaption, const QString &bottomCaption);
// Saves into `folder`; returns the file name used, or an empty string when the file could not be written.
QString Save(const QImage &picture, const QString &folder, int tile, const QDateTime &time);

} // namespace StillImage
