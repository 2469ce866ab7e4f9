#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QLabel;
class QScrollBar;

namespace corvo {

// A number on a slider between a minimum and a maximum; line and page steps both move by one.
class CConfig_Number : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Number(QWidget *parent = nullptr);

    QString title;
    int minimum = 0, maximum = 0;
    int value = 0;

    QScrollBar *bar = nullptr;
    QLabel *minimumText = nullptr, *maximumText = nullptr, *valueText = nullptr;

    void OnInitDialog() override;

protected:
    void setValue(int v);
};

// The same with a day-mode check box that fixes the value at 1.
class CConfig_NumberS : public CConfig_Number
{
    Q_OBJECT
public:
    explicit CConfig_NumberS(QWidget *parent = nullptr);

    int dayMode = 0;
    class QCheckBox *dayBox = nullptr;

    void OnInitDialog() override;
    void OnDayMode(bool ticked);
};

} // namespace corvo
