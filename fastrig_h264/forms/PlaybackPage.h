#pragma once

#include <QGroupBox>

class PlaybackDisplayLogic;
class QButtonGroup;
class QComboBox;
class QLabel;
struct H264Lists;

// The playback page "PlayBackSetup".
class PlaybackPage : public QGroupBox
{
    Q_OBJECT
public:
    PlaybackPage(PlaybackDisplayLogic &logic, QWidget *parent = nullptr);
    void FillLists(const H264Lists &lists);
    void ShowView();
    QComboBox *Combo_Playback_Channel() const { return m_channel; }
    QWidget *AudioOptions() const { return m_audioFrame; }

private:
    PlaybackDisplayLogic &m_logic;
    QComboBox *m_channel, *m_start;
    QButtonGroup *m_audio;
    QWidget *m_audioFrame;
    QLabel *m_audioLabel;
};

// The display page "DisplaySetup".
class DisplayPage : public QGroupBox
{
    Q_OBJECT
public:
    DisplayPage(PlaybackDisplayLogic &logic, QWidget *parent = nullptr);
    void FillLists(const H264Lists &lists);
    void ShowView();
    // The option that is set of the camera-name pair (it takes the focus when the page is shown).
    QWidget *CameraNameOption() const;

private:
    PlaybackDisplayLogic &m_logic;
    QButtonGroup *m_options[7] {};
    QComboBox *m_vga;
};
