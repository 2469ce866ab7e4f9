#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>

// What the single steps of a paused playback owe the window: one picture of each channel, the next after (or the
// one before) the picture that channel shows. A recorder starts a step's pictures at a whole second or at the
// position of the last picture handed out, so pictures up to the one shown come again and are passed over; and a
// step hands on one picture of each channel, not the next few of whichever channel came first. A play that goes on
// from the pictures shown passes over those the recorder sends again. The receiving thread and the window's thread
// share it.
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
    // A play, 1 forward or -1 backward, that goes on from the pictures shown. A recorder that takes the position of
    // a play in whole seconds, or starts a fast stream at the key picture of the current second, sends pictures
    // again up to a second behind the one a channel shows: until the next command, a picture of a channel that
    // lies behind its picture shown by less than kSentAgainMs is passed over; the picture shown itself may come again,
    // with the new play's state. One further back is a new place.
    void playOn(int direction);
    static constexpr qint64 kSentAgainMs = 2000;
    int direction() const { return m_direction.load(); }
    bool owes() const { return m_owed.load() != 0; }
    // While stepping: whether a picture of the channel at frameMs goes to the window, is passed over, or waits for
    // the next step; while playing on, whether it goes to the window or is passed over.
    Verdict verdict(int channel, qint64 frameMs) const;
    // The step is over although pictures are still owed: one of a channel already stepped comes first.
    void complete() { m_owed = 0; }
    // A picture was handed out to the window (in any mode).
    void shown(int channel, qint64 frameMs);
    qint64 shownMs(int channel) const;

private:
    std::atomic<int> m_direction {0};
    std::atomic<quint32> m_owed {0};
    std::atomic<int> m_onDirection {0}; // of the play going on from the pictures shown; 0 none
    std::array<std::atomic<qint64>, kChannels> m_shown {};
};
