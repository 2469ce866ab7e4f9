#pragma once

#include <array>

class H264Settings;

// The playback and display pages over their small sections: every control stores its index at once; a stored
// value a control cannot show leaves it as it was.
class PlaybackDisplayLogic
{
public:
    enum : int { DisplayOptions = 7, Vga = 4, FullHeight = 1815, AllHeight = 1335 };

    struct View
    {
        int playbackChannel = -1, startPoint = -1, audio = -1;
        bool audioVisible = true;
        int pageHeight = FullHeight; // twips: shorter on the ALL entry, which has no audio choice
        std::array<int, DisplayOptions> display {-1, -1, -1, -1, -1, -1, -1}; // index Vga is the VGA list
    };

    PlaybackDisplayLogic(H264Settings &settings) : m_settings(settings) {}

    const View &view() const { return m_view; }
    void RefreshPlayback();
    void RefreshDisplay();
    void ChoosePlaybackChannel(int k);
    void ChooseStartPoint(int k);
    void ChooseAudio(int i);
    void ChooseDisplay(int field, int i);

private:
    H264Settings &m_settings;
    View m_view;
};
