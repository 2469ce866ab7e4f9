#pragma once

#include "corvo_hd/info/ThreeValueDialog.h"

namespace corvo {

// The recorder's monitor output: border colour, alpha-blending level and screen saver.
class CConfig_Display : public ThreeValueDialog
{
    Q_OBJECT
public:
    enum Cell { Border, Alpha, Saver };

    CConfig_Display(ConfigPanelState &state, QWidget *parent = nullptr);

protected:
    std::array<int *, Count> modelValues() override;
    int next(int cell, int current) const override;
    QString text(int cell, int current) const override;
};

} // namespace corvo
