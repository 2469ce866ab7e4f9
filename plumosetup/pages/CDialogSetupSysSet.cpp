/*
 * Leads to six sub-pages, one per row, each made when its row is first opened and kept in m_pages.
 * ShowItem runs the whole path: OnItemCommand fills the slot through makeSubPage and titles the
 * page, SubPage finds it again, and SwitchSubView swaps it with the current one. A row id minus
 * kFirstRowId gives the index used by the slots, makeSubPage and the title texts, so these must
 * keep the same order.
 */
#include "plumosetup/pages/CDialogSetupSysSet.h"

#include "plumosetup/pages/CDialogSetupSysSetBuz.h"
#include "plumosetup/pages/CDialogSetupSysSetHDD.h"
#include "plumosetup/pages/CDialogSetupSysSetID.h"
#include "plumosetup/pages/CDialogSetupSysSetPW.h"
#include "plumosetup/pages/CDialogSetupSysSetTime.h"
#include "plumosetup/pages/CDialogSetupSysSetLang.h"
#include "plumosetup/ui/CControlSetupItem.h"

namespace {

constexpr int kLangRow = 4, kHddRow = 5;

// Reports the row count through rows because CreateSubPage needs it and the base pointer no longer
// tells which kRows applies.
CDialogSetupBase* makeSubPage(int row, int* rows)
{
    switch (row) {
    case 0:
        *rows = CDialogSetupSysSetID::kRows;
        return new CDialogSetupSysSetID;
    case 1:
        *rows = CDialogSetupSysSetPW::kRows;
        return new CDialogSetupSysSetPW;
    case 2:
        *rows = CDialogSetupSysSetTime::kRows;
        return new CDialogSetupSysSetTime;
    case 3:
        *rows = CDialogSetupSysSetBuz::kRows;
        return new CDialogSetupSysSetBuz;
    case kLangRow:
        *rows = CDialogSetupSysSetLang::kRows;
        return new CDialogSetupSysSetLang;
    case kHddRow:
        *rows = CDialogSetupSysSetHDD::kRows;
        return new CDialogSetupSysSetHDD;
    default:
        return nullptr;
    }
}

}

CDialogSetupBase* CDialogSetupSysSet::SubPage(int rowId) const
{
    const int row = rowId - kFirstRowId;
    return row >= 0 && row < kRows ? m_pages[std::size_t(row)] : nullptr;
}

void CDialogSetupSysSet::CreateItems()
{
    for (int row = 0; row < kRows; ++row)
        CreateRowButton(row, true);
}

void CDialogSetupSysSet::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    for (int row = 0; row < kRows; ++row) {
        CDialogSetupBase* page = m_pages[std::size_t(row)];
        if (!page)
            continue;
        // The other pages get a new title from OnItemCommand when they are next opened.
        if (row == kLangRow)
            TitleSubPage(page, kFirstText + row); // on screen while the language changes
        page->RefreshTexts();
    }
}

void CDialogSetupSysSet::OnItemCommand(int rowId)
{
    const int row = rowId - kFirstRowId;
    if (row < 0 || row >= kRows)
        return;
    // A reference to the slot, so the assignment below stores the new page in m_pages.
    CDialogSetupBase*& page = m_pages[std::size_t(row)];
    if (!page) {
        int rows = 0;
        page = makeSubPage(row, &rows);
        if (!page)
            return;
        CreateSubPage(page, rows);
    }
    TitleSubPage(page, kFirstText + row);
}

bool CDialogSetupSysSet::ShowItem(int rowId)
{
    OnItemCommand(rowId);
    CDialogSetupBase* next = SubPage(rowId);
    const bool shown = SwitchSubView(SubPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
    // The disk page starts at disk 0 on every opening; the cast relies on kHddId being the id of
    // kHddRow.
    if (next && rowId == kHddId) {
        auto* hdd = static_cast<CDialogSetupSysSetHDD*>(next);
        hdd->ValueControl(3)->SelectChoice(0);
        hdd->ShowDisk(0);
    }
    return shown;
}

void CDialogSetupSysSet::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : m_pages)
        if (page)
            page->setGeometry(0, 0, width, height);
}
