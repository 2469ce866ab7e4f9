/*
 * Connects the settings with the block image. For a write, BuildImage packs the settings and
 * NextBlockText then hands out one block after another. For a read, FinishRead tests the received
 * blocks and unpacks them into the settings.
 */
#include "fastrig_h264/H264TransferImage.h"

#include "fastrig_h264/H264Settings.h"

quint16 H264TransferImage::ModelCode() const { return quint16(m_settings.modelCode()); }
QByteArray H264TransferImage::Password() const { return m_settings.password(); }
quint16 H264TransferImage::BlockCount() const { return SettingsImage::GetBlockCount(m_settings.channels()); }
char H264TransferImage::MenuLanguage() const { return char(m_settings.system.U8(SystemSection::Language1)); }

void H264TransferImage::BuildImage()
{
    m_image.BuildSettingsImage(m_settings);
    m_image.ClearLastBlockSent();
}

QByteArray H264TransferImage::NextBlockText(quint16 blockNumber)
{
    return m_image.MakeBlockText(blockNumber);
}

bool H264TransferImage::FinishRead(const QVector<QByteArray> &blocks)
{
    if (blocks.size() != BlockCount())
        return false;
    // All blocks are checked before the first is copied, so one bad checksum leaves both image and
    // settings as they were.
    for (const QByteArray &b : blocks)
        if (!SettingsImage::CheckBlockSums(b))
            return false;
    for (const QByteArray &b : blocks)
        m_image.CopyBlock(b);
    m_image.ParseSettingsImage(m_settings, 3);
    return true;
}
