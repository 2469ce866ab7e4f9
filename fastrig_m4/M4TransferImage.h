#pragma once

#include "fastrig_common/BlockWalk.h"
#include "fastrig_common/TransferImage.h"

class M4Settings;

// The M4 installer's settings as the transfer engine sees them.
class M4TransferImage : public TransferImage
{
public:
    explicit M4TransferImage(M4Settings &settings);

    quint16 ModelCode() const override;
    QByteArray Password() const override;
    quint16 BlockCount() const override;
    char MenuLanguage() const override;
    void BuildImage() override;
    QByteArray NextBlockText(quint16 blockNumber) override;
    bool LastBlockSent() const override { return m_walk.LastBlockSent(); }
    void ClearImage() override;
    // Checks every block first: one bad block leaves the records as they were.
    bool FinishRead(const QVector<QByteArray> &blocks) override;

private:
    M4Settings &m_settings;
    QByteArray m_image;
    BlockWalk m_walk;
};
