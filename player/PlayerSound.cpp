/*
 * Carries PCM to an audio output that is created on this object's own thread. open, close and
 * playOut change the shared state under the lock at once and post the rest, so the output itself
 * follows later. Each of them raises the generation, which tells a posted create or destroy that a
 * later call has overtaken it. Until create installs an output, write collects PCM in m_held;
 * after playOut, a timer watches the output handed over until it ends.
 */
#include "player/PlayerSound.h"

#include "client/media/audio/device/CAudioOutputMgr.h"
#include "player/PlayerLog.h"
#include "platform/ThreadMailbox.h"

#include <utility>

PlayerSound::PlayerSound(std::shared_ptr<IAudioDevices> devices)
    : m_devices(std::move(devices))
    , m_playOutLook(this)
    , m_calls(new ThreadMailbox(this))
{
    m_clock.start();
    m_playOutLook.setInterval(kPlayOutLookMs);
    QObject::connect(&m_playOutLook, &QTimer::timeout, this, [this] { checkPlayOut(); });
}

PlayerSound::~PlayerSound()
{
    m_playingOut.reset();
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
        m_playsUntilMs = 0;
        // Mono 16-bit sound at 8000 Hz gives 1 * 16 / 8 * 8000 = 16000. The lower bounds keep the
        // divisor used in write above zero.
        m_bytesPerSecond = qMax<qint64>(1, qint64(qMax(1, format.channels)) * qMax(8, format.sampleBits) / 8
                                               * qMax(1, format.sampleRate));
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

void PlayerSound::playOut()
{
    qint64 until;
    {
        std::lock_guard lock(m_lock);
        ++m_generation; // an output not made yet is not made any more
        m_held.clear();
        until = std::exchange(m_playsUntilMs, 0);
    }
    m_open.store(false);
    m_calls->post([this, until] { startPlayOut(until); });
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
    } else {
        return;
    }
    // Counts from the later of now and the end so far, so a pause in writing is not taken for
    // sound. At 16000 bytes a second, 3200 bytes written at 1000 ms with the end at 900 move it to
    // 1200.
    m_playsUntilMs = qMax(m_playsUntilMs, m_clock.elapsed()) + bytes * 1000 / m_bytesPerSecond;
}

void PlayerSound::create(const Format &f, quint64 generation)
{
    auto output = std::make_unique<CAudioOutputMgr>(nullptr, m_devices);
    output->initialize(uint8_t(f.channels), uint8_t(f.sampleBits), uint16_t(f.sampleRate),
                       uint16_t(qMin(f.bufferBytes, 0xFFFF)), uint8_t(f.sampleType));
    output->start();
    std::lock_guard lock(m_lock);
    // The lock is declared after output and so is released first: an overtaken output is destroyed
    // without holding up writers.
    if (generation != m_generation)
        return; // closed or reopened meanwhile
    // Publishing the output and feeding it the held PCM under one lock keeps a concurrent write
    // from getting ahead of the older sound.
    m_output = std::move(output);
    if (!m_held.isEmpty())
        m_output->writeData(m_held.constData(), m_held.size());
    m_held.clear();
}

void PlayerSound::destroy(quint64 generation)
{
    // A close silences what is still playing out, whatever was opened since.
    m_playOutLook.stop();
    if (m_playingOut) {
        m_playingOut.reset();
        qCDebug(lcPlayer) << "Sound playing out closed";
    }
    std::unique_ptr<CAudioOutputMgr> old;
    {
        std::lock_guard lock(m_lock);
        if (generation != m_generation)
            return;
        old = std::move(m_output);
    }
}

void PlayerSound::startPlayOut(qint64 untilMs)
{
    // Posted calls run in order: the output here is the one play went on with, whatever was opened later.
    std::unique_ptr<CAudioOutputMgr> output;
    {
        std::lock_guard lock(m_lock);
        output = std::move(m_output);
    }
    if (!output)
        return;
    m_playingOut = std::move(output); // one left from before goes silent: it has long played its end
    m_playingOutUntilMs = untilMs;
    m_playingOutSinceMs = m_clock.elapsed();
    qCDebug(lcPlayer) << "Sound plays out" << qMax<qint64>(0, untilMs - m_playingOutSinceMs) << "ms";
    m_playOutLook.start();
    checkPlayOut();
}

void PlayerSound::checkPlayOut()
{
    const qint64 now = m_clock.elapsed();
    // With the end expected at 5000 ms, the output is kept until then whatever it reports, then
    // until it says it has played out, and is dropped at the first look from 8000 ms on.
    if (m_playingOut && now < m_playingOutUntilMs + kPlayOutSlackMs
        && (now < m_playingOutUntilMs || !m_playingOut->isPlayedOut()))
        return;
    m_playOutLook.stop();
    m_playingOut.reset();
    qCDebug(lcPlayer) << "Sound played out after" << now - m_playingOutSinceMs << "ms";
}
