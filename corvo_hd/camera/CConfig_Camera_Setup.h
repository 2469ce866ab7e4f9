#pragma once

#include "corvo_hd/camera/CameraPage.h"

#include <array>

namespace corvo {

class CEditExt;
class CImageButton;

// Camera names, installed and hidden states, and the camera label mode; four cameras at a time.
class CConfig_Camera_Setup : public CameraPage
{
    Q_OBJECT
public:
    static constexpr int NameTyped = 13;

    CConfig_Camera_Setup(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void FillRows(int first) override;
    void CommitToModel() override;
    void OnInstallAll();
    void OnHiddenAll();

    CImageButton *title = nullptr, *nightMode = nullptr, *installAll = nullptr, *hiddenAll = nullptr;
    std::array<CImageButton *, 4> label{}, install{}, hidden{};
    std::array<CEditExt *, 4> name{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int firstShown() const;
};

} // namespace corvo
