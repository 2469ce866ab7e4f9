#pragma once

#include "client/media/audio/PcmFormat.h"
#include "client/media/audio/device/IAudioDevices.h"
#include "client/media/audio/device/QtPcmFormat.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

class ThreadMailbox;

// Plays 16-bit (or other) PCM through the default sound output in push mode and measures the peak level of
// what it is given. initialize, start and stop belong to the owner's thread; writeData may come from any
// thread (live audio arrives on client threads) and is handed over to the owner's thread.
class CAudioOutputMgr : public QObject
{
public:
    explicit CAudioOutputMgr(QObject* parent = nullptr, std::shared_ptr<IAudioDevices> devices = {});
    ~CAudioOutputMgr() override;

    // False on a machine without a sound output: the manager then plays nothing but still measures levels.
    bool isAvailable() const;

    // Sample type code: 0 unknown, 1 signed, 2 unsigned, 3 float, anything else signed. Samples are
    // little-endian. A format the device cannot play is replaced by the device's preferred one.
    void initialize(uint8_t channels, uint8_t sampleSize, uint16_t sampleRate, uint16_t bufferSize, uint8_t sampleType);
    // Same, with a format that may also be big-endian.
    void initialize(const PcmFormat& format, uint16_t bufferSize);

    // Starts playing; returns the device's push stream, or null without an output. Write through writeData,
    // which converts to what the device plays.
    QIODevice* start();
    void stop();
    bool isRunning() const;
    // Owner's thread. Everything written has been played: nothing waits to be handed over and the sound output
    // ran dry (or there is none).
    bool isPlayedOut() const;

    // Measures the level of the block, then queues it for playing. Returns the bytes taken, 0 when nothing
    // plays (before start, after stop, without a device) or the queue is full. What the sound output has no room
    // for yet is kept, within kMaxPending, and handed on as the output frees room.
    qint64 writeData(const char* data, qint64 len);

    // Live sound: what the sound output has no room for is dropped instead of kept, so that a burst after a stall
    // of the network never leaves the speaker behind the pictures for good; the newest sound matters more there.
    void setDropsWhatDoesNotFit(bool drops) { dropsWhatDoesNotFit_ = drops; }

    double level() const { return level_.load(); }
    PcmFormat format() const { return format_; }
    QAudioFormat deviceFormat() const { return device_.qt; }
    uint16_t maxAmplitude() const { return maxAmplitude_; }

    // Bytes waiting for the owner's thread or for room in the sound output; beyond this, blocks are dropped rather
    // than piling up.
    static constexpr qsizetype kMaxPending = 256 * 1024;
    // How often bytes the sound output had no room for are offered again: well within one of its periods, so the
    // output does not run dry while they wait.
    static constexpr int kRetryMs = 10;

private:
    void flush();

    std::shared_ptr<IAudioDevices> devices_;
    std::unique_ptr<IAudioDevices::Sink> sink_;
    PcmFormat format_;
    QtPcmFormat device_;
    uint16_t maxAmplitude_ = 0;
    std::atomic<double> level_ {0.0};

    mutable std::mutex pushLock_; // guards push_, pending_, writing_ and flushPosted_ across threads
    QIODevice* push_ = nullptr;
    // In the device's format and in playing order: what the sound output has not taken yet, those bytes it had no
    // room for first.
    QByteArray pending_;
    qsizetype writing_ = 0; // taken out of pending_ by the flush now writing them; still within the bound
    bool flushPosted_ = false;
    bool dropsWhatDoesNotFit_ = false; // owner's thread sets it before writes begin
    ThreadMailbox* calls_; // the writers' flushes, run on this object's thread
    QTimer* retry_;        // this object's thread: offers pending_ again while the output has no room
};
