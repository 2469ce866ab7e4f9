#pragma once

#include <QGroupBox>

// The network page "NetworkSetup": network type, remote-login passwords, DDNS, the DNS address and the frames of
// the three network types (one shown at a time).
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4NetworkPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4NetworkPage(QWidget *parent = nullptr);
};
