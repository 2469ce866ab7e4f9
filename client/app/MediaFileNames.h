#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// File names made from what a recorder reports (device and camera titles) for snapshots and live AVI files.
// A recorder is outside input: its names are decoded as UTF-8 and made harmless before they meet a path.
namespace MediaFileNames {

// One name part: path separators, characters reserved in file names and control characters become "_",
// leading dots and blanks go (no hidden files, no ".."), trailing dots and blanks too; an empty result is "_".
QString SafePart(const QString &text);
QString SafePart(const QByteArray &utf8);

// "[device]camera_time.type" of a snapshot; the time is the frame time as "yyyyMMdd_hhmmss".
QString SnapshotName(const QString &device, const QString &camera, const QString &frameTime, const QString &type);

// "device_NN_yyyyMMdd_hhmmss" of a live recording of camera number `camera` (0-based), blanks made "_";
// the writer adds its part number and ".avi".
QString AviBaseName(const QString &device, int camera, const QString &frameTime);

// folder + "/" + name with "\" turned into "/"; empty when the name would leave the folder.
QString PathInFolder(const QString &folder, const QString &name);

} // namespace MediaFileNames
} // namespace app
