#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

class QComboBox;

namespace corvo {

// A recorder user's three permissions: PLAYBACK (2), BACKUP (4), PTZ (1). OK keeps only these bits.
class CConfig_Account_Perm : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Account_Perm(QWidget *parent = nullptr);

    int bits = 0;
    std::array<QComboBox *, 3> list{}; // PLAYBACK 4569, BACKUP 4570, PTZ 4571

    void OnInitDialog() override;

protected:
    void OnOK() override;
};

} // namespace corvo
