/*
 * Connects the settings to the block transfer through one image buffer. For sending, BuildImage
 * comes first and NextBlockText then hands out the blocks; for receiving, FinishRead takes the
 * collected blocks back into the settings. The settings are held by reference and have to outlive
 * this object.
 */
#include "fastrig_m4/M4TransferImage.h"

#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/M4SettingsImage.h"

M4TransferImage::M4TransferImage(M4Settings &settings) : m_settings(settings), m_image(M4SettingsImage::kSize, '\0') {}

quint16 M4TransferImage::ModelCode() const { return quint16(m_settings.modelCode()); }
QByteArray M4TransferImage::Password() const { return m_settings.password(); }
quint16 M4TransferImage::BlockCount() const { return M4SettingsImage::BlockCount(m_settings.channels()); }
char M4TransferImage::MenuLanguage() const { return char(m_settings.system.U8(M4SystemRecord::MenuLanguage)); }

void M4TransferImage::BuildImage()
{
    // The image is a snapshot: later edits to the settings are not sent until BuildImage runs
    // again.
    M4SettingsImage::Pack(m_settings, m_image);
    m_walk.Start(M4SettingsImage::Sections(m_settings.channels()));
}

QByteArray M4TransferImage::NextBlockText(quint16 blockNumber)
{
    return m_walk.Next(m_image, blockNumber);
}

void M4TransferImage::ClearImage()
{
    m_image.fill('\0');
}

bool M4TransferImage::FinishRead(const QVector<QByteArray> &blocks)
{
    // The expected count follows the current variant, so blocks read from another variant fail
    // here when their number differs.
    if (blocks.size() != BlockCount())
        return false;
    for (const QByteArray &b : blocks)
        if (!BlockWalk::Check(b))
            return false;
    // A separate pass after the checks, so m_image too stays unchanged when a block is bad.
    for (const QByteArray &b : blocks)
        BlockWalk::Copy(b, m_image);
    M4SettingsImage::Unpack(m_image, m_settings);
    return true;
}
