#pragma once

#include "corvo_hd/panel/ConfigPage.h"

class QComboBox;
class QLineEdit;

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The dynamic-DNS service, its host, user and password, and the ROUTER IP switch.
class CConfig_Network_ddns : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_ddns(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void OnRouterIp();

    QComboBox *server = nullptr;
    QLineEdit *host = nullptr, *user = nullptr, *password = nullptr;
    CImageButton *routerIp = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfigPanelState &m_state;
};

} // namespace corvo
