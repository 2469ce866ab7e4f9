#pragma once

#include <QString>

// Names of the still images the search window saves. Device and camera names come from recorders, so
// they are made safe to use as one file name inside the image folder.
namespace SaveImageName {

// A name part without path separators, reserved or control characters (each becomes "_").
QString CleanPart(const QString &part);
// "[device]camera_time.type", cleaned, without leading dots; the type keeps letters and digits only.
QString FileName(const QString &device, const QString &camera, const QString &time, const QString &type);
// The image folder with "\" turned into "/" and a "/" at its end.
QString Folder(const QString &folder);
// The file's path inside the folder; empty when the name would leave it.
QString FilePath(const QString &folder, const QString &fileName);

} // namespace SaveImageName
