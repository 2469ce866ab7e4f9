#pragma once

#include <QGroupBox>

// The playback page "PlayBackSetup": playback channel, starting point and audio.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4PlaybackPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4PlaybackPage(QWidget *parent = nullptr);
};
