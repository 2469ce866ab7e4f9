/*
 * Builds the network page and keeps its widgets in step with the network logic. Choices in lists
 * and option buttons go to the logic at once, while text boxes are committed when the user leaves
 * them or all together through Commit(). The way back is ShowView(), which copies the logic's view
 * into the widgets. FillLists() supplies the fixed lists and should run before ShowView() selects
 * entries in them. m_committing is shared by the handlers that can raise a message box, so that
 * the loss of focus this causes does not start another commit.
 */
#include "fastrig_h264/forms/NetworkPage.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace PageControls;
using B = NetworkPageLogic;

namespace {

// The object name, the length limit and the key filter of one text box.
struct BoxSpec { const char *name; int maxLength; TextBoxFilter::KeyFilter filter; };
// The rows are read by box number, so they must stand in the order of NetworkPageLogic::Box. Four
// digits keep a port within 0 to 9999, and 15 characters hold four three-digit address parts with
// their dots. The text limits of 31 and 12 are one less than the 32 and 13 bytes of the fields
// they are stored in.
const BoxSpec kBoxes[B::Boxes] = {
    {"txtDNSServer1", 31, &KeyFilters::IsTextKey}, {"txtDNSPort1", 4, &KeyFilters::IsDigitKey},
    {"txtDNSAddress", 15, &KeyFilters::IsIPAddressKey}, {"txtNetworkPort", 4, &KeyFilters::IsDigitKey},
    {"txtIPAddress", 15, &KeyFilters::IsIPAddressKey}, {"txtSubnetMask", 15, &KeyFilters::IsIPAddressKey},
    {"txtGateway", 15, &KeyFilters::IsIPAddressKey}, {"txtDHCPPort", 4, &KeyFilters::IsDigitKey},
    {"txtPPPOEPort", 4, &KeyFilters::IsDigitKey}, {"txtID", 31, &KeyFilters::IsTextKey},
    {"txtPassword", 12, &KeyFilters::IsTextKey},
};

} // namespace

