#pragma once

#include <QGroupBox>

// The record page "RecordSetup": resolution, audio sync and the shown entry's quality, frame rate and record mode,
// with the running total and the budget of the frame rates.
// It only holds the controls; the main window shows the settings in them and handles their choices.
class M4RecordPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit M4RecordPage(QWidget *parent = nullptr);
};
