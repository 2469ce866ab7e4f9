/*
 * Edits the recorder's LAN settings, converting addresses between the model's integers and the
 * form the address edits use. RefreshFromModel fills the widgets and remembers the DHCP state and
 * the IP address; OnDhcp and typing then change only the widgets, and ValidateEdits compares them
 * with what was remembered. CommitToModel moves everything into the model. OnEnter and OnEscape
 * work on the temporary ini file, one saving the committed model there and the other loading the
 * model from it.
 */
#include "corvo_hd/network/CConfig_Network_Ethernet.h"

#include "corvo_hd/network/IpAddressEdit.h"
#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QLineEdit>
#include <QPainter>

namespace corvo {

namespace {

constexpr int EtherX = 10, EtherY = 20, EtherW = 217, EtherH = 25;

} // namespace

CConfig_Network_Ethernet::CConfig_Network_Ethernet(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(474, 237);
    const char *labels[] = {"DYNAMIC IP", "HOST NAME", "IP ADDRESS", "SUBNET MASK", "GATEWAY", "DNS SERVER"};
    // Row 0 holds the DHCP button, row 1 the host name and rows 2 to 5 the addresses, which is why
    // the address edits below are placed at i + 2.
    for (int r = 0; r < 6; ++r) {
        CImageButton *l = CellStyle::Make(this, 4200 + r, tr(labels[r]),
                                          QRect(EtherX, EtherY + r * EtherH, EtherW, EtherH), CellStyle::Header);
        l->setEnabled(false);
        l->textAlign = 0;
        l->SetCorners(r == 0, r == 5, 0, 0, 0);
    }
    dhcp = CellStyle::Make(this, 4309, QStringLiteral("OFF"), QRect(EtherX + EtherW, EtherY, EtherW, EtherH),
                           CellStyle::Value);
    dhcp->SetCorners(0, 0, 1, 0, 0);
    hostName = new QLineEdit(this);
    hostName->setObjectName(QStringLiteral("control1634"));
    hostName->setAlignment(Qt::AlignCenter);
    hostName->setGeometry(EtherX + 219, EtherY + EtherH + 2, 213, 21);
    for (int i = 0; i < 4; ++i) {
        address[size_t(i)] = new IpAddressEdit(this);
        address[size_t(i)]->setObjectName(QStringLiteral("control%1").arg(1314 + i));
        address[size_t(i)]->setGeometry(EtherX + 219, EtherY + (i + 2) * EtherH + 2, 213, 21);
    }
    connect(dhcp, &QPushButton::clicked, this, &CConfig_Network_Ethernet::OnDhcp);
}

// Pointers into the live model in the order of the address edits. Refresh and commit both go
// through this list, so edit and setting stay paired as long as the order is kept.
std::array<int *, 4> CConfig_Network_Ethernet::modelAddresses() const
{
    auto &n = model().network;
    return {&n.ipAddr, &n.subnetMask, &n.gateway, &n.dnsServer};
}

void CConfig_Network_Ethernet::RefreshFromModel()
{
    const auto &n = model().network;
    dhcp->setText(n.DHCP != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    hostName->setText(n.hostname);
    const auto values = modelAddresses();
    // The byte order depends on cpuTypeSwap. CommitToModel passes the same flag to the opposite
    // conversion, and the two must agree or an address would change merely by being shown and
    // saved.
    for (int i = 0; i < 4; ++i)
        address[size_t(i)]->setValue(NetworkRules::ToControl(*values[size_t(i)], model().cpuTypeSwap));
    for (IpAddressEdit *a : address)
        a->setEnabled(dhcp->text() == QLatin1String("OFF"));
    // Taken from the widgets after they are filled, so ValidateEdits later compares values in the
    // same form.
    m_shownDhcpOff = dhcp->text() == QLatin1String("OFF");
    m_shownIp = address[0]->value();
    update();
}

// Changes only the widgets, so the model keeps the old DHCP value until CommitToModel runs. The
// addresses are disabled but not cleared, and return unchanged when DHCP is switched off again.
void CConfig_Network_Ethernet::OnDhcp()
{
    const bool turnOn = dhcp->text() != QLatin1String("ON");
    for (IpAddressEdit *a : address)
        a->setEnabled(!turnOn);
    dhcp->setText(turnOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
    dhcp->update();
}

// Addresses are stored even while DHCP is on, so the static set is still there when it is turned
// off later.
void CConfig_Network_Ethernet::CommitToModel()
{
    auto &n = model().network;
    n.DHCP = dhcp->text() == QLatin1String("OFF") ? 0 : 1;
    n.hostname = hostName->text();
    const auto values = modelAddresses();
    for (int i = 0; i < 4; ++i)
        *values[size_t(i)] = NetworkRules::ToModel(address[size_t(i)]->value(), model().cpuTypeSwap);
}

QString CConfig_Network_Ethernet::ValidateEdits() const
{
    // A recorder without DHCP and without an address is unreachable; refused only when this edit made it so.
    const bool dhcpOff = dhcp->text() == QLatin1String("OFF");
    const quint32 ip = address[0]->value();
    const bool edited = dhcpOff != m_shownDhcpOff || ip != m_shownIp;
    if (dhcpOff && ip == 0 && edited)
        return tr("IP ADDRESS: 0.0.0.0 is no address; enter one or turn DYNAMIC IP on.");
    return {};
}

// The commit must come first, because SaveSystemInfo is handed the model and would otherwise miss
// the values still in the widgets.
void CConfig_Network_Ethernet::OnEnter()
{
    CommitToModel();
    m_state.workingCopy().SaveSystemInfo(model(), m_state.workingCopy().tempIniPath());
}

// Nothing is committed here, so edits still in the widgets do not reach the model before it is
// loaded from the temporary file.
void CConfig_Network_Ethernet::OnEscape()
{
    m_state.workingCopy().LoadWorkingCopy(model(), m_state.workingCopy().tempIniPath());
}

void CConfig_Network_Ethernet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // Ground for the host name and the four addresses. The DHCP row is left out because its button
    // fills the cell itself.
    p.fillRect(QRect(QPoint(EtherX + EtherW, EtherY + EtherH), QPoint(EtherX + 2 * EtherW, EtherY + 6 * EtherH)),
               ColorRef(0x321c04));
}

} // namespace corvo
