#pragma once

#include <QImage>
#include <QString>
#include <array>

// The tile status icons and PTZ cursor pictures. Pictures found under the application folder are used;
// a missing file falls back to a small picture drawn here, so a bare install still shows its status.
class ScreenIcons {
public:
  enum Status { Motion, Ptz, Audio, AudioPlaying, DualStream, StatusCount };

  static QString ApplicationFolder();  // the program folder with forward slashes and a trailing slash
  // Reads the pictures from `folder` instead of the program folder; empty goes back to the program folder.
  // Tests lay out their own pictures in a temporary folder this way, never in the build tree.
  static void SetApplicationFolder(const QString &folder);
  static QString NormalizeFolder(QString dir);  // any folder written that way
  static std::array<QImage, StatusCount> LoadStatusIcons(const QString &folder, int size);
  // Cursor picture for PTZ codes 1-4; pressed pictures are the bold variants.
  static QImage PtzCursor(const QString &folder, int code, bool pressed);

private:
  static QImage DrawStatus(Status which, int size);
  static QImage DrawArrow(int code, bool pressed);
};
