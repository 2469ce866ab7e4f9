/*
 * Keeps the list of tab records and the container's pages in step: both use the same index. The
 * container's request signals arrive in the slots, which change the record, then where needed the
 * page, and report through hooks. A hook may be empty and is tested before it is called. Adding
 * takes two steps: the record is appended at once and its page follows from a timer. Unmapping a
 * device or group goes through UnmapDevice, which walks the whole list.
 */
#include "client/tabs/TabListController.h"

#include "client/settings/FixedText.h"
#include "client/tabs/TabUnmapping.h"
#include "client/tabs/VMTabWidget.h"

#include <QCoreApplication>
#include <QTimer>

using namespace settings;

TabListController::TabListController(QList<VMTabInfo> *tabs, VMTabWidget *container, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_tabs(tabs)
    , m_container(container)
    , m_hooks(std::move(hooks))
{
}

// Call once: the connections are not unique, so a second call would make one request add two tabs.
void TabListController::Connect()
{
    const auto D = Qt::DirectConnection;
    connect(m_container, &VMTabWidget::sig_RequestAddTab, this, &TabListController::OnRequestTabAdd, D);
    connect(m_container, &VMTabWidget::sig_RequestDeleteTab, this, &TabListController::OnRequestTabDel, D);
    // Queued, unlike the others: the records are swapped only after control is back in the event
    // loop, not inside the emitting call.
    connect(m_container, &VMTabWidget::sig_TabMoved, this, &TabListController::OnRequestTabMove, Qt::QueuedConnection);
    connect(m_container, &VMTabWidget::sig_RequestTabNameChange, this, &TabListController::OnRequestTabNameChange, D);
    connect(m_container, &VMTabWidget::sig_EmapRequestTypeChange, this, &TabListController::OnEmapRequestTypeChange, D);
    connect(m_container, &VMTabWidget::sig_EmapRequestFloatModeChange, this,
            &TabListController::OnEmapRequestFloatModeChange, D);
    connect(m_container, &VMTabWidget::sig_EmapChangeBaseImage, this, &TabListController::OnEmapChangeBaseImage, D);
}

TabListController::Refusal TabListController::CheckAdd(const VMTabInfo &record) const
{
    int multiLive = 0;
    for (int i = 0; i < m_tabs->size(); ++i) {
        // A record without a page does not count for the limits per kind, but it does count for
        // kMaxTabs below.
        if (!m_container->GetTabPageEntry(i))
            continue;
        const qint32 type = (*m_tabs)[i].Type;
        if (type == record.Type) {
            switch (type) {
            case TAB_TYPE_EMAP:
                return Refusal::SecondEMap;
            case TAB_TYPE_SINGLE_LIVE:
                return Refusal::SecondSingleLive;
            case TAB_TYPE_EVENT_VIEW:
                return Refusal::SecondEventView;
            case TAB_TYPE_MULTI_LIVE:
                ++multiLive;
                break;
            default:
                break;
            }
        }
    }
    // Tested after the kinds, so a second E-Map in a full list is refused as a second E-Map and
    // not for the number of tabs.
    if (m_tabs->size() >= kMaxTabs)
        return Refusal::TooManyTabs;
    if (record.Type == TAB_TYPE_MULTI_LIVE && multiLive >= kMaxMultiLive)
        return Refusal::TooManyTabs;
    return Refusal::None;
}

QString TabListController::RefusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::SecondEMap:
        return QCoreApplication::translate("MainWindow", "E-Map can be created only one.");
    case Refusal::SecondSingleLive:
        return QCoreApplication::translate("MainWindow", "Single view can be created only one.");
    case Refusal::SecondEventView:
        return QCoreApplication::translate("MainWindow", "Event view can be created only one.");
    case Refusal::TooManyTabs:
        return QCoreApplication::translate("MainWindow", "The maximum number of tabs has been exceeded.");
    case Refusal::None:
        break;
    }
    return {};
}

void TabListController::OnRequestTabAdd(VMTabInfo AddTabInfo)
{
    // The parameter is a copy, so this reset reaches the stored record but not the caller's.
    if (AddTabInfo.Type == TAB_TYPE_EMAP)
        AddTabInfo.EMap.EditMode = 0;
    const Refusal refusal = CheckAdd(AddTabInfo);
    if (refusal != Refusal::None) {
        if (m_hooks.message)
            m_hooks.message(RefusalText(refusal));
        return;
    }
    m_tabs->append(AddTabInfo);
    if (m_hooks.save)
        m_hooks.save();
    // With this as context the call is dropped if the controller is gone before the time is up.
    QTimer::singleShot(kAppendDelayMs, this, &TabListController::OnAppendTabWidget);
}

void TabListController::OnAppendTabWidget()
{
    if (m_tabs->isEmpty())
        return;
    m_container->AddTabWidget(m_tabs->last());
    if (m_hooks.pagesAdded)
        m_hooks.pagesAdded();
}

