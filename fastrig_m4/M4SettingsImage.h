#pragma once

#include "fastrig_common/BlockWalk.h"

#include <QByteArray>
#include <QVector>

class M4Settings;

// Where the M4 records stand in the 8192-byte settings image: camera 0x0000, record 0x0400, event 0x1000,
// playback 0x1400, display 0x1480, network 0x1500, system 0x1600, with the variant's sizes.
namespace M4SettingsImage {

constexpr int kSize = 8192;

QVector<BlockWalk::Section> Sections(int channels);
// 111, 168 or 281.
quint16 BlockCount(int channels);
// Packs the current variant's records and the shared ones into the image; other bytes are left as they are.
void Pack(const M4Settings &settings, QByteArray &image);
// Takes the sections of the image into the current variant's records and the shared ones.
void Unpack(const QByteArray &image, M4Settings &settings);

} // namespace M4SettingsImage
