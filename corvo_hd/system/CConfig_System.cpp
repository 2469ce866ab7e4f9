/*
 * Builds the system setup window and routes its buttons to five pages. OnSide() chooses a section,
 * and OnTab() chooses within the two sections that have tabs: general settings with date and time,
 * and recorder with client accounts. Both sections share the same two tab buttons, and the caption
 * of tab1 is the only record of which section they serve. Restart is an action and not a page, so
 * it leaves the current section in place.
 */
#include "corvo_hd/system/CConfig_System.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/system/CConfig_System_Account.h"
#include "corvo_hd/system/CConfig_System_AlarmOut.h"
#include "corvo_hd/system/CConfig_System_DateTime.h"
#include "corvo_hd/system/CConfig_System_Disk.h"
#include "corvo_hd/system/CConfig_System_General.h"
#include "corvo_hd/system/DiskTable.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QPainter>

namespace corvo {

CConfig_System::CConfig_System(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::System, tr("SYSTEM SETUP"), parent)
{
    setObjectName(QStringLiteral("CConfig_System"));
    // IDs and captions follow the order of SideButton, since the loop index is converted to that
    // enum.
    const int ids[7] = {1555, 1050, 1006, 1052, 1038, 4199, 1040};
    const char *captions[7] = {"GENERAL SETUP", "ALARM SETUP", "DISK", "MONITOR", "ACCOUNT", "RESTART", ""};
    int y = 62;
    for (int k = 0; k < 7; ++k) {
        CImageButton *b = side[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20, y, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
        const bool hidden = k == Monitor || k == Spare;
        b->setVisible(!hidden);
        // Hidden buttons take no space. MONITOR is placed at y 194 without advancing it, so
        // ACCOUNT lands at 194 and RESTART at 238.
        if (!hidden)
            y += 44;
        const auto which = SideButton(k);
        connect(b, &QPushButton::clicked, this, [this, which] { OnSide(which); });
    }
    side[Spare]->SetFlatColors(0x623010, 0x9c5931, 0x9c5931, 0x321c04);
    side[Spare]->setEnabled(false);
    tab1 = CellStyle::Make(this, 4211, tr("SYSTEM"), QRect(185, 62, 130, 32), CellStyle::Tab);
    tab2 = CellStyle::Make(this, 4212, tr("DATE / TIME"), QRect(315, 62, 130, 32), CellStyle::Tab);
    strip = CellStyle::Make(this, 4210, QString(), QRect(445, 62, 193, 32), CellStyle::Strip);
    strip->setEnabled(false);
    connect(tab1, &QPushButton::clicked, this, [this] { OnTab(0); });
    connect(tab2, &QPushButton::clicked, this, [this] { OnTab(1); });

    general = new CConfig_System_General(state, this);
    dateTime = new CConfig_System_DateTime(state, this);
    alarm = new CConfig_System_AlarmOut(state.model, this);
    disk = new CConfig_System_Disk(state, this);
    account = new CConfig_System_Account(state.model, this);
    addPage(general, QPoint(170, 96));
    addPage(dateTime, QPoint(170, 96));
    addPage(alarm, QPoint(170, 62));
    addPage(disk, QPoint(165, 56));
    addPage(account, QPoint(170, 96));

    readSections();
    general->RefreshFromModel();
    dateTime->RefreshFromModel();
    alarm->RefreshFromModel();
    disk->RefreshFromModel();
    account->SetAccountMode(AccountRules::Client);
    // This comes last because it goes on to OnTab(0), which refreshes and shows a page and so
    // needs the pages to exist.
    OnSide(General);
}

// The account page is not listed: its dialogs write to the model as soon as each is accepted,
// which leaves nothing to commit.
QList<ConfigPage *> CConfig_System::committingPages() const { return {general, dateTime, alarm}; }

void CConfig_System::showTabs(bool shown)
{
    for (CImageButton *t : {tab1, tab2, strip}) {
        t->setVisible(shown);
        t->update();
    }
}

void CConfig_System::OnSide(SideButton button)
{
    if (button == Monitor || button == Spare)
        return;
    // Leaving before the loop below keeps the highlight on the section still being shown.
    if (button == Restart)
        return OnRestart();
    for (CImageButton *b : side)
        b->SetChecked(b == side[size_t(button)]);
    switch (button) {
    case General:
        // The captions must be set before OnTab(), which reads tab1 to tell the two sections
        // apart.
        tab1->setText(tr("SYSTEM"));
        tab2->setText(tr("DATE / TIME"));
        return OnTab(0);
    case Account:
        tab1->setText(tr("DVR"));
        tab2->setText(tr("CLIENT"));
        return OnTab(0);
    case Alarm:
        alarm->RefreshFromModel();
        showPage(alarm);
        return showTabs(false);
    case Disk:
        disk->RefreshFromModel();
        showPage(disk);
        return showTabs(false);
    default:
        return;
    }
}

void CConfig_System::OnTab(int tab)
{
    tab1->SetChecked(tab == 0);
    tab2->SetChecked(tab == 1);
    // The comparison is made on translated text, so the translations of "SYSTEM" and "DVR" must
    // differ.
    const bool system = tab1->text() == tr("SYSTEM");
    if (system) {
        // The two page types have no common type for the conditional operator, so one is cast to
        // the base class.
        ConfigPage *page = tab == 0 ? static_cast<ConfigPage *>(general) : dateTime;
        page->RefreshFromModel();
        showPage(page);
    } else {
        account->SetAccountMode(tab == 0 ? AccountRules::Recorder : AccountRules::Client);
        showPage(account);
    }
    showTabs(true);
}

// Without a disk the request is dropped silently, while a missing permission is reported. The
// window stays open if PostHostRequest() returns 0.
void CConfig_System::OnRestart()
{
    if (DiskTable::DiskCount(state().storageInfo) == 0)
        return;
    if (model().network.csReboot == 0) {
        PickerRunner::Message(this, QMessageBox::Warning, tr("RESTART"), tr("You do not have permission to restart."));
        return;
    }
    // One copy serves both the request and the decision to close, so the two cannot disagree. Only
    // the value 1 closes the window.
    const int hosted = model().toolHosted;
    if (PostHostRequest(hosted, HostRequestEvent::Restart) == 0)
        return;
    if (hosted == 1)
        OnClose();
}

void CConfig_System::paintOverlay(QPainter &painter)
{
    // A QRect made from two points includes both, so this line is 464 pixels wide and 3 high.
    painter.fillRect(QRect(QPoint(175, 94), QPoint(638, 96)), ColorRef(0x321c04));
}

} // namespace corvo
