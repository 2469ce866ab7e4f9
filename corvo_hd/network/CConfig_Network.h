/*
 * Declares a dialog that moves between its pages on two levels: OnSide chooses a side button, and
 * for the two tabbed sides OnTab chooses the page. The page pointers are filled by the constructor
 * and are valid for both methods from then on.
 */
#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_Network_Client;
class CConfig_Network_ddns;
class CConfig_Network_Email_Address;
class CConfig_Network_Email_Server;
class CConfig_Network_Ethernet;
class CConfig_Network_NetFrame;
class CConfig_Network_Serial;

// The recorder's network settings: Ethernet and client access, serial ports, DDNS, e-mail and the
// per-camera network frame rate.
class CConfig_Network : public CategoryDialog
{
    Q_OBJECT
public:
    // The values double as indexes into side, so Email, being 3, belongs to side[3]; reordering
    // them means reordering the ids and captions in the constructor.
    enum SideButton { Network, Serial, Ddns, Email, NetFrame };

    CConfig_Network(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnSide(SideButton button);
    void OnTab(int tab);

    std::array<CImageButton *, 5> side{};
    CImageButton *tab1 = nullptr, *tab2 = nullptr, *strip = nullptr;
    CConfig_Network_Ethernet *ethernet = nullptr;
    CConfig_Network_Client *client = nullptr;
    CConfig_Network_Serial *serial = nullptr;
    CConfig_Network_ddns *ddns = nullptr;
    CConfig_Network_Email_Address *emailAddress = nullptr;
    CConfig_Network_Email_Server *emailServer = nullptr;
    CConfig_Network_NetFrame *netFrame = nullptr;

protected:
    QList<ConfigPage *> committingPages() const override;
    void paintOverlay(QPainter &painter) override;

private:
    void showTabs(bool shown);
};

} // namespace corvo
