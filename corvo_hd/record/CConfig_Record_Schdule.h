#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;
class ScheduleGrid;

// The weekly record plan, painted cell by cell with REC 1, REC 2, REC 3 or NONE. The mode chosen stays
// while the category is open.
class CConfig_Record_Schdule : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Record_Schdule(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void OnMode(int mode);

    ScheduleGrid *grid = nullptr;
    std::array<CImageButton *, 4> modeButton{};

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvo
