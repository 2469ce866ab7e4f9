/*
 * Turns recorder audio blocks into 16-bit PCM and microphone PCM into coded blocks, choosing the
 * coder by audio type. The µ-law and A-law paths keep no state, while the G.723 and IMA paths use
 * a decoder held in the channel's slot, created at first use under that slot's lock.
 * EncodeMicrophone cuts its input into pieces and passes each through EncodeAudio, which hands IMA
 * to encodeIma and the object's single encoder state. Releasing channels drops decoder states; the
 * encoder's state carries on.
 */
#include "client/media/audio/AudioConverter.h"

#include "client/media/audio/AudioType.h"
#include "client/media/audio/G711.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

// decodeIma calls the clock without testing it, so an empty function, which would throw when
// called, is replaced by the system time.
AudioConverter::AudioConverter(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

AudioConverter::~AudioConverter() = default;

int AudioConverter::DecodeAudio(int channel, int16_t* pcm, int pcmCapacity, const uint8_t* data, int size,
                                int audioType, int /*sec*/, int /*msec*/)
{
    if (channel < 0 || channel >= kChannels || !pcm || !data || size <= 0 || pcmCapacity < 2)
        return 0;
    const int capacitySamples = pcmCapacity / 2;
    switch (audioType) {
    case AUDIO_TYPE_ULAW:
        return UlawToPcm(pcm, data, std::min(size, capacitySamples));
    case AUDIO_TYPE_ALAW:
        return AlawToPcm(pcm, data, std::min(size, capacitySamples));
    case AUDIO_TYPE_G723: {
        Slot& slot = slots_[channel];
        std::lock_guard guard(slot.lock);
        // The decoder is built at the first block and then kept, because each code is decoded
        // against the history left by earlier ones.
        if (!slot.g723)
            slot.g723 = std::make_unique<CTG723>();
        return slot.g723->Decode(pcm, data, size, capacitySamples);
    }
    case AUDIO_TYPE_IMA_ADPCM:
        return decodeIma(slots_[channel], pcm, capacitySamples, data, size);
    default:
        return 0;
    }
}

int AudioConverter::decodeIma(Slot& slot, int16_t* pcm, int capacitySamples, const uint8_t* data, int size)
{
    if (size < ADPCM_BLOCK_HEADER::kSize)
        return 0;
    // The block header's length must lie inside the block: a recorder's word is never trusted to read past it.
    const int imaBytes = 2 * ADPCM_BLOCK_HEADER::read(data).halfLength;
    if (imaBytes < 0 || ADPCM_BLOCK_HEADER::kSize + imaBytes > size)
        return 0;

    const int64_t now = clock_();
    std::lock_guard guard(slot.lock);
    // A clock set back gives a negative pause, which keeps the running state.
    const int64_t pause = now - lastImaMs_.load();
    // A fresh state makes ImaAdpcm::Decode take predictor and step index from this block's own
    // state header; a kept state skips that header and runs on. A pause of exactly 2000 ms still
    // keeps the state.
    if (!slot.ima || pause > kImaPauseMs) {
        slot.ima.emplace();
        ImaAdpcm::SetUp(*slot.ima);
    }
    const int samples = ImaAdpcm::Decode(*slot.ima, pcm, data + ADPCM_BLOCK_HEADER::kSize, imaBytes, capacitySamples);
    lastImaMs_.store(now);
    return samples * 2;
}

int AudioConverter::EncodeAudio(const int16_t* pcm, int size, uint8_t* out, int outCapacity, int audioType)
{
    if (!pcm || !out || size < 2 || outCapacity <= 0)
        return 0;
    const int samples = size / 2;
    switch (audioType) {
    case AUDIO_TYPE_ULAW: {
        const int n = std::min(samples, outCapacity);
        return static_cast<int>(PcmToUlaw(out, pcm, static_cast<unsigned>(n) * 2));
    }
    case AUDIO_TYPE_IMA_ADPCM:
        return encodeIma(pcm, samples, out, outCapacity);
    default:
        return 0;
    }
}

int AudioConverter::encodeIma(const int16_t* pcm, int samples, uint8_t* out, int outCapacity)
{
    std::lock_guard guard(encoderLock_);
    if (!ImaAdpcm::IsSetUp(encoder_))
        ImaAdpcm::SetUp(encoder_);
    int written = 0;
    for (int done = 0; done < samples;) {
        const int piece = std::min(samples - done, kImaBlockSamples);
        // The size is asked before encoding, so a block that does not fit leaves predictor, step
        // index and held code untouched. A full piece of 500 samples gives 4 + 250 = 254 bytes,
        // whose half, 127, is the largest signed length byte; 1200 samples become blocks of 258,
        // 258 and 108 bytes.
        const int imaBytes = ImaAdpcm::EncodedSize(encoder_, piece);
        if (written + ADPCM_BLOCK_HEADER::kSize + imaBytes > outCapacity)
            break;
        uint8_t* block = out + written;
        const int b = ImaAdpcm::Encode(encoder_, block + ADPCM_BLOCK_HEADER::kSize, pcm + done, piece);
        ADPCM_BLOCK_HEADER::write(block, b);
        written += ADPCM_BLOCK_HEADER::kSize + b;
        done += piece;
    }
    return written;
}

QList<QByteArray> AudioConverter::EncodeMicrophone(const char* pcm, int64_t len, int audioType)
{
    QList<QByteArray> sends;
    int pieceBytes = 0;
    if (audioType == AUDIO_TYPE_ULAW)
        pieceBytes = 2 * kMicPacketBytes;
    else if (audioType == AUDIO_TYPE_IMA_ADPCM)
        pieceBytes = 2 * kImaBlockSamples;
    if (pieceBytes == 0 || !pcm || len < 2)
        return sends;

    // The microphone hands over whole samples; copying each piece keeps the PCM aligned for the coders.
    std::array<int16_t, kMicPacketBytes> samples;
    std::array<uint8_t, kMicPacketBytes> encoded;
    // An odd last byte is dropped. For µ-law, 10001 bytes leave 10000, cut into 4096, 4096 and
    // 1808, which give sends of 2048, 2048 and 904 bytes.
    const int64_t usable = len & ~int64_t(1);
    for (int64_t offset = 0; offset < usable; offset += pieceBytes) {
        const int bytes = static_cast<int>(std::min<int64_t>(pieceBytes, usable - offset));
        std::memcpy(samples.data(), pcm + offset, static_cast<size_t>(bytes));
        const int n = EncodeAudio(samples.data(), bytes, encoded.data(), kMicPacketBytes, audioType);
        if (n > 0)
            sends.append(QByteArray(reinterpret_cast<const char*>(encoded.data()), n));
    }
    return sends;
}

void AudioConverter::ReleaseChannel(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    Slot& slot = slots_[channel];
    // Holding the slot's lock keeps a decode on another thread from losing its state midway.
    std::lock_guard guard(slot.lock);
    slot.g723.reset();
    slot.ima.reset();
}

void AudioConverter::ReleaseAll()
{
    for (int c = 0; c < kChannels; ++c)
        ReleaseChannel(c);
}
