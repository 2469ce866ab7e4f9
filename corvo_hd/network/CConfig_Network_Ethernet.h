#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

class QLineEdit;

namespace corvo {

class CImageButton;
class ConfigPanelState;
class IpAddressEdit;

// The recorder's own LAN settings: DHCP, host name and the four static addresses.
class CConfig_Network_Ethernet : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_Ethernet(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    QString ValidateEdits() const override;
    void OnEnter() override;
    void OnEscape() override;
    void OnDhcp();

    CImageButton *dhcp = nullptr;
    QLineEdit *hostName = nullptr;
    std::array<IpAddressEdit *, 4> address{}; // IP, subnet mask, gateway, DNS server

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<int *, 4> modelAddresses() const;

    ConfigPanelState &m_state;
    // What the page showed when it was last refreshed: SAVE refuses only a state edited since.
    bool m_shownDhcpOff = true;
    quint32 m_shownIp = 0;
};

} // namespace corvo
