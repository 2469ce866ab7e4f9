/*
 * Edits who may connect, on which ports, and whether remote restart and configuration are on.
 * RefreshFromModel loads the controls and remembers the loaded ports and addresses; CommitToModel
 * copies every control back, and ValidateEdits compares the controls with the remembered values so
 * that only edited ones are judged. The texts of the three toggle cells are working state, not
 * just display: the commit reads them. Each toggle handler therefore changes its text first and
 * then commits the whole page.
 */
#include "corvo_hd/network/CConfig_Network_Client.h"

#include "corvo_hd/network/IpAddressEdit.h"
#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace corvo {

namespace {

// The grid has rows 25 high from y 4: access in row 0, headings in row 1, address ranges in rows 2
// to 4, and ports and remote switches in rows 5 to 8.
constexpr int ClientX = 10, ClientY = 4, ClientW = 217, ClientH = 25;

} // namespace

CConfig_Network_Client::CConfig_Network_Client(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setFixedSize(474, 237);
    const auto label = [this](int id, const char *text, QRect place) {
        CImageButton *l = CellStyle::Make(this, id, tr(text), place, CellStyle::Header);
        l->setEnabled(false);
        l->textAlign = 0;
        l->SetCorners(0, 0, 0, 0, 0);
        return l;
    };
    label(4200, "CLIENT ACCESS", QRect(ClientX, ClientY, ClientW, ClientH))->SetCorners(1, 0, 0, 0, 0);
    label(4201, "BEGIN ADDRESS", QRect(ClientX, ClientY + ClientH, ClientW, ClientH));
    label(4206, "END ADDRESS", QRect(ClientX + ClientW, ClientY + ClientH, ClientW, ClientH));
    const char *lower[] = {"QVD PORT (TCP)", "WEB PORT (TCP)", "REMOTE RESTART", "REMOTE CONFIG"};
    // Only the last of these four labels, at i == 3, closes the bottom of the label column and
    // gets a corner.
    for (int i = 0; i < 4; ++i)
        label(4202 + i, lower[i], QRect(ClientX, ClientY + (5 + i) * ClientH, ClientW, ClientH))
            ->SetCorners(0, i == 3, 0, 0, 0);
    access = CellStyle::Make(this, 4286, QStringLiteral("ALL"), QRect(ClientX + ClientW, ClientY, ClientW, ClientH),
                             CellStyle::Value);
    access->SetCorners(0, 0, 1, 0, 0);
    reboot = CellStyle::Make(this, 4287, QStringLiteral("OFF"),
                             QRect(ClientX + ClientW, ClientY + 7 * ClientH, ClientW, ClientH), CellStyle::Value);
    reboot->SetCorners(0, 0, 0, 0, 0);
    config = CellStyle::Make(this, 4288, QStringLiteral("OFF"),
                             QRect(ClientX + ClientW, ClientY + 8 * ClientH, ClientW, ClientH), CellStyle::Value);
    config->SetCorners(0, 0, 0, 1, 0);
    for (int i = 0; i < 3; ++i) {
        begin[size_t(i)] = new IpAddressEdit(this);
        end[size_t(i)] = new IpAddressEdit(this);
        begin[size_t(i)]->setObjectName(QStringLiteral("control%1").arg(4305 + i));
        end[size_t(i)]->setObjectName(QStringLiteral("control%1").arg(4309 + i));
        // Each edit sits 2 pixels inside its 217 by 25 cell, hence 213 by 21; the margin lets the
        // colour filled in by paintEvent show as grid lines.
        begin[size_t(i)]->setGeometry(ClientX + 2, ClientY + (2 + i) * ClientH + 2, 213, 21);
        end[size_t(i)]->setGeometry(ClientX + 219, ClientY + (2 + i) * ClientH + 2, 213, 21);
    }
    const auto portEdit = [this](int id, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("control%1").arg(id));
        e->setAlignment(Qt::AlignCenter);
        // Restricts typing to at most ten digits but lets through an empty field or a number such
        // as 70000; the range is judged in ValidateEdits.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), e));
        e->setGeometry(ClientX + 219, ClientY + row * ClientH + 2, 213, 21);
        return e;
    };
    tcpPort = portEdit(4312, 5);
    webPort = portEdit(4313, 6);
    connect(access, &QPushButton::clicked, this, &CConfig_Network_Client::OnAccess);
    connect(reboot, &QPushButton::clicked, this, &CConfig_Network_Client::OnReboot);
    connect(config, &QPushButton::clicked, this, &CConfig_Network_Client::OnConfig);
}

void CConfig_Network_Client::enableRanges(bool on)
{
    for (int i = 0; i < 3; ++i) {
        begin[size_t(i)]->setEnabled(on);
        end[size_t(i)]->setEnabled(on);
    }
}

