#pragma once

#include <QGroupBox>

// The system page "SystemSetup": recorder name, id and password, key lock, clock, buzzers, menu language, disk and
// auxiliary ports.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4SystemPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4SystemPage(QWidget *parent = nullptr);
};
