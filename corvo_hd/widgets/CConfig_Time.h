#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QTimeEdit;

namespace corvo {

// A time of day; the date part of `time` passes through.
class CConfig_Time : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Time(QWidget *parent = nullptr);

    QTimeEdit *picker = nullptr;
    qint64 time = 0; // seconds since 1970, local time of day shown

    void OnInitDialog() override;

protected:
    void OnOK() override;
};

} // namespace corvo