void CConfig_Network_Client::RefreshFromModel()
{
    const auto &n = model().network;
    // Only 1 means all addresses. Any other value shows "RANGE" and unlocks the address edits.
    access->setText(n.entireIp == 1 ? QStringLiteral("ALL") : QStringLiteral("RANGE"));
    enableRanges(n.entireIp != 1);
    for (int i = 0; i < 3; ++i) {
        // The stored form of an address depends on cpuTypeSwap, so CommitToModel has to convert
        // back with the same flag.
        begin[size_t(i)]->setValue(NetworkRules::ToControl(n.ipRangeBegin[size_t(i)], model().cpuTypeSwap));
        end[size_t(i)]->setValue(NetworkRules::ToControl(n.ipRangeEnd[size_t(i)], model().cpuTypeSwap));
    }
    tcpPort->setText(QString::number(n.csTcpPort));
    webPort->setText(QString::number(n.csWebServerPort));
    // These remembered values are set only here. Ports that a toggle has already committed to the
    // model therefore still count as edited in ValidateEdits.
    m_shownTcp = n.csTcpPort;
    m_shownWeb = n.csWebServerPort;
    for (int i = 0; i < 3; ++i) {
        // Addresses are remembered as the edits report them, after conversion, so the later
        // comparison is between values of the same form.
        m_shownBegin[size_t(i)] = begin[size_t(i)]->value();
        m_shownEnd[size_t(i)] = end[size_t(i)]->value();
    }
    reboot->setText(n.csReboot != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    config->setText(n.csConfig != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    update();
}

// Writes all fields, not just the one that changed, so the controls must have been filled by
// RefreshFromModel beforehand.
void CConfig_Network_Client::CommitToModel()
{
    auto &n = model().network;
    // The comparison needs the exact untranslated text set by RefreshFromModel and OnAccess;
    // translating the cell's text would break it.
    n.entireIp = access->text() == QLatin1String("RANGE") ? 0 : 1;
    enableRanges(n.entireIp == 0);
    for (int i = 0; i < 3; ++i) {
        n.ipRangeBegin[size_t(i)] = NetworkRules::ToModel(begin[size_t(i)]->value(), model().cpuTypeSwap);
        n.ipRangeEnd[size_t(i)] = NetworkRules::ToModel(end[size_t(i)]->value(), model().cpuTypeSwap);
    }
    n.csTcpPort = NetworkRules::Port(tcpPort->text());
    n.csWebServerPort = NetworkRules::Port(webPort->text());
    // Stores 0 or 1 only: a model value of 5 shows as "ON" and is written back as 1.
    n.csReboot = reboot->text() == QLatin1String("OFF") ? 0 : 1;
    n.csConfig = config->text() == QLatin1String("OFF") ? 0 : 1;
}

// Returns the first problem found, ports before ranges, or an empty string when there is none.
QString CConfig_Network_Client::ValidateEdits() const
{
    const struct {
        QLineEdit *edit;
        int stored;
        const char *field;
    } ports[] = {{tcpPort, m_shownTcp, "QVD PORT (TCP)"}, {webPort, m_shownWeb, "WEB PORT (TCP)"}};
    for (const auto &p : ports) {
        const int port = NetworkRules::Port(p.edit->text());
        // An unchanged port passes even if the stored number is out of range, so old settings do
        // not block other edits. With 80 loaded, typing 70000 is refused.
        if (port != p.stored && !NetworkRules::PortInRange(port))
            return tr("%1: a port is a number from 1 to 65535.").arg(tr(p.field));
    }
    for (int i = 0; i < 3; ++i) {
        const quint32 b = begin[size_t(i)]->value(), e = end[size_t(i)]->value();
        const bool edited = b != m_shownBegin[size_t(i)] || e != m_shownEnd[size_t(i)];
        // Equal ends are accepted as a range of one address. The check does not look at the access
        // setting, so an edited range is judged under "ALL" as well.
        if (edited && b > e)
            return tr("BEGIN ADDRESS %1: the range begins after its end.").arg(i + 1);
    }
    return {};
}

void CConfig_Network_Client::OnAccess()
{
    // The new text is the opposite of the model's value; CommitToModel then stores it and enables
    // or disables the address edits to match. It also carries along ports and addresses typed so
    // far.
    access->setText(model().network.entireIp == 1 ? QStringLiteral("RANGE") : QStringLiteral("ALL"));
    CommitToModel();
    access->update();
}

void CConfig_Network_Client::OnReboot()
{
    // Toggles from the model and not from the shown text; the two agree because every toggle
    // commits at once.
    reboot->setText(model().network.csReboot != 0 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    CommitToModel();
    reboot->update();
}

void CConfig_Network_Client::OnConfig()
{
    config->setText(model().network.csConfig != 0 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    CommitToModel();
    config->update();
}

void CConfig_Network_Client::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // Fills rows 2 to 4, from y 54 to 129, behind the address edits, which are child widgets and
    // so are drawn on top.
    p.fillRect(QRect(QPoint(ClientX, ClientY + 2 * ClientH), QPoint(ClientX + 2 * ClientW, ClientY + 5 * ClientH)),
               ColorRef(0x321c04));
}

} // namespace corvo