NetworkPage::NetworkPage(NetworkPageLogic &logic, QWidget *parent) : QGroupBox(tr("Network Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("NetworkSetup"));
    FormLanguage::SetTag(this, 106);
    for (int b = 0; b < B::Boxes; ++b) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(kBoxes[b].name));
        TextBoxFilter::Install(e, kBoxes[b].filter, kBoxes[b].maxLength);
        // editingFinished comes on Enter as well as on loss of focus. b is captured by value
        // because the loop variable is gone when the signal arrives.
        connect(e, &QLineEdit::editingFinished, this, [this, b] { leave(B::Box(b)); });
        m_boxes[b] = e;
    }
    m_boxes[B::Password]->setEchoMode(QLineEdit::Password);
    const QString portHint = QStringLiteral("(0~9999)");

    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    auto *ddns = new QGroupBox(tr("DDNS Setup"), this);
    ddns->setObjectName(QStringLiteral("Frame_DynamicDNS"));
    FormLanguage::SetTag(ddns, 230);
    auto *dg = new QGridLayout(ddns);
    dg->addWidget(Label(ddns, tr("DDNS Server Address1"), 188), 0, 0);
    dg->addWidget(m_boxes[B::DnsServer1], 0, 1);
    dg->addWidget(Label(ddns, tr("Port"), 191), 0, 2);
    dg->addWidget(m_boxes[B::DnsPort1], 0, 3);
    dg->addWidget(Label(ddns, portHint, 0), 0, 4);
    grid->addWidget(ddns, 0, 0, 1, 4);

    grid->addWidget(Label(this, tr("Network Type"), 180), 1, 0);
    m_type = Combo(this, "Combo_NetworkType");
    grid->addWidget(m_type, 1, 1);
    m_dnsAddressLabel = Label(this, tr("DNS IP"), 189, "NetworkSetupLabel(1)");
    grid->addWidget(m_dnsAddressLabel, 1, 2);
    grid->addWidget(m_boxes[B::DnsAddress], 1, 3);

    // The three addressing frames share one place below the network type.
    auto *place = new QWidget(this);
    // A box layout gives no room to hidden widgets, so the frame left visible by ShowView() takes
    // the whole place.
    auto *pl = new QHBoxLayout(place);
    pl->setContentsMargins(0, 0, 0, 0);
    const char *frameNames[] = {"StaticIP", "DHCP", "PPPoE"};
    // The frame index is the network type that Frame() takes: 0 static, 1 DHCP, 2 PPPoE. A change
    // of this order must also be made in ShowView().
    for (int f = 0; f < 3; ++f) {
        auto *frame = new QGroupBox(place);
        frame->setObjectName(QLatin1String(frameNames[f]));
        m_frames[f] = frame;
        pl->addWidget(frame);
    }
    auto *sg = new QGridLayout(m_frames[0]);
    // Receives the frame of each option group in turn; it must be placed or hidden before the next
    // call to Options() overwrites it.
    QWidget *optFrame = nullptr;
    sg->addWidget(Label(m_frames[0], tr("DDNS Link"), 231), 0, 0);
    m_ddnsLink = Options(m_frames[0], "DDNSLink", {"OFF", "ON"}, &optFrame);
    sg->addWidget(optFrame, 0, 1);
    sg->addWidget(Label(m_frames[0], tr("Port"), 191), 0, 2);
    sg->addWidget(m_boxes[B::NetworkPort], 0, 3);
    sg->addWidget(Label(m_frames[0], portHint, 0), 0, 4);
    sg->addWidget(Label(m_frames[0], tr("IP Address"), 182), 1, 0);
    sg->addWidget(m_boxes[B::IpAddress], 1, 1);
    sg->addWidget(Label(m_frames[0], tr("Subnet Mask"), 183), 1, 2);
    sg->addWidget(m_boxes[B::SubnetMask], 1, 3);
    sg->addWidget(Label(m_frames[0], tr("Gateway"), 184), 2, 0);
    sg->addWidget(m_boxes[B::Gateway], 2, 1);
    auto *hg = new QGridLayout(m_frames[1]);
    hg->addWidget(Label(m_frames[1], tr("Port"), 191), 0, 0);
    hg->addWidget(m_boxes[B::DhcpPort], 0, 1);
    hg->addWidget(Label(m_frames[1], portHint, 0), 0, 2);
    hg->setColumnStretch(3, 1);
    auto *pg = new QGridLayout(m_frames[2]);
    pg->addWidget(Label(m_frames[2], tr("Port"), 191), 0, 0);
    pg->addWidget(m_boxes[B::PppoePort], 0, 1);
    pg->addWidget(Label(m_frames[2], portHint, 0), 0, 2);
    pg->addWidget(Label(m_frames[2], tr("ID"), 167), 1, 0);
    pg->addWidget(m_boxes[B::Id], 1, 1);
    pg->addWidget(Label(m_frames[2], tr("Password"), 168), 1, 2);
    pg->addWidget(m_boxes[B::Password], 1, 3);
    grid->addWidget(place, 2, 0, 1, 4);

    auto *jpeg = new QGroupBox(tr("Jpeg Frame rate"), this);
    jpeg->setObjectName(QStringLiteral("FrmJpegFPS"));
    FormLanguage::SetTag(jpeg, 311);
    auto *jg = new QHBoxLayout(jpeg);
    m_jpegChannel = Combo(jpeg, "Combo_Jpeg_FPS_CH");
    jg->addWidget(m_jpegChannel);
    jg->addWidget(Label(jpeg, tr("Frame rate(FPS)"), 312));
    m_jpegFps = Combo(jpeg, "Combo_Jpeg_FPS");
    jg->addWidget(m_jpegFps);
    grid->addWidget(jpeg, 3, 0, 1, 2);
    grid->addWidget(Label(this, tr("Bandwidth Limitation"), 341), 3, 2);
    m_bandwidth = Combo(this, "Combo_Bandwidth");
    grid->addWidget(m_bandwidth, 3, 3);

    auto *dual = new QGroupBox(tr("Dual Codec Setup"), this);
    dual->setObjectName(QStringLiteral("DualCodecSetup"));
    auto *ug = new QGridLayout(dual);
    ug->addWidget(Label(dual, tr("Resolution"), 130), 0, 0);
    // These texts stand only until FillLists() replaces them with the resolutions of the lists.
    m_dualResolution = Options(dual, "DualResolution", {"720 x 240", "360 x 240", "720 x 480"}, &optFrame);
    ug->addWidget(optFrame, 0, 1, 1, 3);
    ug->addWidget(Label(dual, tr("Channel"), 110), 1, 0);
    m_dualChannel = Combo(dual, "Combo_DualRecordChannel");
    ug->addWidget(m_dualChannel, 1, 1);
    ug->addWidget(Label(dual, tr("Quality"), 131), 1, 2);
    m_dualQuality = Combo(dual, "Combo_DualQuality");
    ug->addWidget(m_dualQuality, 1, 3);
    ug->addWidget(Label(dual, tr("Frame Rate(FPS)"), 133), 2, 0);
    m_dualFps = Combo(dual, "Combo_DualFPS");
    ug->addWidget(m_dualFps, 2, 1);
    // The labels in this row read together as "(Current x / Max y)"; ShowView() fills in the two
    // numbers.
    auto *totals = new QWidget(dual);
    auto *th = new QHBoxLayout(totals);
    th->setContentsMargins(0, 0, 0, 0);
    th->addWidget(Label(totals, tr("(Current"), 136));
    m_dualCurrent = Label(totals, QString(), 0, "DualCurrent");
    th->addWidget(m_dualCurrent);
    th->addWidget(Label(totals, QStringLiteral("/"), 0));
    th->addWidget(Label(totals, tr("Max"), 137));
    m_dualMax = Label(totals, QString(), 0, "DualMax");
    th->addWidget(m_dualMax);
    th->addWidget(Label(totals, QStringLiteral(")"), 0));
    th->addStretch(1);
    ug->addWidget(totals, 2, 2, 1, 2);
    m_dualAudio = Options(dual, "Opt_DualAudioRecord", {"Off", "On"}, &optFrame);
    optFrame->hide(); // never shown; the refresh still sets it
    grid->addWidget(dual, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);

    // QComboBox::activated reports a user's choice and not an index set by code, so selecting
    // entries in ShowView() does not write back to the logic. The view is shown again here because
    // the type decides which frame and whether the DNS address are visible.
    connect(m_type, &QComboBox::activated, this, [this](int k) { m_logic.ChooseNetworkType(k); ShowView(); });
    connect(m_bandwidth, &QComboBox::activated, this, [this](int k) { m_logic.ChooseBandwidth(k); });
    connect(m_ddnsLink, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseDdnsLink(i); });
    connect(m_dualAudio, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseDualAudio(i); });
    // Another channel brings its own stored rate, so the view must be shown again; a choice of the
    // rate itself changes nothing else on the page.
    connect(m_jpegChannel, &QComboBox::activated, this, [this](int e) { m_logic.ChooseJpegChannel(e); ShowView(); });
    connect(m_jpegFps, &QComboBox::activated, this, [this](int k) { m_logic.ChooseJpegFps(k); });
    connect(m_dualChannel, &QComboBox::activated, this, [this](int e) { m_logic.ChooseDualEntry(e); ShowView(); });
    // The resolution changes the rate list, the selected rate and the maximum, which only
    // ShowView() brings to the widgets.
    connect(m_dualResolution, &QButtonGroup::idClicked, this, [this](int r) {
        m_logic.ChooseDualResolution(r);
        ShowView();
    });
    connect(m_dualQuality, &QComboBox::activated, this, [this](int k) { m_logic.ChooseDualQuality(k); });
    // A refused rate makes the logic raise its message, which can take the focus. The flag keeps
    // leave() and a second run of this handler out until the view is shown.
    connect(m_dualFps, &QComboBox::activated, this, [this](int k) {
        if (m_committing)
            return;
        m_committing = true;
        m_logic.CheckDualFrameRate(k);
        ShowView();
        m_committing = false;
    });
}

