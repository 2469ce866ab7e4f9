#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <cstdint>

// Privacy mask of a camera as the recorder reports it: edges in percent of the tile.
struct ScreenTileMask {
  uint8_t enable = 0;
  uint8_t left = 0;
  uint8_t top = 0;
  uint8_t right = 0;
  uint8_t bottom = 0;
  uint32_t color = 0;  // 0x00RRGGBB

  static constexpr int kSize = 9;
  // The 9-byte record: enable, left, top, right, bottom, then the colour as 32-bit little-endian.
  static ScreenTileMask FromBytes(const uchar *bytes);
};

// What the screen knows of one tile besides its picture; touched on the GUI thread only.
struct ScreenTile {
  QString deviceName;
  QString cameraName;
  QString resolutionText;
  QString timeText;
  QString spareText1;
  QString spareText2;
  bool motion = false;
  bool dualStream = false;
  bool ptz = false;
  bool audio = false;
  bool audioPlaying = false;
  bool aviRecording = false;
  bool visible = false;
  bool spareFlags[3] = {false, false, false};
  bool timeSource = true;
  QColor color = Qt::white;
  ScreenTileMask mask;
  quint64 timeSerialSeen = 0;  // frame-time serial the texts were built from
};
