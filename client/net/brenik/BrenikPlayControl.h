#pragma once

#include "client/net/TimeStruct.h"

#include <QByteArray>

#include <array>

// The play commands of a Brenik playback connection: one COMMAND_PLAYBACK_CONTROL_EXT frame per command, and
// the command and speed the recorder has confirmed. The speed is a client-side step (7 normal, 6 and 5 fast)
// that only chooses the option byte.
class BrenikPlayControl
{
public:
    enum Command { None = 0, Pause = 1, StepBackward = 3, FastBackward = 4, Backward = 5, Forward = 6,
                   FastForward = 7, StepForward = 8 };
    static constexpr int kNormalSpeed = 7;

    struct Recorder {
        int channels = 0;
        int modelCode = 0;        // low four bits of the model record's first byte
        quint32 firmware = 0;     // b4 x 1,000,000 + b5 x 10,000 + b6 x 100 + b59
        std::array<quint8, 16> audioMap {};
    };

    void setRecorder(const Recorder& recorder) { m_recorder = recorder; }
    // A new connection or a playback reconnect: commands and speeds back to 0, 7, 0, 7.
    void reset();

    // The frame of one command at time t (already moved to a recorded minute by the caller).
    QByteArray command(int playCommand, const TIMESTRUCT& t, bool newStart);
    // The recorder echoed a command: it holds from now on.
    void confirm();

    void setChannelMask(quint32 mask) { m_channelMask = mask; }
    quint32 channelMask() const { return m_channelMask; }
    void setAudioMask(quint32 mask) { m_audioMask = mask; }
    quint32 audioMask() const { return m_audioMask; }
    // The audio channel the frames carry, or -1 for none.
    int audioChannel() const;

    quint8 sequence() const { return quint8(m_sequence); }
    int requestedCommand() const { return m_requestedCommand; }
    int confirmedCommand() const { return m_confirmedCommand; }
    int confirmedSpeed() const { return m_confirmedSpeed; }
    void setConfirmedSpeed(int speed) { m_confirmedSpeed = speed; }

private:
    Recorder m_recorder;
    int m_sequence = 0;
    int m_requestedCommand = None;
    int m_requestedSpeed = kNormalSpeed;
    int m_confirmedCommand = None;
    int m_confirmedSpeed = kNormalSpeed;
    quint32 m_channelMask = 0;
    quint32 m_audioMask = 0;
};
