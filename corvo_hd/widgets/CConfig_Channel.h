#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

class QCheckBox;

namespace corvo {

// Chooses a set of channels, bit i for channel i + 1. Bits of channels the recorder does not have are
// kept as they came.
class CConfig_Channel : public PickerDialog
{
    Q_OBJECT
public:
    static constexpr int Boxes = 16;

    explicit CConfig_Channel(int maxChan, QWidget *parent = nullptr);

    std::array<QCheckBox *, Boxes> box{};
    int channelMask = 0;
    QString title;
    int defaultChecked = 0;
    int showDefault = 0;

    QPushButton *allButton = nullptr;
    QCheckBox *defaultBox = nullptr;

    void OnInitDialog() override;
    void OnAll();
    void OnDefault(bool ticked);

protected:
    void OnOK() override;

private:
    int m_maxChan;
};

} // namespace corvo
