#pragma once

#include "client/media/audio/PcmFormat.h"
#include "client/media/audio/device/QtPcmFormat.h"

#include <QByteArray>
#include <QIODevice>

#include <atomic>

// The device into which the microphone pushes its PCM. Each block is converted back to the capture format
// when Qt had to capture in another layout, measured for the level meter and passed on by `update`.
// The data pointer of `update` is valid only during the signal: connect it directly (same thread).
class QAudioInputMgr : public QIODevice
{
    Q_OBJECT
public:
    // The largest block taken at once; longer ones are refused.
    static constexpr qint64 kMaxBlock = 6400;

    explicit QAudioInputMgr(const PcmFormat& format, QObject* parent = nullptr);

    void start();
    void stop();

    double level() const { return level_.load(); }
    PcmFormat format() const { return format_; }
    uint16_t maxAmplitude() const { return maxAmplitude_; }
    // The format to open the microphone with; invalid when Qt cannot capture the capture format at all.
    QAudioFormat deviceFormat() const { return device_.qt; }

signals:
    void update(const char* data, qint64 len);

protected:
    qint64 readData(char* data, qint64 maxlen) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    PcmFormat format_;
    QtPcmFormat device_;
    uint16_t maxAmplitude_ = 0;
    std::atomic<double> level_ {0.0};
    QByteArray converted_;
};
