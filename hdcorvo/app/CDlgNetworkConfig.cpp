#include "hdcorvo/app/CDlgNetworkConfig.h"

#include "hdcorvo/app/CDeviceLink.h"
#include "hdcorvo/app/CDlgFirmwareUpgrade.h"
#include "hdcorvo/app/CDlgStatusPopup.h"
#include "hdcorvo/app/FirmwareUpgrade.h"
#include "hdcorvo/app/WorkFiles.h"
#include "corvo_hd/panel/HostRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The window is laid out in dialog units of its 9-point font, as the recorder's other tools are.
QRect units(int x, int y, int w, int h)
{
    constexpr double ux = 1.75;
    constexpr double uy = 1.875;
    return QRect(int(x * ux), int(y * uy), int(w * ux), int(h * uy));
}
} // namespace

CDlgNetworkConfig::CDlgNetworkConfig(std::unique_ptr<IDeviceNet> net, std::unique_ptr<IPanelHost> panel, QWidget *parent)
    : QDialog(parent)
    , m_ok(new QPushButton(tr("Ok"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_apply(new QPushButton(tr("Apply"), this))
    , m_network(new QCheckBox(tr("Network"), this))
    , m_firmware(new QPushButton(tr("Firmware Upgrade"), this))
    , m_status(new CDlgStatusPopup(this))
    , m_link(std::make_unique<CDeviceLink>(std::move(net)))
    , m_panel(std::move(panel))
    , m_firmwareDialog(new CDlgFirmwareUpgrade(this))
{
    setObjectName(QStringLiteral("CDlgNetworkConfig"));
    setWindowTitle(tr("NETWORK CONFIG"));
    setFixedSize(units(0, 0, 411, 271).size());
    const struct { QWidget *w; const char *name; QRect place; } controls[] = {
        {m_ok, "1", units(300, 248, 50, 16)},
        {m_cancel, "2", units(354, 248, 50, 16)},
        {m_apply, "1000", units(7, 199, 50, 16)},
        {m_network, "1002", units(251, 248, 43, 16)},
        {m_firmware, "1003", units(7, 248, 90, 16)},
    };
    for (const auto &c : controls) {
        c.w->setObjectName(QString::fromLatin1(c.name));
        c.w->setGeometry(c.place);
    }
    m_ok->setDefault(true);
    m_apply->hide();
    m_apply->setEnabled(false);
    // Nothing can reach the recorder before the login; the device information enables it (or not).
    m_firmware->setEnabled(false);
    m_status->hide();
    connect(m_cancel, &QPushButton::clicked, this, &CDlgNetworkConfig::reject);
    // Until start-up made the conversation there is no recorder for the buttons to act on.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_transfer)
            m_transfer->OnOkButton();
    });
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_transfer)
            m_transfer->OnApplyButton();
    });
    connect(m_firmware, &QPushButton::clicked, this, &CDlgNetworkConfig::firmwareUpgrade);
    choosePackage = [this] {
        return QFileDialog::getOpenFileName(this, tr("Firmware Upgrade"), m_workFolder,
                                            tr("UPGRADE FILE") + QStringLiteral(" (dvr_upgrade_*.zip)"));
    };
    messageBox = [this](const QString &caption, const QString &text) { QMessageBox::information(this, caption, text); };
}

void CDlgNetworkConfig::makeConversation(const QString &workFolder)
{
    m_firmwareRoad.reset();
    m_transfer.reset();
    m_conversation = std::make_unique<DeviceConversation>(m_link->net(), m_link->decoder(),
                                                          static_cast<DeviceConversation::View &>(*this), workFolder);
    m_transfer = std::make_unique<ConfigTransfer>(m_link->net(), *m_conversation, *m_panel,
                                                  static_cast<ConfigTransfer::View &>(*this), workFolder);
    m_transfer->setProgramFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    m_firmwareRoad = std::make_unique<FirmwareUpgrade>(m_link->net(), *m_conversation, *m_firmwareDialog, workFolder);
    m_firmwareRoad->choosePackage = [this] { return choosePackage(); };
    m_firmwareRoad->showStatus = [this](const QString &text) { ShowStatus(true, text); };
    m_firmwareRoad->hideStatus = [this] { ShowStatus(false, {}); };
    m_firmwareRoad->message = [this](const QString &text) { messageBox(QStringLiteral("HDCorvo"), text); };
}

void CDlgNetworkConfig::firmwareUpgrade()
{
    if (m_firmwareRoad)
        m_firmwareRoad->OnFirmwareUpgradeButton();
}

