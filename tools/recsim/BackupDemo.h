#pragma once

#include "tools/recsim/CameraBank.h"

#include <QString>

// Writes a recorder's generated cameras and tones as one backup of block files, through the client's
// block writer, for the player's demo and its tests.
namespace BackupDemo {

// `seconds` of every camera and its tone, ending now; returns the block files written (empty on error).
QStringList write(const QString &folder, int seconds, const CameraBank::Options &cameras, QString *error);

} // namespace BackupDemo
