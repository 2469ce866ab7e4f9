#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>

// What the single steps of a paused playback owe the window: one picture of each channel, the next after (or the
// one before) the picture that channel shows. A recorder starts a step's pictures at a whole second or at the
// position of the last picture handed out, so pictures up to the one shown come again and are passed over; and a
// step hands on one picture of each channel, not the next few of whichever channel came first. The receiving
// thread and the window's thread share it.
class PlaybackStepGate
{
public:
    enum class Verdict { Deliver, Skip, Wait };
    static constexpr int kChannels = 16;

    PlaybackStepGate() { reset(); }

    // A new position: nothing shown yet, nothing owed, not stepping.
    void reset();
    // A step press: direction 1 forward, -1 backward; one picture of each channel of the mask is owed.
    void step(int direction, quint32 channels);
    // Another command than a step: pictures go on as they come.
    void stop();
    int direction() const { return m_direction.load(); }
    bool owes() const { return m_owed.load() != 0; }
    // While stepping: whether a picture of the channel at frameMs goes to the window, is passed over, or waits for
    // the next step.
    Verdict verdict(int channel, qint64 frameMs) const;
    // The step is over although pictures are still owed: one of a channel already stepped comes first.
    void complete() { m_owed = 0; }
    // A picture was handed out to the window (in any mode).
    void shown(int channel, qint64 frameMs);
    qint64 shownMs(int channel) const;

private:
    std::atomic<int> m_direction {0};
    std::atomic<quint32> m_owed {0};
    std::array<std::atomic<qint64>, kChannels> m_shown {};
};