void TabListController::OnRequestTabDel(int iTab)
{
    if (!Valid(iTab))
        return;
    m_tabs->removeAt(iTab);
    m_container->DeleteTabWidget(iTab);
    if (m_hooks.pageDeleted)
        m_hooks.pageDeleted();
    if (m_hooks.save)
        m_hooks.save();
}

void TabListController::OnRequestTabMove(int iFrom, int iTo)
{
    if (!Valid(iFrom) || !Valid(iTo))
        return;
    // This swaps two records, which equals a move only between neighbours: in A, B, C the steps 0
    // to 1 and 1 to 2 give B, A, C and then B, C, A.
    m_tabs->swapItemsAt(iFrom, iTo);
    if (m_hooks.save)
        m_hooks.save();
}

void TabListController::OnRequestTabNameChange(int iTab, QString strReName)
{
    if (!Valid(iTab))
        return;
    TabRecords::SetName((*m_tabs)[iTab], strReName);
    // The tab shows what the record keeps, which is what the next start shows too.
    m_container->NameChangeTabWidget(iTab, TabRecords::Name((*m_tabs)[iTab]));
}

void TabListController::OnEmapRequestTypeChange(int iIndex, TAB_EMAP_TYPE EmapType)
{
    // Choosing the type already set changes nothing and saves nothing.
    if (!Valid(iIndex) || (*m_tabs)[iIndex].EMap.EmapType == EmapType)
        return;
    (*m_tabs)[iIndex].EMap.EmapType = EmapType;
    m_container->SetEmapType(iIndex, EmapType);
    if (m_hooks.save)
        m_hooks.save();
}

void TabListController::OnEmapRequestFloatModeChange(int iIndex, unsigned char btFloatMode)
{
    if (!Valid(iIndex))
        return;
    (*m_tabs)[iIndex].EMap.Floating = btFloatMode;
    m_container->ModeChangeTabWidget(iIndex, btFloatMode);
}

void TabListController::OnEmapChangeBaseImage(int iIndex, QString strBaseImage)
{
    if (!Valid(iIndex))
        return;
    VMTabInfoEMap &emap = (*m_tabs)[iIndex].EMap;
    // One byte of the field stays free: an 8-byte field would take at most 7 bytes of text.
    setFixedText(emap.BaseImage, TabRecords::Utf8Within(strBaseImage, int(emap.BaseImage.size()) - 1));
}

void TabListController::OnRequestUnMappingDevice(unsigned short wDeviceID)
{
    const QString question = QCoreApplication::translate(
        "MainWindow", "Mapping information of the device will be deleted. Do you want to continue?");
    // Without a confirm hook the unmapping goes ahead unasked.
    if (m_hooks.confirm && !m_hooks.confirm(question))
        return;
    UnmapDevice(wDeviceID);
    if (m_hooks.unmapped)
        m_hooks.unmapped();
    if (m_hooks.save)
        m_hooks.save();
}

void TabListController::OnRequestUnMappingGroup(int iGroupID, const QList<GROUPINFO> &groups)
{
    const QString question = QCoreApplication::translate(
        "MainWindow", "Mapping information of the group will be deleted. Do you want to continue?");
    if (m_hooks.confirm && !m_hooks.confirm(question))
        return;
    // The id serves as index and must also match the id stored there: group 3 has to be groups[3].
    // Otherwise nothing is unmapped and the unmapped hook is not called, though the save hook
    // still runs.
    if (iGroupID >= 0 && iGroupID < groups.size() && groups[iGroupID].btGroupID == iGroupID) {
        const GROUPINFO &g = groups[iGroupID];
        // The count comes from the group's record, so it is capped at kMaxMembers before the ids
        // are read.
        const int members = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
        for (int m = 0; m < members; ++m)
            UnmapDevice(g.awDeviceID[m]);
        if (m_hooks.unmapped)
            m_hooks.unmapped();
    }
    if (m_hooks.save)
        m_hooks.save();
}

void TabListController::UnmapDevice(quint16 deviceId)
{
    for (int i = 0; i < m_tabs->size(); ++i) {
        const VMTabPageEntry *entry = m_container->GetTabPageEntry(i);
        VMTabInfo &record = (*m_tabs)[i];
        if (record.Type == TAB_TYPE_MULTI_LIVE && entry && entry->pWidgetTabLive) {
            TabUnmapping::ClearDeviceTiles(record.Live, deviceId);
            // Every multi-live page is handed its block again, also when nothing of the device was there.
            m_container->EditTabWidget(i, record);
        } else if (record.Type == TAB_TYPE_EMAP) {
            // The removal comes first in the condition, so it also runs for a record without a
            // page; only the page update depends on one. With the operands turned round such a
            // record would keep its items.
            if (TabUnmapping::RemoveDeviceCameraItems(record.EMap, deviceId) > 0 && entry && entry->pWidgetTabEmap)
                m_container->EditTabWidget(i, record);
        }
    }
}
