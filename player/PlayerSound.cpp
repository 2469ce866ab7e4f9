#include "player/PlayerSound.h"

#include "client/media/audio/device/CAudioOutputMgr.h"
#include "platform/ThreadMailbox.h"

PlayerSound::PlayerSound(std::shared_ptr<IAudioDevices> devices)
    : m_devices(std::move(devices))
    , m_calls(new ThreadMailbox(this))
{
}

PlayerSound::~PlayerSound()
{
    std::lock_guard lock(m_lock);
    m_output.reset();
}

void PlayerSound::open(const Format &format)
{
    quint64 generation;
    {
        std::lock_guard lock(m_lock);
        generation = ++m_generation;
        m_held.clear();
    }
    m_open.store(true);
    m_calls->post([this, format, generation] { create(format, generation); });
}

void PlayerSound::close()
{
    quint64 generation;
    {
        std::lock_guard lock(m_lock);
        generation = ++m_generation;
        m_held.clear();
    }
    m_open.store(false);
    m_calls->post([this, generation] { destroy(generation); });
}

void PlayerSound::write(const char *pcm, qint64 bytes)
{
    if (!pcm || bytes <= 0 || !m_open.load())
        return;
    std::lock_guard lock(m_lock);
    if (m_output) {
        m_output->writeData(pcm, bytes);
    } else if (m_held.size() + bytes <= kMaxHeld) {
        m_held.append(pcm, bytes);
    }
}

void PlayerSound::create(const Format &f, quint64 generation)
{
    auto output = std::make_unique<CAudioOutputMgr>(nullptr, m_devices);
    output->initialize(uint8_t(f.channels), uint8_t(f.sampleBits), uint16_t(f.sampleRate),
                       uint16_t(qMin(f.bufferBytes, 0xFFFF)), uint8_t(f.sampleType));
    output->start();
    std::lock_guard lock(m_lock);
    if (generation != m_generation)
        return; // closed or reopened meanwhile
    m_output = std::move(output);
    if (!m_held.isEmpty())
        m_output->writeData(m_held.constData(), m_held.size());
    m_held.clear();
}

void PlayerSound::destroy(quint64 generation)
{
    std::unique_ptr<CAudioOutputMgr> old;
    {
        std::lock_guard lock(m_lock);
        if (generation != m_generation)
            return;
        old = std::move(m_output);
    }
}