CDlgNetworkConfig::~CDlgNetworkConfig()
{
    // The library goes first: no event may reach a conversation being taken down.
    m_link.reset();
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void CDlgNetworkConfig::OnInitDialog(const QStringList &words, const QString &password, const QString &workFolder)
{
    m_workFolder = workFolder;
    makeConversation(m_workFolder);
    // After the end nothing the recorder still sends may write a work file again (a snapshot, a download).
    m_link->setEventHandler([this](const NetEvent &e) { return m_ended ? 0 : m_conversation->OnDeviceNetworkEvent(e); });
    setWindowTitle(QStringLiteral("HD_CORVO"));
    if (words.size() < 2) {
        showMessage(tr("Invalid execute!!\nClose Program.."));
        CloseWithCleanup();
        return;
    }
    const QString user = words.size() > 2 ? words[2] : QString();
    ShowStatus(true, tr("Connect DVR : Please Wait..."));
    m_link->Connect(words[0], words[1], user, password, [this](bool accepted) {
        if (m_ended)
            return;
        if (!accepted) {
            showMessage(tr("Connect Fail!\nClose Program.."));
            CloseWithCleanup();
            return;
        }
        // The request is on its way, no more: the success is the login's, and "Please Wait..." stays until then.
        m_transfer->StartPanel();
    });
}

void CDlgNetworkConfig::endPanelDialogs()
{
    // Modal windows stack up above this one, the newest on top, and are ended from the top down: the tool's
    // own (its message boxes, the firmware file chooser) here, the panel's category with its questions and
    // pickers by the panel itself, which ends it as its CLOSE does. Whatever the panel leaves open above
    // this window (its log viewer) is ended here too.
    const auto chainOf = [this](const QWidget *widget) {
        bool inPanel = false;
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (w == this)
                return inPanel ? Owner::Panel : Owner::Tool;
            if (w->objectName() == QLatin1String("CConfig_STDlg"))
                inPanel = true;
        }
        return Owner::None;
    };
    bool panelAsked = false;
    while (QWidget *top = QApplication::activeModalWidget()) {
        if (top == this)
            break;
        const Owner owner = chainOf(top);
        if (!panelAsked && owner != Owner::Tool) {
            panelAsked = true;
            closePanelCategory();
            continue;
        }
        auto *modal = qobject_cast<QDialog *>(top);
        if (!modal || owner == Owner::None)
            break; // not a window of this tool
        modal->reject();
        if (QApplication::activeModalWidget() == top)
            break;
    }
    if (!panelAsked)
        closePanelCategory();
}

void CDlgNetworkConfig::closePanelCategory()
{
    // The panel's own close of its category dialog; a panel without it has nothing to close by name.
    if (m_panel)
        m_panel->OnCloseConfigDlg();
}

void CDlgNetworkConfig::CloseWithCleanup()
{
    if (m_ended)
        return;
    // Whatever the road to the end, no window of the tool or category may outlive it: a category would
    // save into the work folder, a question or file chooser would act for a tool that is gone.
    endPanelDialogs();
    WorkFiles::CleanUp(m_workFolder);
    ShowStatus(false, {});
    m_ended = true;
    QDialog::reject();
}

void CDlgNetworkConfig::reject()
{
    // Cancel, Escape and the close box: the window closes on the recorder's disconnect event.
    if (m_conversation)
        m_conversation->cancel();
}

void CDlgNetworkConfig::ShowStatus(bool show, const QString &text, int seconds)
{
    if (!show) {
        m_status->stopHideTimer();
        if (m_waitCursor)
            QApplication::restoreOverrideCursor();
        m_waitCursor = false;
        m_status->hide();
        return;
    }
    if (!m_waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    m_status->startHideTimer(seconds);
    if (!m_status->isVisible()) {
        placeStatusPopup();
        m_status->show();
    }
    m_status->setText(text);
}

void CDlgNetworkConfig::placeStatusPopup()
{
    const QRect frame = geometry();
    const QSize size = m_status->size();
    m_status->move(frame.left() + (frame.width() - size.width()) / 2,
                   frame.top() + (frame.height() - size.height()) / 2 - 50);
}

void CDlgNetworkConfig::setFirmwareButtonEnabled(bool enabled)
{
    m_firmware->setEnabled(enabled);
}

void CDlgNetworkConfig::disableDialog()
{
    setEnabled(false);
    setFocus();
}

void CDlgNetworkConfig::setPanelEnabled(bool enabled)
{
    // The panel is the library's child window in this dialog, known by the name the library gives it.
    if (auto *panel = findChild<QWidget *>(QStringLiteral("CConfig_STDlg"), Qt::FindDirectChildrenOnly))
        panel->setEnabled(enabled);
}

bool CDlgNetworkConfig::networkChecked() const
{
    return m_network->isChecked();
}

bool CDlgNetworkConfig::event(QEvent *event)
{
    if (event->type() == corvo::HostRequestEvent::EventType) {
        if (m_transfer)
            m_transfer->OnConfigHostRequest(static_cast<corvo::HostRequestEvent *>(event)->code());
        return true;
    }
    return QDialog::event(event);
}
