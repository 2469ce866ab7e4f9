/*
 * Declares a page whose click handlers take a visible row from 0 to 3, while codes and setCodes
 * take a camera index; the camera is firstShown() plus the row.
 */
#pragma once

#include "corvo_hd/camera/CameraPage.h"
#include "corvo_hd/widgets/SerialCodes.h"

#include <array>

class QComboBox;

namespace corvo {

class CImageButton;

// Each camera's PTZ port settings, address and protocol; four cameras at a time.
class CConfig_Camera_PTZ : public CameraPage
{
    Q_OBJECT
public:
    CConfig_Camera_PTZ(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void FillRows(int first) override;
    void CommitToModel() override;
    void OnPort(int row);
    void OnId(int row);
    void OnPortAll();
    void OnTypeAll();

    // Entry k of each array belongs to camera firstShown() + k, not to camera k.
    std::array<CImageButton *, 4> label{}, port{}, id{};
    std::array<QComboBox *, 4> type{};
    CImageButton *portAll = nullptr, *typeAll = nullptr;

    SerialCodes codes(int camera) const;
    void setCodes(int camera, const SerialCodes &codes);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int firstShown() const;
};

} // namespace corvo
