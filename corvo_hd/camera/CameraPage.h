#pragma once

#include "corvo_hd/panel/ConfigPage.h"

namespace corvo {

class ConfigPanelState;

// What every camera page shares: Enter commits the page and writes the system information into the working
// copy, Esc reads the system information back; a scroll commits the rows still shown before refilling.
class CameraPage : public ConfigPage
{
    Q_OBJECT
public:
    CameraPage(ConfigPanelState &state, QWidget *parent);

    void OnEnter() override;
    void OnEscape() override;

protected:
    void OnScrolled(int first) override;
    ConfigPanelState &state() const { return m_state; }

private:
    ConfigPanelState &m_state;
};

} // namespace corvo