// The two frame rate lists are missing here because they depend on the logic's state; ShowView()
// takes them from the view.
void NetworkPage::FillLists(const H264Lists &lists)
{
    SetItems(m_type, lists.networkTypes);
    SetItems(m_jpegChannel, lists.channelsAll);
    SetItems(m_dualChannel, lists.channelsAll);
    SetItems(m_dualQuality, lists.qualities);
    SetItems(m_bandwidth, lists.bandwidths);
    // The buttons are found by the ids 0 to 2, the same numbers the logic stores as the
    // resolution. value() gives an empty text when the list is shorter.
    for (int i = 0; i < 3; ++i)
        m_dualResolution->button(i)->setText(lists.resolutions.value(i));
}

void NetworkPage::ShowView()
{
    const NetworkPageLogic::View &v = m_logic.view();
    Show(m_type, v.networkType);
    Show(m_ddnsLink, v.ddnsLink);
    // setText() does not emit editingFinished, so this does not start a commit. It replaces
    // whatever the boxes held, including text not yet committed.
    for (int b = 0; b < B::Boxes; ++b)
        m_boxes[b]->setText(v.boxes[b]);
    // The items must be in place before the rate is selected, as the index counts in the new list.
    // The dual-codec rates below need the same order.
    SetItems(m_jpegFps, v.jpegItems);
    Show(m_jpegChannel, v.jpegChannel);
    Show(m_jpegFps, v.jpegFps);
    Show(m_dualResolution, v.dualResolution);
    Show(m_dualChannel, v.dualEntry);
    Show(m_dualAudio, v.dualAudio);
    Show(m_dualQuality, v.dualQuality);
    SetItems(m_dualFps, v.dualItems);
    Show(m_dualFps, v.dualFps);
    m_dualCurrent->setText(v.dualCurrent);
    m_dualMax->setText(v.dualMax);
    Show(m_bandwidth, v.bandwidth);
    m_frames[0]->setVisible(v.staticShown);
    m_frames[1]->setVisible(v.dhcpShown);
    m_frames[2]->setVisible(v.pppoeShown);
    // The DNS address box and its label are separate widgets outside the frames, so both must be
    // switched to hide the pair under DHCP.
    m_boxes[B::DnsAddress]->setVisible(v.dnsAddressShown);
    m_dnsAddressLabel->setVisible(v.dnsAddressShown);
}

