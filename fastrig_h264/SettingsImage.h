#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVector>

#include "fastrig_common/BlockWalk.h"

#include <array>

class H264Settings;

// The 8192-byte image of the recorder's settings, one byte per device address, with the seven sections at fixed
// addresses; and the walk that cuts it into numbered blocks of at most 16 bytes for a write.
class SettingsImage
{
public:
    enum : int { Size = 8192, Sections = 7 };
    static const std::array<quint16, Sections> &Addresses();

    // Section sizes for a channel count, in section order (camera, record, event, playback, display, network, system).
    static std::array<int, Sections> SectionSizes(int channels);
    static int ImageSize(int channels);
    // The number of blocks of the whole image: 191, 258 or 393 for 4, 8 or 16 channels.
    static quint16 GetBlockCount(int channels);

    SettingsImage();

    QByteArray &bytes() { return m_bytes; }
    const QByteArray &bytes() const { return m_bytes; }
    void Clear();

    // Clears the image, packs the seven sections at their addresses and restarts the block walk.
    void BuildSettingsImage(const H264Settings &settings);

    // The text of the next block for data frame `blockNumber`: address, length, data and checksum as hexadecimal;
    // empty after the last block. The last block of the system section sets LastBlockSent.
    QByteArray MakeBlockText(quint16 blockNumber);
    bool LastBlockSent() const { return m_walk.LastBlockSent(); }
    void ClearLastBlockSent() { m_walk.ClearLastBlockSent(); }

    // Unpacks the image into the settings in layout `version` (3 current; 0..2 older file layouts).
    void ParseSettingsImage(H264Settings &settings, int version) const;

    // A stored block text ("15", number, address, length, data, checksum; no "X"/"Y") is whole and its checksum
    // matches.
    static bool CheckBlockSums(QByteArrayView text) { return BlockWalk::Check(text); }
    // Copies a checked block's bytes into the image at its address; bytes past the image are dropped.
    void CopyBlock(QByteArrayView text) { BlockWalk::Copy(text, m_bytes); }

private:
    QByteArray m_bytes;
    BlockWalk m_walk;
};
