#pragma once

#include "player/IPlayerSound.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

class CAudioOutputMgr;
class IAudioDevices;
class ThreadMailbox;

// The speaker through the shared audio output manager. The manager belongs to the thread this object
// lives on (the GUI thread): open and close from the playback thread are posted there, while PCM is
// handed over directly under a lock, held back until the output exists.
class PlayerSound : public QObject, public IPlayerSound
{
public:
    explicit PlayerSound(std::shared_ptr<IAudioDevices> devices = {});
    ~PlayerSound() override;

    void open(const Format &format) override;
    void write(const char *pcm, qint64 bytes) override;
    void close() override;
    bool isOpen() const override { return m_open.load(); }

private:
    void create(const Format &format, quint64 generation);
    void destroy(quint64 generation);

    static constexpr qsizetype kMaxHeld = 256 * 1024;

    std::shared_ptr<IAudioDevices> m_devices;
    std::atomic<bool> m_open{false};
    std::mutex m_lock; // guards m_output's use by writers, m_held and m_generation
    std::unique_ptr<CAudioOutputMgr> m_output;
    QByteArray m_held;
    quint64 m_generation = 0;
    ThreadMailbox* m_calls; // open and close, run on this object's thread
};
