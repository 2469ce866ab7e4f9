/*
 * Combines seven settings pages under five side buttons, two of which share a pair of tabs. The
 * constructor builds the buttons and pages, reads the sections, fills every page from the model
 * and opens the first side. OnSide then selects a side and either shows its single page or
 * captions the tabs and passes on to OnTab, which picks the page. The caption of tab1 is the state
 * that tells OnTab which pair is active.
 */
#include "corvo_hd/network/CConfig_Network.h"

#include "corvo_hd/network/CConfig_Network_Client.h"
#include "corvo_hd/network/CConfig_Network_Email_Address.h"
#include "corvo_hd/network/CConfig_Network_Email_Server.h"
#include "corvo_hd/network/CConfig_Network_Ethernet.h"
#include "corvo_hd/network/CConfig_Network_NetFrame.h"
#include "corvo_hd/network/CConfig_Network_Serial.h"
#include "corvo_hd/network/CConfig_Network_ddns.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"

#include <QPainter>

namespace corvo {

CConfig_Network::CConfig_Network(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::Network, tr("NETWORK SETUP"), parent)
{
    setObjectName(QStringLiteral("CConfig_Network"));
    // The ids and captions follow SideButton, because k is cast to that enum below and OnSide uses
    // the enum to index side.
    const int ids[5] = {1555, 1050, 1006, 1052, 1038};
    const char *captions[5] = {"NETWORK", "SERIAL", "DDNS", "E-MAIL", "NET-FRAME"};
    for (int k = 0; k < 5; ++k) {
        CImageButton *b = side[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20, 62 + 44 * k, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
        const auto which = SideButton(k);
        connect(b, &QPushButton::clicked, this, [this, which] { OnSide(which); });
    }
    tab1 = CellStyle::Make(this, 4211, tr("ETHERNET"), QRect(185, 62, 130, 32), CellStyle::Tab);
    tab2 = CellStyle::Make(this, 4212, tr("CLIENT"), QRect(315, 62, 130, 32), CellStyle::Tab);
    strip = CellStyle::Make(this, 4210, QString(), QRect(445, 62, 193, 32), CellStyle::Strip);
    strip->setEnabled(false);
    connect(tab1, &QPushButton::clicked, this, [this] { OnTab(0); });
    connect(tab2, &QPushButton::clicked, this, [this] { OnTab(1); });

    ethernet = new CConfig_Network_Ethernet(state, this);
    client = new CConfig_Network_Client(state.model, this);
    serial = new CConfig_Network_Serial(state, this);
    ddns = new CConfig_Network_ddns(state, this);
    emailAddress = new CConfig_Network_Email_Address(state.model, this);
    emailServer = new CConfig_Network_Email_Server(state.model, this);
    netFrame = new CConfig_Network_NetFrame(state, this);
    // Pages under the tabs start at y 96, below the tab row that ends at 94 and its dividing line;
    // pages without tabs start at 62, level with the first side button.
    addPage(ethernet, QPoint(170, 96));
    addPage(client, QPoint(170, 96));
    addPage(serial, QPoint(170, 62));
    addPage(ddns, QPoint(170, 62));
    addPage(emailAddress, QPoint(170, 96));
    addPage(emailServer, QPoint(170, 96));
    addPage(netFrame, QPoint(170, 62));

    // Reading comes before refreshing so that the pages show the data just read. Every page is
    // filled, even those not yet opened, because a commit such as the client page's copies
    // whatever its controls hold.
    readSections();
    for (ConfigPage *page : pages())
        page->RefreshFromModel();
    OnSide(Network);
}

QList<ConfigPage *> CConfig_Network::committingPages() const
{
    // netFrame is the one page left out of this list, and ddns comes last instead of following the
    // side button order.
    return {ethernet, client, serial, emailAddress, emailServer, ddns};
}

void CConfig_Network::showTabs(bool shown)
{
    for (CImageButton *t : {tab1, tab2, strip}) {
        t->setVisible(shown);
        t->update();
    }
}

void CConfig_Network::OnSide(SideButton button)
{
    for (CImageButton *b : side)
        b->SetChecked(b == side[size_t(button)]);
    switch (button) {
    case Network:
        // The captions must be set before OnTab(0), which reads them to choose between the
        // Ethernet and e-mail pairs.
        tab1->setText(tr("ETHERNET"));
        tab2->setText(tr("CLIENT"));
        showTabs(true);
        return OnTab(0);
    case Email:
        tab1->setText(tr("ADDRESS"));
        tab2->setText(tr("SERVER"));
        showTabs(true);
        return OnTab(0);
    case Serial:
        serial->RefreshFromModel();
        showPage(serial);
        return showTabs(false);
    case Ddns:
        ddns->RefreshFromModel();
        showPage(ddns);
        return showTabs(false);
    case NetFrame:
        netFrame->RefreshFromModel();
        showPage(netFrame);
        return showTabs(false);
    }
}

void CConfig_Network::OnTab(int tab)
{
    // Compares against the same translated string that OnSide sets, so a change to that caption
    // has to be made in both places.
    const bool ethernetPair = tab1->text() == tr("ETHERNET");
    ConfigPage *page = nullptr;
    if (ethernetPair) {
        // The cast gives both branches a common type; pointers to two sibling classes do not
        // convert to each other.
        page = tab == 0 ? static_cast<ConfigPage *>(ethernet) : client;
    } else {
        page = tab == 0 ? static_cast<ConfigPage *>(emailAddress) : emailServer;
        // Only the e-mail pair is reloaded on a tab change here; the Ethernet pair is shown
        // without a refresh from this method.
        page->RefreshFromModel();
    }
    showPage(page);
    tab1->SetChecked(tab == 0);
    tab2->SetChecked(tab == 1);
}

void CConfig_Network::paintOverlay(QPainter &painter)
{
    painter.fillRect(QRect(QPoint(175, 94), QPoint(638, 96)), ColorRef(0x321c04));
}

} // namespace corvo
