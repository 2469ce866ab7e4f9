/*
 * Builds the playback-control frames of a playback connection and steps the fast-play speed.
 * command() starts from the confirmed state, fills one 32-byte frame and notes what it asked for;
 * confirm() then makes that request the confirmed state on which the next command builds. Without
 * a confirm() between them, two fast commands ask for the same step. The channel and audio masks
 * and the recorder data must be set beforehand, as each frame carries values worked out from them.
 */
#include "client/net/brenik/BrenikPlayControl.h"

#include "client/net/WireWriter.h"
#include "client/net/brenik/BrenikFrame.h"

namespace {
constexpr quint8 kPlaybackControlExt = 149;
constexpr quint32 kOldAudioFirmware = 999004;
}

void BrenikPlayControl::reset()
{
    // The sequence number, the masks and the recorder data stay, so frames after a reconnect go on
    // counting.
    m_requestedCommand = None;
    m_requestedSpeed = kNormalSpeed;
    m_confirmedCommand = None;
    m_confirmedSpeed = kNormalSpeed;
}

int BrenikPlayControl::audioChannel() const
{
    if (m_recorder.channels == 0 || (m_audioMask & 1))
        return 0;
    // The lowest set bit below the channel count wins: mask 0b1100 with four channels gives 2.
    for (int c = 1; c < m_recorder.channels; ++c)
        if (m_audioMask & (1u << c))
            return c;
    return 0;
}

QByteArray BrenikPlayControl::command(int playCommand, const TIMESTRUCT& t, bool newStart)
{
    QByteArray f = BrenikFrame::make(kPlaybackControlExt, 32);
    WireWriter w(f.data(), Endian::Little);
    ++m_sequence;
    quint8 control = 2, option = 0, rate = 10;
    quint16 playback = 0;
    m_requestedSpeed = m_confirmedSpeed;

    const auto fast = [&](quint16 code, int sameCommand) {
        playback = code;
        // From normal speed 7 the first fast command asks for 6 with option 2; once confirmed, the
        // same command asks for 5 with option 4 and stays there. A change of direction begins with
        // option 2 at whatever speed was reached.
        if (!newStart && m_confirmedSpeed > 5)
            m_requestedSpeed = m_confirmedSpeed - 1;
        if (m_confirmedCommand == sameCommand)
            option = m_requestedSpeed <= 5 ? 4 : 2;
        else
            option = 2;
    };
    switch (playCommand) {
    case Pause:
        control = 0;
        playback = 0x0002;
        m_requestedSpeed = kNormalSpeed;
        break;
    case StepBackward:
        playback = 0x0400;
        break;
    case FastBackward:
        fast(0x0100, FastBackward);
        break;
    case Backward:
        playback = 0x0100;
        m_requestedSpeed = kNormalSpeed;
        break;
    case Forward: {
        m_requestedSpeed = kNormalSpeed;
        playback = 0x0010;
        int selected = 0;
        for (int c = 0; c < m_recorder.channels; ++c)
            selected += (m_channelMask >> c) & 1;
        // Rate 0 goes out only when exactly one channel is selected; otherwise it stays 10.
        if (selected == 1)
            rate = 0;
        break;
    }
    case FastForward:
        fast(0x0010, FastForward);
        break;
    case StepForward:
        playback = 0x0040;
        break;
    default:
        break;
    }

    const int a = audioChannel();
    const quint8 mapped = m_recorder.audioMap[size_t(a)];
    quint8 audio = 0;
    // A map entry of 0xFF sends audio 0, so real channels count from 1. With channel 2 mapped to
    // 5, an old model 11 gets 6 and the others get 3.
    if (mapped != 0xFF) {
        const bool oldModel11 = m_recorder.modelCode == 11 && m_recorder.firmware <= kOldAudioFirmware;
        audio = oldModel11 ? quint8(mapped + 1) : quint8(a + 1);
    }

    w.u8(12, control);
    w.u8(13, quint8(m_sequence));
    w.u16(14, playback);
    w.u8(16, option);
    w.u8(17, audio);
    w.u16(18, quint16(m_channelMask));
    // Date and time travel as decimal digits: 2024-03-15 13:05:09 becomes 20240315 and 130509.
    w.u32(20, quint32(t.wYear) * 10000 + quint32(t.btMonth) * 100 + t.btDay);
    w.u32(24, quint32(t.btHour) * 10000 + quint32(t.btMinute) * 100 + t.btSecond);
    w.u8(28, rate);
    w.u8(29, 1);
    w.u16(30, 0);
    m_requestedCommand = playCommand;
    return f;
}

void BrenikPlayControl::confirm()
{
    m_confirmedCommand = m_requestedCommand;
    m_confirmedSpeed = m_requestedSpeed;
}
