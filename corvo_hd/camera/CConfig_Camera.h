#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_Camera_PTZ;
class CConfig_Camera_Privatezone;
class CConfig_Camera_Seq;
class CConfig_Camera_Setup;
class CConfig_Camera_Spot;

// The cameras: names and installation, PTZ, spot outputs and the monitor sequence. While open it is the
// panel's open category dialog, so the host can close it as CLOSE would.
class CConfig_Camera : public CategoryDialog
{
    Q_OBJECT
public:
    enum SubPage { Camera, Ptz, Spot, Sequence, PrivateZone };

    CConfig_Camera(ConfigPanelState &state, QWidget *parent = nullptr);
    ~CConfig_Camera() override;

    void OnSubPage(SubPage page);

    std::array<CImageButton *, 6> side{};
    CConfig_Camera_Setup *setup = nullptr;
    CConfig_Camera_PTZ *ptz = nullptr;
    CConfig_Camera_Spot *spot = nullptr;
    CConfig_Camera_Seq *sequence = nullptr;
    CConfig_Camera_Privatezone *privateZone = nullptr;

    void done(int result) override;

protected:
    QList<ConfigPage *> committingPages() const override;

private:
    void unregister();
};

} // namespace corvo
