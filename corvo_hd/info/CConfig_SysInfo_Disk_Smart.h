#pragma once

#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

namespace corvo {

class CImageButton;

// "HDD INFORMATION": size, bad sectors, temperature and health of each of up to eight disks.
class CConfig_SysInfo_Disk_Smart : public PickerDialog
{
    Q_OBJECT
public:
    static constexpr int Columns = 4; // SIZE, BAD SECTOR, TEMP., S.M.A.R.T

    CConfig_SysInfo_Disk_Smart(const InfoTexts::Storage &storage, QWidget *parent = nullptr);

    // cell[row][column]
    std::array<std::array<CImageButton *, Columns>, InfoTexts::MaxDisks> cell{};

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvo
