/*
 * Moves playback and display choices between the settings sections and the view that the pages
 * draw. The refresh methods copy stored values in after a range check, and the choose methods
 * write the section and the view together so the two stay equal.
 */
#include "fastrig_h264/forms/PlaybackDisplayLogic.h"

#include "fastrig_h264/H264Settings.h"

namespace {
constexpr int kStartPoints = 7;
constexpr int kVgaModes = 4;
} // namespace

void PlaybackDisplayLogic::RefreshPlayback()
{
    const PlaybackSection &p = m_settings.playback;
    // The channel count itself is a valid entry and means ALL: with 16 channels, 0 to 15 are
    // channels and 16 is ALL.
    if (p.U8(PlaybackSection::Channel) <= m_settings.channels())
        ChoosePlaybackChannel(p.U8(PlaybackSection::Channel));
    if (p.U8(PlaybackSection::StartPoint) < kStartPoints)
        m_view.startPoint = p.U8(PlaybackSection::StartPoint);
    if (p.U8(PlaybackSection::Audio) <= 1)
        m_view.audio = p.U8(PlaybackSection::Audio);
}

void PlaybackDisplayLogic::RefreshDisplay()
{
    for (int f = 0; f < DisplayOptions; ++f) {
        const int v = m_settings.display.U8(f);
        // The VGA list accepts 0 to 3, the option pairs 0 or 1.
        if (v < (f == Vga ? kVgaModes : 2))
            m_view.display[f] = v;
    }
}

void PlaybackDisplayLogic::ChoosePlaybackChannel(int k)
{
    m_settings.playback.SetU8(PlaybackSection::Channel, quint8(k));
    m_view.playbackChannel = k;
    const bool all = k == m_settings.channels();
    m_view.audioVisible = !all;
    m_view.pageHeight = all ? AllHeight : FullHeight;
}

void PlaybackDisplayLogic::ChooseStartPoint(int k)
{
    m_settings.playback.SetU8(PlaybackSection::StartPoint, quint8(k));
    m_view.startPoint = k;
}

void PlaybackDisplayLogic::ChooseAudio(int i)
{
    m_settings.playback.SetU8(PlaybackSection::Audio, quint8(i));
    m_view.audio = i;
}

void PlaybackDisplayLogic::ChooseDisplay(int field, int i)
{
    // The field indexes the view's array, so it is checked before either write.
    if (field < 0 || field >= DisplayOptions)
        return;
    m_settings.display.SetU8(field, quint8(i));
    m_view.display[field] = i;
}
