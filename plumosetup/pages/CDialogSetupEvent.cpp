/*
 * Shows the alarm recording time and opens five sub-pages, each made when its row is first used
 * and kept in m_pages afterwards. ShowItem is the main path: OnItemCommand makes and titles the
 * page, the motion, sensor and alarm pages are set back to their first entry, and SwitchSubView
 * changes the view. The time is loaded and stored here as a choice index, while zone data is
 * passed on to the motion page.
 */
#include "plumosetup/pages/CDialogSetupEvent.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupEventAlarm.h"
#include "plumosetup/pages/CDialogSetupEventMotion.h"
#include "plumosetup/pages/CDialogSetupEventSensor.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CControlSetupItem.h"

namespace {

// Turns a row id into an index for m_pages, or -1 for the duration row and for ids outside the
// page, 0 included. With a first id of 1003, id 1007 is row 4 and 1006 gives -1.
int rowOf(int rowId)
{
    const int row = rowId - CDialogSetupBase::kFirstRowId;
    return row >= 0 && row < CDialogSetupEvent::kRows && row != CDialogSetupEvent::kDurationRow ? row : -1;
}

// Also reports the row count, which CreateSubPage needs. Only rows 4 and 5 get to the default
// case, since rowOf has filtered out row 3.
CDialogSetupBase* makeSubPage(int row, int* rows)
{
    switch (row) {
    case 0:
        *rows = CDialogSetupEventMotion::kRows;
        return new CDialogSetupEventMotion;
    case 1:
        *rows = CDialogSetupEventSensor::kRows;
        return new CDialogSetupEventSensor;
    case 2:
        *rows = CDialogSetupEventAlarm::kRows;
        return new CDialogSetupEventAlarm;
    default:
        return SetupPages::MakeEmailPage(row, rows);
    }
}

}

CDialogSetupBase* CDialogSetupEvent::SubPage(int rowId) const
{
    const int row = rowOf(rowId);
    return row >= 0 ? m_pages[std::size_t(row)] : nullptr;
}

CDialogSetupEventMotion* CDialogSetupEvent::MotionPage() const
{
    return static_cast<CDialogSetupEventMotion*>(m_pages[0]);
}

void CDialogSetupEvent::CreateItems()
{
    for (int row = 0; row < kRows; ++row)
        CreateRowButton(row, row != kDurationRow);
    CreateValueControl(kDurationRow);
}

void CDialogSetupEvent::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    for (CDialogSetupBase* page : m_pages)
        if (page)
            page->RefreshTexts();
}

void CDialogSetupEvent::LoadValues()
{
    SetChoices(kDurationRow, EventChoices::seconds(*this, 5, 5, 6));
    if (CSetupParser* parser = Parser())
        ValueControl(kDurationRow)->SelectChoice(int(ImageField::byte(kPostAlarm).read(*parser)));
}

void CDialogSetupEvent::OnValueChanged(CControlSetupItem* item, int index)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(kDurationRow))
        ImageField::byte(kPostAlarm).write(*parser, quint32(index));
}

void CDialogSetupEvent::OnItemCommand(int rowId)
{
    const int row = rowOf(rowId);
    if (row < 0)
        return;
    // A reference, so the new page lands in m_pages and the next call only sets its title again.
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

bool CDialogSetupEvent::ShowItem(int rowId)
{
    OnItemCommand(rowId);
    // Null for the duration row and for ids outside the page. The tests of next below are needed
    // because null would also match the slot of a page that has not been made yet.
    CDialogSetupBase* next = SubPage(rowId);
    // Every opening shows the first channel or sensor, in the chooser as in the rows below it.
    if (next == m_pages[0] && next)
        MotionPage()->LoadChannel(0);
    else if (next == m_pages[1] && next)
        static_cast<CDialogSetupEventSensor*>(next)->LoadSensor(0);
    else if (next == m_pages[2] && next)
        static_cast<CDialogSetupEventAlarm*>(next)->ResetSelection();
    return SwitchSubView(SubPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
}

void CDialogSetupEvent::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : m_pages)
        if (page)
            page->setGeometry(0, 0, width, height);
}

// Returns false until the motion page has been made, since that page holds the zone buffer.
bool CDialogSetupEvent::SetMotionZones(int channel, const QByteArray& zones)
{
    if (!MotionPage())
        return false;
    MotionPage()->SetZones(channel, zones);
    return true;
}
