#pragma once

#include <QGroupBox>

// The display page "DisplaySetup": on-screen items, alpha blending and the VGA mode.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4DisplayPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4DisplayPage(QWidget *parent = nullptr);
};
