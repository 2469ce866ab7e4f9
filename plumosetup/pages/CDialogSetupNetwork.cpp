/*
 * Leads to two sub-pages that are built when first asked for. ShowItem has OnItemCommand create
 * and title the page, then looks it up through SubPage and hands the old and new page to
 * SwitchSubView. Until then a page pointer is null, which RefreshTexts and ResizeSubPages check.
 */
#include "plumosetup/pages/CDialogSetupNetwork.h"

#include "plumosetup/pages/CDialogSetupNetworkDual.h"
#include "plumosetup/pages/CDialogSetupNetworkNetType.h"

CDialogSetupBase* CDialogSetupNetwork::SubPage(int rowId) const
{
    return rowId == kFirstRowId ? m_netType : rowId == kFirstRowId + 1 ? m_dual : nullptr;
}

void CDialogSetupNetwork::CreateItems()
{
    CreateRowButton(0, true);
    CreateRowButton(1, true);
}

void CDialogSetupNetwork::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    for (CDialogSetupBase* page : {m_netType, m_dual})
        if (page)
            page->RefreshTexts();
}

void CDialogSetupNetwork::OnItemCommand(int rowId)
{
    if (rowId == kFirstRowId && !m_netType) {
        m_netType = new CDialogSetupNetworkNetType;
        CreateSubPage(m_netType, CDialogSetupNetworkNetType::kRows);
    } else if (rowId == kFirstRowId + 1 && !m_dual) {
        m_dual = new CDialogSetupNetworkDual;
        CreateSubPage(m_dual, CDialogSetupNetworkDual::kRows);
    }
    // Titled on each visit, not just on creation; the second row takes text 199 + 1 = 200.
    if (CDialogSetupBase* page = SubPage(rowId))
        TitleSubPage(page, kFirstText + rowId - kFirstRowId);
}

bool CDialogSetupNetwork::ShowItem(int rowId)
{
    OnItemCommand(rowId);
    CDialogSetupBase* next = SubPage(rowId);
    // An id without a page is passed on as 0 for row 0 and as -1 otherwise.
    return SwitchSubView(SubPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
}

void CDialogSetupNetwork::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : {m_netType, m_dual})
        if (page)
            page->setGeometry(0, 0, width, height);
}
