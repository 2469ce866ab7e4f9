#pragma once

#include <QAudio>
#include <QAudioFormat>

#include <memory>

class QIODevice;

// The sound card as the audio managers see it: the system's default output and input, or a fake in tests.
// A machine without a sound card has neither; the managers then report themselves unavailable.
class IAudioDevices
{
public:
    // One playing stream in push mode.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual QIODevice* start() = 0;
        virtual void stop() = 0;
        virtual QAudio::State state() const = 0;
        virtual void setBufferSize(qsizetype bytes) = 0;
    };

    // One capturing stream that pushes into a device of ours.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual void start(QIODevice* sink) = 0;
        virtual void stop() = 0;
    };

    virtual ~IAudioDevices() = default;

    virtual bool hasOutput() const = 0;
    virtual bool hasInput() const = 0;
    virtual bool isOutputFormatSupported(const QAudioFormat& format) const = 0;
    virtual bool isInputFormatSupported(const QAudioFormat& format) const = 0;
    virtual QAudioFormat preferredOutputFormat() const = 0;

    // Null when there is no such device.
    virtual std::unique_ptr<Sink> createSink(const QAudioFormat& format) = 0;
    virtual std::unique_ptr<Source> createSource(const QAudioFormat& format) = 0;

    // The machine's default devices through Qt Multimedia.
    static std::shared_ptr<IAudioDevices> system();
};
