#pragma once

#include "client/net/GroupInfo.h"
#include "client/tabs/TabRecords.h"

#include <QList>
#include <QObject>

#include <functional>

class VMTabWidget;

// The main window's side of the tab requests: it owns no records itself but changes the main window's tab
// list on the container's requests, enforces the limits and orders the container to follow.
class TabListController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxTabs = 16;
    static constexpr int kMaxMultiLive = 10;
    static constexpr int kAppendDelayMs = 100;

    enum class Refusal { None, SecondEMap, SecondSingleLive, SecondEventView, TooManyTabs };

    struct Hooks
    {
        std::function<void()> save;                   // writes the tab file
        std::function<void(const QString &)> message; // shows a refusal
        std::function<void()> pagesAdded;             // a page was built: the display settings go to every page
        std::function<bool(const QString &)> confirm; // asks a question; true when the operator agrees
        std::function<void()> pageDeleted;            // a page left the container and goes with the next turn
        std::function<void()> unmapped;               // cameras left the pages: their streams are asked again
    };

    TabListController(QList<settings::VMTabInfo> *tabs, VMTabWidget *container, Hooks hooks,
                      QObject *parent = nullptr);

    // Wires the container's tab requests to this controller with the main window's connection kinds.
    void Connect();

    // The first rule a new record breaks; kinds that exist once are checked before the count.
    Refusal CheckAdd(const settings::VMTabInfo &record) const;
    static QString RefusalText(Refusal refusal);

public slots:
    void OnRequestTabAdd(settings::VMTabInfo AddTabInfo);
    void OnAppendTabWidget();
    void OnRequestTabDel(int iTab);
    void OnRequestTabMove(int iFrom, int iTo);
    void OnRequestTabNameChange(int iTab, QString strReName);
    void OnEmapRequestTypeChange(int iIndex, settings::TAB_EMAP_TYPE EmapType);
    void OnEmapRequestFloatModeChange(int iIndex, unsigned char btFloatMode);
    void OnEmapChangeBaseImage(int iIndex, QString strBaseImage);
    // The device tree's unmapping requests: the cameras leave every live tab and the E-map.
    void OnRequestUnMappingDevice(unsigned short wDeviceID);
    // groups: the main window's group list.
    void OnRequestUnMappingGroup(int iGroupID, const QList<GROUPINFO> &groups);

private:
    void UnmapDevice(quint16 deviceId);
    bool Valid(int index) const { return index >= 0 && index < m_tabs->size(); }

    QList<settings::VMTabInfo> *m_tabs;
    VMTabWidget *m_container;
    Hooks m_hooks;
};
