#pragma once

#include "client/media/audio/device/IAudioDevices.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>

// Sound devices without a sound card: the output collects what is played, the input pushes what a test
// gives it. Used by tests and by a demo run on a machine without audio.
class FakeAudioDevices : public IAudioDevices
{
public:
    class FakeSink : public Sink
    {
    public:
        explicit FakeSink(FakeAudioDevices& owner) : owner_(owner) {}
        ~FakeSink() override;
        QIODevice* start() override;
        void stop() override;
        QAudio::State state() const override { return state_; }
        void setBufferSize(qsizetype bytes) override { bufferSize_ = bytes; }

        QAudio::State state_ = QAudio::StoppedState;
        qsizetype bufferSize_ = 0;

    private:
        // Takes what fits into the owner's room, as a sound output's push stream does, onto the owner's played.
        class Card : public QBuffer
        {
        public:
            explicit Card(FakeAudioDevices& owner) : owner_(owner) {}

        protected:
            qint64 writeData(const char* data, qint64 len) override;

        private:
            FakeAudioDevices& owner_;
        };

        FakeAudioDevices& owner_;
        Card buffer_ {owner_};
    };

    class FakeSource : public Source
    {
    public:
        explicit FakeSource(FakeAudioDevices& owner) : owner_(owner) {}
        ~FakeSource() override;
        void start(QIODevice* sink) override { sink_ = sink; }
        void stop() override { sink_ = nullptr; }
        // What the microphone would push now; returns what the sink took.
        qint64 push(const QByteArray& pcm);

    private:
        FakeAudioDevices& owner_;
        QIODevice* sink_ = nullptr;
    };

    bool output = true;
    bool input = true;
    std::function<bool(const QAudioFormat&)> supports = [](const QAudioFormat&) { return true; };
    QAudioFormat preferred;

    QByteArray played;            // every byte written to any sink of this object
    // The sound card's buffer (0: it takes any write whole): a write takes only what fits beside the bytes taken
    // and not yet played, which playHeld() plays.
    qsizetype room = 0;
    qsizetype unplayed = 0;
    void playHeld() { unplayed = 0; }
    QAudioFormat lastSinkFormat;
    FakeSink* sink = nullptr;     // the live sink, if any
    FakeSource* source = nullptr; // the live source, if any

    bool hasOutput() const override { return output; }
    bool hasInput() const override { return input; }
    bool isOutputFormatSupported(const QAudioFormat& f) const override { return output && supports(f); }
    bool isInputFormatSupported(const QAudioFormat& f) const override { return input && supports(f); }
    QAudioFormat preferredOutputFormat() const override { return output ? preferred : QAudioFormat(); }
    std::unique_ptr<Sink> createSink(const QAudioFormat& format) override;
    std::unique_ptr<Source> createSource(const QAudioFormat& format) override;
};
