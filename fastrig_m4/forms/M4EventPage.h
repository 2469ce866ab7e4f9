#pragma once

#include <QGroupBox>

// The event page "EventSetup": motion, sensors, alarm output, FTP, FTP trigger and e-mail.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4EventPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4EventPage(QWidget *parent = nullptr);
};
