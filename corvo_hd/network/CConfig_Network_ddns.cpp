/*
 * Edits the dynamic DNS account and the router IP switch. The server is stored by name while the
 * box works by index, so RefreshFromModel looks the name up in the filtered list and CommitToModel
 * writes the selected text back. The router button keeps its state in its text; a click commits
 * the whole page, so fields typed before it reach the model at the same moment.
 */
#include "corvo_hd/network/CConfig_Network_ddns.h"

#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace corvo {

namespace {

// The server row stands alone at y = 20. The other rows start 43 pixels lower, which leaves a gap
// of 18 pixels after its 25.
constexpr int DdnsX = 10, DdnsY = 20, DdnsW = 185, DdnsH = 25;

} // namespace

CConfig_Network_ddns::CConfig_Network_ddns(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(470, 276);
    CImageButton *first =
        CellStyle::Make(this, 4200, tr("DDNS SERVER"), QRect(DdnsX, DdnsY, DdnsW, DdnsH), CellStyle::Header);
    first->setEnabled(false);
    first->textAlign = 0;
    // Both left corners are set because this single row is the top and the bottom of its block.
    first->SetCorners(1, 1, 0, 0, 0);
    const char *labels[] = {"HOST NAME", "USER NAME", "PASSWORD", "ROUTER IP"};
    for (int i = 0; i < 4; ++i) {
        CImageButton *l = CellStyle::Make(this, 4201 + i, tr(labels[i]),
                                          QRect(DdnsX, DdnsY + 43 + i * DdnsH, DdnsW, DdnsH), CellStyle::Header);
        l->setEnabled(false);
        l->textAlign = 0;
        l->SetCorners(i == 0, i == 3, 0, 0, 0);
    }
    server = new QComboBox(this);
    server->setObjectName(QStringLiteral("control4311"));
    server->setGeometry(DdnsX + DdnsW + 4, DdnsY + 2, 256, 21);
    // The loop fills the named members through their addresses. Their order has to match the
    // labels above, or a field would stand beside the wrong caption.
    QLineEdit **edits[3] = {&host, &user, &password};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *e = *edits[i] = new QLineEdit(this);
        e->setObjectName(QStringLiteral("control%1").arg(4312 + i));
        e->setGeometry(DdnsX + DdnsW + 4, DdnsY + 43 + i * DdnsH + 2, 256, 21);
    }
    password->setEchoMode(QLineEdit::Password);
    routerIp = CellStyle::Make(this, 4310, QStringLiteral("OFF"),
                               QRect(DdnsX + DdnsW, DdnsY + 43 + 3 * DdnsH, 266, DdnsH), CellStyle::Value);
    routerIp->SetCorners(0, 0, 0, 1, 0);
    connect(routerIp, &QPushButton::clicked, this, &CConfig_Network_ddns::OnRouterIp);
}

void CConfig_Network_ddns::RefreshFromModel()
{
    QStringList &names = m_state.lists.ddnsServers;
    // The filtered names replace the shared list, and the box and the lookup below both use them.
    // Searching an unfiltered list could give an index that means another entry in the box.
    names = NetworkRules::UsableList(names, false);
    server->clear();
    server->addItems(names);
    const auto &n = model().network;
    server->setCurrentIndex(NetworkRules::IndexOf(names, n.ddnsServer));
    host->setText(n.ddnsHost);
    user->setText(n.ddnsUsername);
    password->setText(n.ddnsPasswd);
    routerIp->setText(n.ddnsPIR != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    update();
}

// Copies the page into the model. For the router switch any text but OFF counts as on, so a
// nonzero value other than 1 is stored as 1.
void CConfig_Network_ddns::CommitToModel()
{
    auto &n = model().network;
    // With nothing selected, for example when the list is empty, the stored server name is kept
    // instead of being replaced by an empty text.
    if (server->currentIndex() >= 0)
        n.ddnsServer = server->currentText();
    n.ddnsHost = host->text();
    n.ddnsUsername = user->text();
    n.ddnsPasswd = password->text();
    n.ddnsPIR = routerIp->text() == QLatin1String("OFF") ? 0 : 1;
}

// Toggles from the stored value: 1 turns to OFF, anything else to ON. The commit must follow the
// text change, because it reads the new state from the button. No other widget depends on the
// switch, so repainting the button is enough and a full refresh is not needed.
void CConfig_Network_ddns::OnRouterIp()
{
    routerIp->setText(model().network.ddnsPIR == 1 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    CommitToModel();
    routerIp->update();
}

void CConfig_Network_ddns::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // Two separate grounds, so the page background shows through the gap between them. The second
    // covers the three text fields only, as the router button fills its own row.
    p.fillRect(QRect(QPoint(DdnsX + DdnsW, DdnsY), QPoint(DdnsX + DdnsW + 266, DdnsY + DdnsH)), ColorRef(0x321c04));
    p.fillRect(QRect(QPoint(DdnsX + DdnsW, DdnsY + 43), QPoint(DdnsX + DdnsW + 266, DdnsY + 43 + 3 * DdnsH)),
               ColorRef(0x321c04));
}

} // namespace corvo
