#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QLabel;

namespace corvo {

class CImageButton;

// One event action: an alarm output with its delay and duration (mode 0), or a PTZ preset to call with its
// camera and number (mode 1).
class CEventAction : public PickerDialog
{
    Q_OBJECT
public:
    explicit CEventAction(QWidget *parent = nullptr);

    int mode = 0;
    QString title;
    QString label1, label2, label3;
    int value1 = 0;
    int minimum2 = 0, minimum3 = 0, maximum2 = 0, maximum3 = 0;
    int value2 = 0, value3 = 0;

    CImageButton *button1 = nullptr; // 4172
    CImageButton *button2 = nullptr; // 4173
    CImageButton *button3 = nullptr; // 4174

    void OnInitDialog() override;
    void OnValue1();
    void OnValue2();
    void OnValue3();

private:
    void showValues();
    QLabel *m_label[3] = {};
};

} // namespace corvo
