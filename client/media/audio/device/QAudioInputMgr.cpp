/*
 * Acts as a write-only device for the audio source: start() must open it before blocks can arrive,
 * and writeData() then handles each block completely before returning.
 */
#include "client/media/audio/device/QAudioInputMgr.h"

#include <cstring>

QAudioInputMgr::QAudioInputMgr(const PcmFormat& format, QObject* parent)
    : QIODevice(parent), format_(format), device_(QtPcmFormat::map(format)), maxAmplitude_(format.maxAmplitude())
{
}

void QAudioInputMgr::start() { open(QIODevice::WriteOnly); }

void QAudioInputMgr::stop() { close(); }

qint64 QAudioInputMgr::readData(char*, qint64) { return 0; }

qint64 QAudioInputMgr::writeData(const char* data, qint64 len)
{
    if (len > kMaxBlock)
        return 0;
    const char* block = data;
    // The conversion works in place and the incoming data is const, hence the copy; an identity
    // conversion passes the original pointer on.
    if (!device_.conversion.isIdentity()) {
        converted_.resize(len);   // keeps its capacity from block to block
        std::memcpy(converted_.data(), data, size_t(len));
        device_.conversion.fromDevice(converted_.data(), len);
        block = converted_.constData();
    }
    // Stored before the signal, so a directly connected slot reads this block's level.
    level_.store(PeakLevel(format_, maxAmplitude_, block, len));
    emit update(block, len);
    return len;
}
