#pragma once

#include "corvo_hd/info/ThreeValueDialog.h"

namespace corvo {

// Which channel playback starts on, from how long ago, and with or without sound.
class CConfig_Playback : public ThreeValueDialog
{
    Q_OBJECT
public:
    enum Cell { Channel, StartingPoint, Audio };

    CConfig_Playback(ConfigPanelState &state, QWidget *parent = nullptr);

protected:
    std::array<int *, Count> modelValues() override;
    int next(int cell, int current) const override;
    QString text(int cell, int current) const override;
    void showValues() override;
};

} // namespace corvo
