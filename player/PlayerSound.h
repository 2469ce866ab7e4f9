#pragma once

#include "player/IPlayerSound.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

class CAudioOutputMgr;
class IAudioDevices;
class ThreadMailbox;

// The speaker through the shared audio output manager. The manager belongs to the thread this object
// lives on (the GUI thread): open, close and play-out from the playback thread are posted there, while PCM is
// handed over directly under a lock, held back until the output exists. An output let play out is kept on that
// thread, which is never made to wait for it, until it has played what it holds.
class PlayerSound : public QObject, public IPlayerSound
{
public:
    explicit PlayerSound(std::shared_ptr<IAudioDevices> devices = {});
    ~PlayerSound() override;

    void open(const Format &format) override;
    void write(const char *pcm, qint64 bytes) override;
    void close() override;
    void playOut() override;
    bool isOpen() const override { return m_open.load(); }

private:
    void create(const Format &format, quint64 generation);
    void destroy(quint64 generation);
    void startPlayOut(qint64 untilMs);
    void checkPlayOut();

    static constexpr qsizetype kMaxHeld = 256 * 1024;
    // An output that never tells it ran dry is closed this long after the sound written to it should have played.
    static constexpr qint64 kPlayOutSlackMs = 3000;
    static constexpr int kPlayOutLookMs = 20;

    std::shared_ptr<IAudioDevices> m_devices;
    std::atomic<bool> m_open{false};
    std::mutex m_lock; // guards m_output's use by writers, m_held and m_generation
    std::unique_ptr<CAudioOutputMgr> m_output;
    QByteArray m_held;
    quint64 m_generation = 0;
    // When the sound written so far will have played, on m_clock; 0: nothing written since it was last taken.
    qint64 m_playsUntilMs = 0;
    qint64 m_bytesPerSecond = 16000;
    QElapsedTimer m_clock;
    // This object's thread only: the output let play out, and when its sound should have played.
    std::unique_ptr<CAudioOutputMgr> m_playingOut;
    qint64 m_playingOutUntilMs = 0;
    qint64 m_playingOutSinceMs = 0;
    QTimer m_playOutLook;
    ThreadMailbox* m_calls; // open, close and play-out, run on this object's thread
};
