#pragma once

#include <QGroupBox>

// The camera page "CameraSetup": sequence time, spot output, per-channel title, covert, PTZ and picture, and the
// 16-channel loop-through setup.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4CameraPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4CameraPage(QWidget *parent = nullptr);
};
