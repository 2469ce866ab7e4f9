/*
 * Translates between recorder PCM descriptions and Qt audio formats. map() chooses the Qt sample
 * format by bit width and type and records which byte changes bridge the difference; fromQt()
 * describes a Qt format as it is, without any conversion. The two are therefore not exact
 * inverses: signed 8-bit maps to UInt8, which comes back as unsigned.
 */
#include "client/media/audio/device/QtPcmFormat.h"

QtPcmFormat QtPcmFormat::map(const PcmFormat& pcm)
{
    QtPcmFormat m;
    if (pcm.channels <= 0 || pcm.sampleRate <= 0)
        return m;
    QAudioFormat::SampleFormat sf = QAudioFormat::Unknown;
    bool flip = false;
    switch (pcm.sampleBits) {
    case 8:
        if (pcm.sampleType == PcmFormat::UnSignedInt || pcm.sampleType == PcmFormat::SignedInt) {
            sf = QAudioFormat::UInt8;
            // Flipping the top bit moves the signed range onto the unsigned one: silence 0x00
            // becomes 0x80, and -128 (0x80) becomes 0x00.
            flip = pcm.sampleType == PcmFormat::SignedInt;
        }
        break;
    case 16:
        if (pcm.sampleType == PcmFormat::SignedInt || pcm.sampleType == PcmFormat::UnSignedInt) {
            sf = QAudioFormat::Int16;
            // The same flip in the other direction: the unsigned midpoint 0x8000 becomes 0.
            flip = pcm.sampleType == PcmFormat::UnSignedInt;
        }
        break;
    case 32:
        if (pcm.sampleType == PcmFormat::Float) {
            sf = QAudioFormat::Float;
        } else if (pcm.sampleType == PcmFormat::SignedInt || pcm.sampleType == PcmFormat::UnSignedInt) {
            sf = QAudioFormat::Int32;
            flip = pcm.sampleType == PcmFormat::UnSignedInt;
        }
        break;
    default:
        break;
    }
    // Leaves with an invalid format and an identity conversion, so callers must check
    // qt.isValid().
    if (sf == QAudioFormat::Unknown)
        return m;
    m.qt.setSampleFormat(sf);
    m.qt.setChannelCount(pcm.channels);
    m.qt.setSampleRate(pcm.sampleRate);
    m.conversion.sampleBytes = pcm.bytesPerSample();
    m.conversion.flipSign = flip;
    // Single-byte samples have no byte order, so a big-endian flag on 8-bit sound must not trigger
    // a swap.
    m.conversion.swapBytes = !pcm.littleEndian && pcm.sampleBits > 8;
    return m;
}

PcmFormat QtPcmFormat::fromQt(const QAudioFormat& qt)
{
    PcmFormat pcm;
    pcm.channels = qt.channelCount();
    pcm.sampleRate = qt.sampleRate();
    pcm.sampleBits = qt.bytesPerSample() * 8;
    pcm.littleEndian = true;
    switch (qt.sampleFormat()) {
    case QAudioFormat::UInt8:
        pcm.sampleType = PcmFormat::UnSignedInt;
        break;
    case QAudioFormat::Int16:
    case QAudioFormat::Int32:
        pcm.sampleType = PcmFormat::SignedInt;
        break;
    case QAudioFormat::Float:
        pcm.sampleType = PcmFormat::Float;
        break;
    default:
        pcm.sampleType = PcmFormat::Unknown;
        break;
    }
    return pcm;
}
