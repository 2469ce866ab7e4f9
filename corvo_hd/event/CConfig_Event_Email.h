#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

class QCheckBox;

namespace corvo {

struct ConfigModel;

// Which of the configured e-mail recipients hear of one camera's event. Boxes stand only for filled
// addresses, packed from the top; bits of empty addresses are cleared on OK.
class CConfig_Event_Email : public PickerDialog
{
    Q_OBJECT
public:
    static constexpr int Boxes = 6;

    explicit CConfig_Event_Email(const ConfigModel &model, QWidget *parent = nullptr);

    std::array<int, Boxes> slotAddress{};
    int addressMask = 0;
    int camera = 0; // 99: all cameras
    std::array<QCheckBox *, Boxes> box{};
    QCheckBox *allBox = nullptr;

    void OnInitDialog() override;
    void OnAll(bool ticked);
    void OnBox();

protected:
    void OnOK() override;

private:
    const ConfigModel &m_model;
};

} // namespace corvo