void NetworkPage::leave(NetworkPageLogic::Box box)
{
    // The message box of a refusal takes the focus from the box; that must not check it again.
    if (m_committing)
        return;
    m_committing = true;
    const bool ok = m_logic.CommitBox(box, m_boxes[box]->text());
    // The text comes back from the logic, since the check may have replaced what was typed.
    m_boxes[box]->setText(m_logic.view().boxes[box]);
    // A box in a hidden frame cannot take the focus. isVisibleTo() asks about the box within this
    // page, whether or not the page itself is on screen.
    if (!ok && m_boxes[box]->isVisibleTo(this))
        m_boxes[box]->setFocus();
    m_committing = false;
}

// Unlike leave(), this checks every box, also those in hidden frames, so a refusal can come from a
// box the user does not see; the result is then false without a move of the focus.
bool NetworkPage::Commit()
{
    std::array<QString, B::Boxes> texts;
    for (int b = 0; b < B::Boxes; ++b)
        texts[b] = m_boxes[b]->text();
    // Messages raised during the commit take the focus from a box, and leave() must not answer
    // that with a commit of its own.
    m_committing = true;
    // Boxes is one past the last valid index. It is never used as one, because the logic sets
    // refused whenever it returns false.
    B::Box refused = B::Boxes;
    const bool ok = m_logic.Commit(texts, &refused);
    // Every box is rewritten, as the boxes accepted before a refusal may have been given a
    // different text by their checks.
    for (int b = 0; b < B::Boxes; ++b)
        m_boxes[b]->setText(m_logic.view().boxes[b]);
    if (!ok && m_boxes[refused]->isVisibleTo(this))
        m_boxes[refused]->setFocus();
    m_committing = false;
    return ok;
}
