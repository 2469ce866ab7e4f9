/*
 * Adapts Qt Multimedia to the IAudioDevices interface. Queries and stream creation each ask for
 * the current default device, and the created sink or source stays with the device it was given.
 */
#include "client/media/audio/device/QtAudioDevices.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

class QtSink : public IAudioDevices::Sink
{
public:
    QtSink(const QAudioDevice& device, const QAudioFormat& format) : sink_(device, format) {}
    // The returned stream belongs to the QAudioSink and must not be used once this object is gone,
    // which is why CAudioOutputMgr forgets its pointer before releasing the sink.
    QIODevice* start() override { return sink_.start(); }
    void stop() override { sink_.stop(); }
    QAudio::State state() const override { return sink_.state(); }
    void setBufferSize(qsizetype bytes) override { sink_.setBufferSize(bytes); }

private:
    QAudioSink sink_;
};

class QtSource : public IAudioDevices::Source
{
public:
    QtSource(const QAudioDevice& device, const QAudioFormat& format) : source_(device, format) {}
    // Captured data is written into the caller's device, which must be open for writing and remain
    // alive until capturing stops.
    void start(QIODevice* sink) override { source_.start(sink); }
    void stop() override { source_.stop(); }

private:
    QAudioSource source_;
};

} // namespace

std::shared_ptr<IAudioDevices> IAudioDevices::system()
{
    // Created on first use, with thread-safe initialization, and shared by every caller; the class
    // holds no state of its own that they could disturb.
    static const auto devices = std::make_shared<QtAudioDevices>();
    return devices;
}

bool QtAudioDevices::hasOutput() const { return !QMediaDevices::defaultAudioOutput().isNull(); }
bool QtAudioDevices::hasInput() const { return !QMediaDevices::defaultAudioInput().isNull(); }

bool QtAudioDevices::isOutputFormatSupported(const QAudioFormat& format) const
{
    // One lookup serves both the null check and the format query, so both concern the same device
    // even if the default changes in between.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return !device.isNull() && device.isFormatSupported(format);
}

bool QtAudioDevices::isInputFormatSupported(const QAudioFormat& format) const
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    return !device.isNull() && device.isFormatSupported(format);
}

QAudioFormat QtAudioDevices::preferredOutputFormat() const
{
    // The result can be invalid, so CAudioOutputMgr::initialize() tests it before use.
    return QMediaDevices::defaultAudioOutput().preferredFormat();
}

std::unique_ptr<IAudioDevices::Sink> QtAudioDevices::createSink(const QAudioFormat& format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtSink>(device, format);
}

std::unique_ptr<IAudioDevices::Source> QtAudioDevices::createSource(const QAudioFormat& format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtSource>(device, format);
}
