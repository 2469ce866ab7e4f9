#pragma once

#include "client/media/audio/device/IAudioDevices.h"

// The default output and input devices of Qt Multimedia, looked up when asked so that a device plugged in
// later is found.
class QtAudioDevices : public IAudioDevices
{
public:
    bool hasOutput() const override;
    bool hasInput() const override;
    bool isOutputFormatSupported(const QAudioFormat& format) const override;
    bool isInputFormatSupported(const QAudioFormat& format) const override;
    QAudioFormat preferredOutputFormat() const override;
    std::unique_ptr<Sink> createSink(const QAudioFormat& format) override;
    std::unique_ptr<Source> createSource(const QAudioFormat& format) override;
};
