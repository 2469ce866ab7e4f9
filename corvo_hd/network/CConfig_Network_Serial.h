#pragma once

#include "corvo_hd/panel/ConfigPage.h"
#include "corvo_hd/widgets/SerialCodes.h"

#include <array>

class QComboBox;

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The RS-232 and RS-485 inputs: external controller or none, its model and the line settings.
class CConfig_Network_Serial : public ConfigPage
{
    Q_OBJECT
public:
    enum Port { Rs232, Rs485 };

    CConfig_Network_Serial(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void OnEnter() override;
    void OnEscape() override;
    void OnPort(Port port);
    void OnModeChanged(Port port, int entry);

    std::array<QComboBox *, 2> mode{}, controller{};
    std::array<CImageButton *, 2> line{};

    // The model's codes of a port, and where they go.
    SerialCodes codes(Port port) const;
    void setCodes(Port port, const SerialCodes &codes);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showModel();
    void styleLine(Port port, bool enabled);

    ConfigPanelState &m_state;
};

} // namespace corvo
