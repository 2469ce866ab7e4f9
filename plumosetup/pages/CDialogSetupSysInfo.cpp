/*
 * Fills five read-only rows from the device information block and opens two sub-pages from the
 * last two rows. ShowItem drives navigation: it has OnItemCommand make and title the wanted page,
 * looks it up with SubPage and hands the old and new page to SwitchSubView. A sub-page is made on
 * first opening and then kept, so the other methods check both pointers for null.
 */
#include "plumosetup/pages/CDialogSetupSysInfo.h"

#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/CDialogSetupSysInfoHDD.h"
#include "plumosetup/pages/CDialogSetupSysInfoNet.h"
#include "plumosetup/pages/InfoText.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"

CDialogSetupBase* CDialogSetupSysInfo::SubPage(int rowId) const
{
    return rowId == kNetId ? m_net : rowId == kHddId ? m_hdd : nullptr;
}

void CDialogSetupSysInfo::CreateItems()
{
    for (int row = 0; row < 5; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row, CControlSetupItem::ReadOnlyText);
    }
    CreateRowButton(5, true);
    CreateRowButton(6, true);
}

void CDialogSetupSysInfo::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    for (CDialogSetupBase* page : {m_net, m_hdd})
        if (page)
            page->RefreshTexts();
}

void CDialogSetupSysInfo::LoadValues()
{
    // Without a context or a device block the rows keep the text they had.
    const DeviceInfoBlock* info = Context() ? Context()->deviceInfo : nullptr;
    if (!info)
        return;
    ValueControl(0)->SetText(InfoText::model(info->modelCode()));
    ValueControl(1)->SetText(info->firmwareText());
    ValueControl(2)->SetText(info->isPal() ? QStringLiteral("PAL") : QStringLiteral("NTSC"));
    ValueControl(3)->SetText(QString::number(info->audioCount()));
    ValueControl(4)->SetText(info->macText());
}

void CDialogSetupSysInfo::OnItemCommand(int rowId)
{
    if (rowId == kNetId && !m_net) {
        m_net = new CDialogSetupSysInfoNet;
        CreateSubPage(m_net, CDialogSetupSysInfoNet::kRows);
    } else if (rowId == kHddId && !m_hdd) {
        m_hdd = new CDialogSetupSysInfoHDD;
        CreateSubPage(m_hdd, CDialogSetupSysInfoHDD::kRows);
    }
    // Titles 377 and 378 are kFirstText plus 5 and 6, following the numbers of the rows that open
    // the pages.
    if (CDialogSetupBase* page = SubPage(rowId))
        TitleSubPage(page, rowId == kNetId ? 377 : 378);
}

bool CDialogSetupSysInfo::ShowItem(int rowId)
{
    // Must come first: until the page exists SubPage returns null, and the row would count as one
    // without a view.
    OnItemCommand(rowId);
    CDialogSetupBase* next = SubPage(rowId);
    return SwitchSubView(SubPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
}

void CDialogSetupSysInfo::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : {m_net, m_hdd})
        if (page)
            page->setGeometry(0, 0, width, height);
}
