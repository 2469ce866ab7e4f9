#pragma once

#include "client/app/LiveAviRecorder.h"
#include "client/media/audio/device/IAudioDevices.h"

#include <QPointer>

#include <atomic>
#include <memory>

class QAudioInputMgr;
class ThreadMailbox;

namespace app {

// What the main window keeps for live audio, talk and recording. The live-audio source, the output flags
// and the recorder are read by the clients' threads; everything else belongs to the GUI thread.
struct LiveMediaState
{
    LiveMediaState();
    ~LiveMediaState();

    // Live audio: one camera at a time.
    std::atomic<int> audioDevice{-1};
    std::atomic<int> audioChannel{-1};
    std::atomic<bool> liveAudioOn{false};
    // The speaker output: running as the GUI thread last left it, and a start already asked for, so the
    // clients' threads ask only once per stop.
    std::atomic<bool> outputRunning{false};
    std::atomic<bool> outputStartAsked{false};
    std::atomic<int> shownAudioLevel{-1};
    // Calls the clients' threads hand to the GUI thread; a child of the window.
    ThreadMailbox *guiCalls = nullptr;

    // Two-way talk with one recorder (the window's own flag says whether it runs).
    int talkDevice = -1;
    int talkAudioType = 0;
    std::shared_ptr<IAudioDevices> devices;
    std::unique_ptr<QAudioInputMgr> microphone;
    std::unique_ptr<IAudioDevices::Source> microphoneSource;

    LiveAviRecorder avi;
};

// The meter value of a peak level (0..1): twice as sensitive below 0.2, full scale 99.
int LevelMeterValue(double level);

// A PCM format a recorder states (frame header or login information) that the sound devices can be opened
// with: 1 or 2 channels of 8 or 16 bits at 4000 to 48000 samples per second.
bool IsPlayableFormat(int channels, int bitsPerSample, int samplesPerSecond);

} // namespace app
