/*
 * Supplies the tile status icons and PTZ cursor pictures, from files where they exist and
 * otherwise drawn with QPainter. The folder comes from one process-wide setting guarded by a
 * mutex; callers fetch it with ApplicationFolder and pass it to the loading functions, which keep
 * no state and read the files anew on each call. Folder strings are expected to end in a slash,
 * because file paths are simply appended to them.
 */
#include "client/screen/ScreenIcons.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

struct FolderChoice {
  std::mutex lock;
  QString folder;  // empty: the program folder
};

// A local static is built on first use, and the language makes that safe between threads, so the
// setting works even when called during static initialisation.
FolderChoice &ChosenFolder() {
  static FolderChoice choice;
  return choice;
}

}  // namespace

// With no folder chosen, the QCoreApplication object must already exist, since applicationDirPath
// depends on it.
QString ScreenIcons::ApplicationFolder() {
  FolderChoice &choice = ChosenFolder();
  const std::lock_guard<std::mutex> hold(choice.lock);
  return NormalizeFolder(choice.folder.isEmpty() ? QCoreApplication::applicationDirPath() : choice.folder);
}

// Stores the folder as given; ApplicationFolder normalises it when read. Objects that already
// copied the old folder keep it.
void ScreenIcons::SetApplicationFolder(const QString &folder) {
  FolderChoice &choice = ChosenFolder();
  const std::lock_guard<std::mutex> hold(choice.lock);
  choice.folder = folder;
}

// "C:\Prog" becomes "C:/Prog/", and a folder already in that form comes back unchanged. An empty
// string becomes "/".
QString ScreenIcons::NormalizeFolder(QString dir) {
  dir.replace('\\', '/');
  if (!dir.endsWith('/')) {
    dir += '/';
  }
  return dir;
}

std::array<QImage, ScreenIcons::StatusCount> ScreenIcons::LoadStatusIcons(const QString &folder, int size) {
  // The order has to follow the Status enum, which is used as the index.
  static const char *const kFiles[StatusCount] = {"mot_detect.png", "ptz_link.png", "aud_link.png",
                                                   "aud_link_play.png", "dualstream_rec.png"};
  std::array<QImage, StatusCount> icons;
  for (int i = 0; i < StatusCount; ++i) {
    QImage file(folder + "rc/images/ScreenWindow/Live/" + kFiles[i]);
    // size applies to drawn icons only; a picture from a file keeps its own dimensions, so the
    // returned icons can differ in size.
    icons[i] = file.isNull() ? DrawStatus(Status(i), size)
                             : file.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return icons;
}

QImage ScreenIcons::PtzCursor(const QString &folder, int code, bool pressed) {
  static const char *const kDir[4] = {"L", "R", "U", "D"};
  // Codes 1 to 4 are left, right, up and down, as in SCREEN_PTZ_CODE. Other codes, such as 32 for
  // stop, give a null image that the caller has to handle.
  if (code < 1 || code > 4) {
    return {};
  }
  // Code 3 pressed gives "PTZ_Cursor_P_U.png", and not pressed "PTZ_Cursor_U.png".
  const QString name = QString("%1rc/images/Control/PTZ/PTZ_Cursor_%2%3.png")
                           .arg(folder, pressed ? "P_" : "", kDir[code - 1]);
  QImage file(name);
  return file.isNull() ? DrawArrow(code, pressed) : file;
}

QImage ScreenIcons::DrawStatus(Status which, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The shapes scale with this box, which keeps 2 pixels free all round: a size of 20 gives 16 by
  // 16 at (2, 2).
  const QRectF r(2, 2, size - 4, size - 4);
  switch (which) {
    case Motion:  // a running figure is too fine at 20 pixels: a red disc with an "M"
      p.setBrush(QColor(220, 40, 40));
      p.setPen(Qt::NoPen);
      p.drawEllipse(r);
      p.setPen(Qt::white);
      p.setFont(QFont(p.font().family(), -1, QFont::Bold));
      p.drawText(r, Qt::AlignCenter, "M");
      break;
    case Ptz: {
      p.setPen(QPen(QColor(90, 200, 255), 2));
      const QPointF c = r.center();
      // With a 16 pixel box this is 7, so the cross runs from 3 to 17 around the centre at 10 and
      // the circle has a radius of 3.5.
      const double a = r.width() / 2 - 1;
      p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
      p.drawEllipse(c, a / 2, a / 2);
      break;
    }
    case Audio:
    case AudioPlaying: {
      const QColor colour = which == Audio ? QColor(200, 200, 200) : QColor(60, 220, 60);
      QPainterPath speaker;
      speaker.moveTo(r.left(), r.top() + r.height() * 0.35);
      speaker.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35);
      speaker.lineTo(r.left() + r.width() * 0.6, r.top());
      speaker.lineTo(r.left() + r.width() * 0.6, r.bottom());
      speaker.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.65);
      speaker.lineTo(r.left(), r.top() + r.height() * 0.65);
      speaker.closeSubpath();
      p.fillPath(speaker, colour);
      if (which == AudioPlaying) {
        p.setPen(QPen(colour, 1.5));
        // Qt counts arc angles in sixteenths of a degree from three o'clock: start -60 and span
        // 120 give a sound wave opening to the right of the speaker.
        p.drawArc(QRectF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.2, r.width() * 0.5,
                         r.height() * 0.6), -60 * 16, 120 * 16);
      }
      break;
    }
    case DualStream:
      p.setBrush(QColor(240, 160, 0));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(r, 3, 3);
      p.setPen(Qt::black);
      p.setFont(QFont(p.font().family(), -1, QFont::Bold));
      p.drawText(r, Qt::AlignCenter, "D");
      break;
    // Not a status but the number of them; it is listed so that the switch names every enum value,
    // and it leaves the picture transparent.
    case StatusCount:
      break;
  }
  return img;
}

QImage ScreenIcons::DrawArrow(int code, bool pressed) {
  const int size = 32;
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Moves the origin to the centre so that the rotation turns the arrow in place.
  p.translate(size / 2.0, size / 2.0);
  // The path below points right. Positive angles turn clockwise because y grows downwards, so code
  // 4 (down) needs 90 and code 3 (up) 270. The code must be 1 to 4, which PtzCursor has checked.
  static const int kAngle[4] = {180, 0, 270, 90};
  p.rotate(kAngle[code - 1]);
  QPainterPath arrow;
  arrow.moveTo(14, 0);
  arrow.lineTo(2, -10);
  arrow.lineTo(2, -4);
  arrow.lineTo(-12, -4);
  arrow.lineTo(-12, 4);
  arrow.lineTo(2, 4);
  arrow.lineTo(2, 10);
  arrow.closeSubpath();
  p.fillPath(arrow, pressed ? QColor(255, 200, 0) : QColor(255, 255, 255));
  p.setPen(QPen(Qt::black, 1.2));
  p.drawPath(arrow);
  return img;
}
