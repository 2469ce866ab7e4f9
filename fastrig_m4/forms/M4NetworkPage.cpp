/*
 * Builds the network page from top to bottom: network type, login passwords, DDNS, DNS address and
 * the settings of the chosen type. The frames for static IP, DHCP and PPPoE lie in the same grid
 * cells, and the page starts with the static one visible. Showing another one after a choice is
 * left to the code that handles Combo_NetworkType.
 */
#include "fastrig_m4/forms/M4NetworkPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_m4/forms/M4PageBuild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace M4PageBuild;
using PageControls::TextBox;

M4NetworkPage::M4NetworkPage(QWidget *parent) : QGroupBox(tr("Network Setup"), parent)
{
    setObjectName(QStringLiteral("NetworkSetup"));
    FormLanguage::SetTag(this, 106);
    SetDesignSize(this, 8295, 6495);
    auto *grid = Grid(this);
    Row(grid, Caption(this, tr("Network Type"), 180), PageControls::Combo(this, "Combo_NetworkType"));

    auto *login = Frame(this, tr("Remote Connection Login Password"), 0, "Frame5(0)");
    auto *lg = Grid(login);
    // The two captions carry no text id, so unlike most captions of the page they are made with
    // the default id 0.
    Row(lg, Caption(login, tr("Admin")), TextBox(login, "txtAdminPassword", 6, true));
    Row(lg, Caption(login, tr("User")), TextBox(login, "txtUserPassword", 6, true));
    // rowCount gives the next free row: the network type took row 0, so this frame goes to row 1
    // and the DDNS frame to row 2, both across the three columns.
    grid->addWidget(login, grid->rowCount(), 0, 1, 3);

    auto *ddns = Frame(this, tr("DDNS Setup"), 230, "Frame5(1)");
    auto *dg = Grid(ddns);
    Row(dg, Caption(ddns, tr("DDNS Server Address1"), 188), TextBox(ddns, "txtDNSServer1", 15));
    Row(dg, Caption(ddns, tr("Port"), 191), TextBox(ddns, "txtDNSPort1", 4), Caption(ddns, QStringLiteral("(0~9999)")));
    Row(dg, Caption(ddns, tr("DDNS Server Address2")), TextBox(ddns, "txtDNSServer2", 15));
    Row(dg, Caption(ddns, tr("Port"), 191), TextBox(ddns, "txtDNSPort2", 4), Caption(ddns, QStringLiteral("(0~9999)")));
    Row(dg, Caption(ddns, tr("DDNS Link"), 231), Options(ddns, "DDNSLink", {QStringLiteral("OFF"), QStringLiteral("ON")}));
    grid->addWidget(ddns, grid->rowCount(), 0, 1, 3);

    Row(grid, Caption(this, tr("DNS IP"), 189, "Label5(21)"), TextBox(this, "txtDNSAddress", 15));

    // The frames of the three network types share one place; the chosen type's frame is shown.
    const int place = grid->rowCount();
    auto *fixed = Frame(this, tr("Static IP"), 0, "StaticIP");
    auto *sg = Grid(fixed);
    Row(sg, Caption(fixed, tr("Port"), 191), TextBox(fixed, "txtNetworkPort", 4), Caption(fixed, QStringLiteral("(0~9999)")));
    Row(sg, Caption(fixed, tr("IP Address"), 182), TextBox(fixed, "txtIPAddress", 15));
    Row(sg, Caption(fixed, tr("Subnet Mask"), 183), TextBox(fixed, "txtSubnetMask", 15));
    Row(sg, Caption(fixed, tr("Gateway"), 184), TextBox(fixed, "txtGateway", 15));
    // Top alignment keeps a short frame at its own height at the top of the cell instead of
    // stretching it.
    grid->addWidget(fixed, place, 0, 1, 3, Qt::AlignTop);

    auto *dhcp = Frame(this, QStringLiteral("DHCP"), 0, "DHCP");
    // Frame has already given the box its grid; Grid returns that one instead of making a second.
    Row(Grid(dhcp), Caption(dhcp, tr("Port"), 191), TextBox(dhcp, "txtDHCPPort", 4), Caption(dhcp, QStringLiteral("(0~9999)")));
    grid->addWidget(dhcp, place, 0, 1, 3, Qt::AlignTop);
    // Hidden here and below so that the overlapping frames do not show on top of each other before
    // a network type is shown.
    dhcp->hide();

    auto *pppoe = Frame(this, QStringLiteral("PPPoE"), 0, "PPPoE");
    auto *pg = Grid(pppoe);
    Row(pg, Caption(pppoe, tr("Port"), 191), TextBox(pppoe, "txtPPPOEPort", 4), Caption(pppoe, QStringLiteral("(0~9999)")));
    Row(pg, Caption(pppoe, tr("ID"), 167), TextBox(pppoe, "txtID", 31));
    Row(pg, Caption(pppoe, tr("Password"), 168), TextBox(pppoe, "txtPassword", 12, true));
    grid->addWidget(pppoe, place, 0, 1, 3, Qt::AlignTop);
    pppoe->hide();
    // The shared row takes the spare height, which keeps the rows above it compact.
    grid->setRowStretch(place, 1);
}
