#pragma once

#include "corvo_hd/widgets/PickerRunner.h"
#include "corvo_hd/widgets/SerialCodes.h"

#include <array>

class QComboBox;

namespace corvo {

// The four line settings of a PTZ or controller port. A list the user did not touch returns the code it was
// given, so a code the lists do not know survives the picker.
class CConfig_PTZ_Port : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_PTZ_Port(int cpuTypeSwap, QWidget *parent = nullptr);

    int baudCode = 0, dataBitsCode = 0, parityCode = 0, stopBitsCode = 0;
    std::array<QComboBox *, 4> list{}; // baud, data bits, parity, stop bits
    QString title;

    SerialCodes codes() const { return {baudCode, dataBitsCode, parityCode, stopBitsCode}; }
    void setCodes(const SerialCodes &c);

    void OnInitDialog() override;

protected:
    void OnOK() override;

private:
    int m_cpuTypeSwap;
    std::array<bool, 4> m_touched{};
};

} // namespace corvo
