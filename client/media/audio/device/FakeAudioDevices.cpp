/*
 * Replaces sound hardware with memory: sinks append to the owner's played bytes, and a source
 * forwards pushed blocks to the device it was started with. The caller owns the created streams
 * while the fake keeps plain pointers to them; the streams refer back to the fake, so it must
 * outlive them.
 */
#include "client/media/audio/device/FakeAudioDevices.h"

FakeAudioDevices::FakeSink::~FakeSink()
{
    // A newer sink may already be registered, and destroying the older one must not unregister it.
    if (owner_.sink == this)
        owner_.sink = nullptr;
}

QIODevice* FakeAudioDevices::FakeSink::start()
{
    // QBuffer ignores setBuffer() while open, so a restart has to close it first.
    buffer_.close();
    buffer_.setBuffer(&owner_.played);
    buffer_.open(QIODevice::WriteOnly | QIODevice::Append);
    state_ = QAudio::IdleState;
    return &buffer_;
}

qint64 FakeAudioDevices::FakeSink::Card::writeData(const char* data, qint64 len)
{
    // With room 1000 and 700 unplayed, a write of 500 takes 300.
    const qint64 take = owner_.room > 0 ? qBound<qint64>(0, owner_.room - owner_.unplayed, len) : len;
    owner_.unplayed += take;
    // Appended whatever this stream's position: an output playing out and a new one share the card.
    owner_.played.append(data, take);
    return take;
}

void FakeAudioDevices::FakeSink::stop()
{
    buffer_.close();
    state_ = QAudio::StoppedState;
}

FakeAudioDevices::FakeSource::~FakeSource()
{
    if (owner_.source == this)
        owner_.source = nullptr;
}

qint64 FakeAudioDevices::FakeSource::push(const QByteArray& pcm)
{
    return sink_ ? sink_->write(pcm) : -1;
}

std::unique_ptr<IAudioDevices::Sink> FakeAudioDevices::createSink(const QAudioFormat& format)
{
    if (!output)
        return nullptr;
    lastSinkFormat = format;
    auto s = std::make_unique<FakeSink>(*this);
    sink = s.get();
    return s;
}

std::unique_ptr<IAudioDevices::Source> FakeAudioDevices::createSource(const QAudioFormat&)
{
    if (!input)
        return nullptr;
    auto s = std::make_unique<FakeSource>(*this);
    source = s.get();
    return s;
}
