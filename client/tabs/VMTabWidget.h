#pragma once

#include "client/settings/VMTabInfo.h"

#include <QList>
#include <QTabWidget>

// The tab container of the viewing area. This first version shows one page per stored tab (a live grid for
// the live tabs) and keeps the rights it is given; the tab pages and their requests come with the tabs work.
class VMTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit VMTabWidget(QWidget *parent = nullptr);

    void InitializeTabs(const QList<settings::VMTabInfo> &tabs);
    bool IsInitialized() const { return m_bInitialized; }
    int GetTabCount() const { return count(); }
    int GetCurrentTabIndex() const { return currentIndex(); }
    // The stored type of the tab at index, or -1.
    int GetTabType(int index) const { return index >= 0 && index < m_types.size() ? m_types[index] : -1; }
    void SetFullScreen(int index, bool fullScreen, int type);

    void SetSetupAuthority(bool on) { m_rights.setup = on; }
    void SetLiveAuthority(bool on) { m_rights.live = on; }
    void SetRemoteSetupAuthority(bool on) { m_rights.remoteSetup = on; }
    void SetRemoteSearchAuthority(bool on) { m_rights.remoteSearch = on; }
    void SetBackupAuthority(bool on) { m_rights.backup = on; }
    void SetRecordDataAuthority(bool on) { m_rights.recordData = on; }

    struct Rights
    {
        bool setup = false, live = false, remoteSetup = false, remoteSearch = false, backup = false,
             recordData = false;
    };
    Rights GetRights() const { return m_rights; }

signals:
    void sig_ChangeTabSelect(int iPrevIndex, int iIndex);

private:
    QWidget *makePage(const settings::VMTabInfo &tab);

    QList<int> m_types;
    Rights m_rights;
    int m_iCurrent = -1;
    bool m_bInitialized = false;
};
