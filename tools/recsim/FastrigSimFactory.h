#pragma once

#include <QByteArray>

// The factory settings of the installers' simulated recorders, as a fresh recorder holds them: blank fields, camera
// titles "CAMERA 01".., the recorder's name, its user table, port 80 and a private address, English menus. Numbers
// are big-endian, texts fixed-width and NUL-padded, as the recorders keep them.
namespace FastrigSimFactory {

// Fills `image` (8192 bytes) for the H264 family's recorders with `channels` cameras.
void FillH264(QByteArray &image, int channels);
// Fills `image` for the M4 family's recorders.
void FillM4(QByteArray &image, int channels);

} // namespace FastrigSimFactory
