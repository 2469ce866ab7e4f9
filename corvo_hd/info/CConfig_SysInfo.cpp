/*
 * Shows the recorder's disk, recording, audio and version pages behind a column of side buttons,
 * and starts a firmware upgrade. The constructor creates the buttons and all four pages and then
 * opens the disk page; from there OnTab marks the button, refreshes the page and brings it to the
 * front. OnUpgrade works apart from the pages: it either posts a request to the host or starts a
 * separate program with the chosen file.
 */
#include "corvo_hd/info/CConfig_SysInfo.h"

#include "corvo_hd/info/CConfig_SysInfo_Audio.h"
#include "corvo_hd/info/CConfig_SysInfo_Disk.h"
#include "corvo_hd/info/CConfig_SysInfo_Record.h"
#include "corvo_hd/info/CConfig_SysInfo_Ver.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace corvo {

namespace {

// Warnings and worse are logged by default; debug and info messages need the category to be
// switched on.
Q_LOGGING_CATEGORY(lcInfo, "tessar.corvo.info", QtWarningMsg)

} // namespace

CConfig_SysInfo::CConfig_SysInfo(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::System, tr("SYSTEM INFO"), parent)
{
    setObjectName(QStringLiteral("CConfig_SysInfo"));
    const int ids[7] = {1052, 1038, 4199, 1555, 1050, 1006, 1040};
    const char *captions[7] = {"DISK", "RECORD", "AUDIO", "VERSION", "UPGRADE", "SYSTEM LOG", ""};
    for (int k = 0; k < 7; ++k) {
        CImageButton *b = tabRow[size_t(k)] = CellStyle::Make(this, ids[k], tr(captions[k]),
                                                              QRect(20, 62 + 44 * k, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
    }
    for (int k = 0; k < 4; ++k) {
        // The first four buttons stand in the order of Tab, so the index converts directly: button
        // 1 is Record. Reordering either one alone would open the wrong page.
        const auto tab = Tab(k);
        connect(tabRow[size_t(k)], &QPushButton::clicked, this, [this, tab] { OnTab(tab); });
    }
    upgrade = tabRow[4];
    connect(upgrade, &QPushButton::clicked, this, &CConfig_SysInfo::OnUpgrade);
    // SYSTEM LOG, the blank button and SAVE belong to the template but have no use here.
    for (CImageButton *unused : {tabRow[5], tabRow[6], saveButton()}) {
        unused->hide();
        unused->setEnabled(false);
    }

    // The dialog is the parent of all four pages and deletes them with itself.
    version = new CConfig_SysInfo_Ver(state.model, this);
    disk = new CConfig_SysInfo_Disk(state, this);
    audio = new CConfig_SysInfo_Audio(state.model, this);
    record = new CConfig_SysInfo_Record(state, this);
    for (ConfigPage *page : {static_cast<ConfigPage *>(version), static_cast<ConfigPage *>(disk),
                             static_cast<ConfigPage *>(audio), static_cast<ConfigPage *>(record)})
        addPage(page);
    // Comes last because OnTab needs the pages to exist.
    OnTab(Disk);
}

void CConfig_SysInfo::OnTab(Tab tab)
{
    for (CImageButton *b : tabRow) {
        b->SetChecked(b == tabRow[size_t(tab)]);
        b->update();
    }
    // Indexed by tab, so the order has to match Tab and not the order in which the pages were
    // created.
    ConfigPage *const shown[4] = {disk, record, audio, version};
    ConfigPage *page = shown[tab];
    // Filled on each visit and before it is shown, so the page appears with the current values.
    page->RefreshFromModel();
    showPage(page);
}

bool CConfig_SysInfo::OnSave()
{
    done(Ok);
    return true;
}

void CConfig_SysInfo::OnClose() { done(Cancel); }

QString CConfig_SysInfo::UpgradeFilter()
{
    return tr("UPGRADE FILE") + QStringLiteral(" (dvr_upgrade_*.zip dvr_upgrade_*.tgz dvr_upgrade_*.tar.gz)");
}

QString CConfig_SysInfo::UpgradeFailedText() { return tr("The upgrade program could not be started."); }

CConfig_SysInfo::FileChooser &CConfig_SysInfo::UpgradeFileChooser()
{
    // One chooser shared by all dialogs. It is returned by reference, so assigning to the result
    // replaces it for later upgrades.
    static FileChooser chooser = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    };
    return chooser;
}

void CConfig_SysInfo::OnUpgrade()
{
    // When hosted, posting the request is all that happens here: no file is asked for and no
    // program is started.
    if (model().toolHosted == 1) {
        PostHostRequest(1, HostRequestEvent::FirmwareUpgrade, 0);
        return;
    }
    const QString path = UpgradeFileChooser()(this, UpgradeFilter());
    const QString name = QFileInfo(path).fileName();
    // A cancelled choice gives an empty path. A path that ends in a slash has no file name, and it
    // stops here too.
    if (path.isEmpty() || name.isEmpty())
        return;
    // Each argument goes to the program as it is, so no file name can change the command.
    const QString program = QDir(state().workFolder()).filePath(QStringLiteral("Upgrade"));
    // The program gets both the full path and the bare name, such as /tmp/dvr_upgrade_2.zip and
    // dvr_upgrade_2.zip. It runs detached and outlives this process, so the result tells only
    // whether it started, not whether the upgrade worked.
    if (!QProcess::startDetached(program, {QStringLiteral("-"), QStringLiteral("-"), path, name, QStringLiteral("1")})) {
        qCWarning(lcInfo) << "could not start" << program;
        PickerRunner::Message(this, QMessageBox::Warning, title(), UpgradeFailedText());
    }
}

} // namespace corvo
