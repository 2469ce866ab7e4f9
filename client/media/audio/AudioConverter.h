#pragma once

#include "client/media/audio/CTG723.h"
#include "client/media/audio/ImaAdpcm.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Converts recorder audio blocks to 16-bit PCM, one decoder state per channel slot, and encodes
// microphone PCM for two-way talk. The decoder manager forwards its audio calls here.
//
// DecodeAudio may be called from several client threads at once: each slot has its own lock and the
// time of the last IMA block is atomic. EncodeAudio keeps one encoder state for the whole object, so the
// state header of each block carries on from the previous talk.
class AudioConverter
{
public:
    static constexpr int kChannels = 64;
    // After a longer silence in IMA audio the next block restarts the decoder from its own state header.
    static constexpr int64_t kImaPauseMs = 2000;
    // What one two-way send may carry, and the PCM that fills one IMA block (its length byte is signed).
    static constexpr int kMicPacketBytes = 2048;
    static constexpr int kImaBlockSamples = 500;

    using Clock = std::function<int64_t()>; // milliseconds since the epoch

    explicit AudioConverter(Clock clock = {});
    ~AudioConverter();

    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Decodes one block of `size` bytes of `audioType` (2, 3, 4 or 6) for a channel 0..63 into pcm, writing
    // at most pcmCapacity bytes. Returns the PCM bytes written; 0 for other types, bad channels and bad blocks.
    // The frame time is accepted for the callers' convenience and not used.
    int DecodeAudio(int channel, int16_t* pcm, int pcmCapacity, const uint8_t* data, int size, int audioType,
                    int sec = 0, int msec = 0);

    // Encodes size / 2 samples as µ-law (type 3) or as IMA blocks behind their block header (type 6), writing
    // at most outCapacity bytes. PCM of more than 500 samples becomes several IMA blocks one after another, so
    // no length byte wraps. Returns the bytes written; 0 for other types.
    int EncodeAudio(const int16_t* pcm, int size, uint8_t* out, int outCapacity, int audioType);

    // One microphone block encoded as a list of sends, each at most 2048 bytes and, for type 6, one IMA block.
    // Empty for types that are not encoded.
    QList<QByteArray> EncodeMicrophone(const char* pcm, int64_t len, int audioType);

    // Frees the slot's decoder states so that its next block starts afresh.
    void ReleaseChannel(int channel);
    void ReleaseAll();

    void SetAudioValue(int value) { audioValue_.store(value); }
    int GetAudioValue() const { return audioValue_.load(); }

private:
    struct Slot {
        std::mutex lock;
        std::unique_ptr<CTG723> g723;
        std::optional<ImaAdpcmState> ima;
    };

    int decodeIma(Slot& slot, int16_t* pcm, int pcmCapacity, const uint8_t* data, int size);
    int encodeIma(const int16_t* pcm, int samples, uint8_t* out, int outCapacity);

    Clock clock_;
    std::array<Slot, kChannels> slots_;
    std::atomic<int64_t> lastImaMs_ {0};
    std::mutex encoderLock_;
    ImaAdpcmState encoder_;
    std::atomic<int> audioValue_ {0};
};
