#pragma once

#include <QByteArray>
#include <QVector>

// The settings side of a transfer: what command frames carry, the block walk of a write and the assembly of a
// read. Each installer implements it over its own settings model and image.
class TransferImage
{
public:
    virtual ~TransferImage() = default;
    virtual quint16 ModelCode() const = 0;
    // The password field as sent, already at the profile's length.
    virtual QByteArray Password() const = 0;
    virtual quint16 BlockCount() const = 0;
    // The recorder menu language letter the write needs among the recorder's languages.
    virtual char MenuLanguage() const = 0;

    // Packs the image and restarts the block walk.
    virtual void BuildImage() = 0;
    // The next block's text for data frame `blockNumber`; empty after the last.
    virtual QByteArray NextBlockText(quint16 blockNumber) = 0;
    virtual bool LastBlockSent() const = 0;

    // Clears the image before a read.
    virtual void ClearImage() = 0;
    // Checks every block (index = block number) and, when all are good, takes the image into the settings. False
    // (settings unchanged) at the first bad block.
    virtual bool FinishRead(const QVector<QByteArray> &blocks) = 0;
};
