/*
 * Adapts a settings object and one image to the interface used for transfers. BuildImage must run
 * before NextBlockText, because it fills the image and starts the block walk.
 */
#pragma once

#include "fastrig_common/TransferImage.h"
#include "fastrig_h264/SettingsImage.h"

class H264Settings;

// The H264 installer's settings as the transfer engine sees them.
class H264TransferImage : public TransferImage
{
public:
    explicit H264TransferImage(H264Settings &settings) : m_settings(settings) {}

    quint16 ModelCode() const override;
    QByteArray Password() const override;
    quint16 BlockCount() const override;
    char MenuLanguage() const override;
    void BuildImage() override;
    QByteArray NextBlockText(quint16 blockNumber) override;
    bool LastBlockSent() const override { return m_image.LastBlockSent(); }
    void ClearImage() override { m_image.Clear(); }
    bool FinishRead(const QVector<QByteArray> &blocks) override;

    const SettingsImage &image() const { return m_image; }

private:
    // Held by reference: the settings must outlive this object, and a successful FinishRead
    // changes them in place.
    H264Settings &m_settings;
    SettingsImage m_image;
};
