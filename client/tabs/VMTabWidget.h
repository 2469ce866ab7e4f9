/*
 * Declares a tab container that sits between the pages and their controller. A page's request
 * arrives at a slot with the page pointer, the pointer is matched against the stored entries, and
 * the matching entry's index goes out in a signal. The change itself is made by the public
 * methods, which take that index back. The entry list is the state these paths share, and beside
 * it are kept the floating pages, the device list and the rights.
 */
#pragma once

#include "client/net/DeviceInfo.h"
#include "client/tabs/VMTabPageEntry.h"

#include <QList>
#include <QPointer>
#include <QTabWidget>

#include <memory>
#include <vector>

// Forward declarations are enough here because both classes appear only as pointers; code that
// calls into them has to include the Qt headers.
class QPushButton;
class QTimer;

// The tab widget of the main window's right-hand pane: one page per tab record, in record order, and the
// "+" page last. It builds, renames, floats, docks and deletes pages on the main window's order and turns
// the pages' requests into signals that carry the record index.
//
// A floating E-map page keeps its entry but has no tab, so entry index and tab position can differ; the
// container always maps between them through the pages, never by assuming they are equal.
class VMTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr int kBlinkMs = 1000;

    explicit VMTabWidget(QWidget *parent = nullptr);
    ~VMTabWidget() override;

    void InitializeTabs(const QList<settings::VMTabInfo> &tabs, const QList<DEVICEINFO> *devices = nullptr,
                        int pageWidth = -1, int pageHeight = -1);
    void AddTabWidget(const settings::VMTabInfo &info);
    void EditTabWidget(int index, const settings::VMTabInfo &info);
    void NameChangeTabWidget(int index, const QString &name);
    void ModeChangeTabWidget(int index, unsigned char floating);
    // Entry indexes are positions in a vector, so they are not lasting handles: once entry 1 of 0
    // to 3 is gone, the former entry 2 answers to 1. Look up again any index kept across a delete
    // or a move.
    void DeleteTabWidget(int index);
    void SetFullScreen(int index, bool on, int fullScreenType);
    void ChangeTabLayout(int index, int layout);
    void SetDeviceList(const QList<settings::VMTabInfo> &tabs, const QList<DEVICEINFO> *devices);
    // The four status updates are keyed by device id, not by entry index, so the caller need not
    // know which pages show the device.
    void UpdateMotionStatus(quint16 wDeviceID, const MOTION_STATUS_HEADER &status);
    void UpdateSensorStatus(quint16 wDeviceID, const SENSOR_STATUS_HEADER &status);
    void UpdateVideolossStatus(quint16 wDeviceID, const VIDEOLOSS_STATUS_HEADER &status);
    void UpdateAlarmStatus(quint16 wDeviceID, const ALARM_STATUS_HEADER &status);
    void SetSetupAuthority(bool on);
    void SetLiveAuthority(bool on);
    void SetRemoteSearchAuthority(bool on);
    void SetRemoteSetupAuthority(bool on);
    void SetBackupAuthority(bool on);
    void SetRecordDataAuthority(bool on);
    void SetEmapEditMode(int index, unsigned char editMode, const settings::VMTabInfoEMap &emap);
    void SetEmapType(int index, settings::TAB_EMAP_TYPE type);
    // Asks for an in-window title bar on the delete question.
    void SetMessageTitleBar(bool on) { m_messageTitleBar = on; }

    // Counts entries, not tabs, so a floating page is included and the result can be larger than
    // QTabWidget::count().
    int GetTabCount() const { return int(m_entries.size()); }
    // An entry index, not to be mixed with QTabWidget::currentIndex(), which is a tab position. It
    // is -1 while no entry is current.
    int GetCurrentTabIndex() const { return m_currentEntry; }
    // The kind of the entry's tab, or -1.
    int GetTabType(int index) const { return Entry(index) ? Entry(index)->Type : -1; }
    // The entry stays owned by this widget, so the pointer must not be kept beyond the entry's
    // removal.
    const VMTabPageEntry *GetTabPageEntry(int index) const;
    // Includes guarded pointers that have become null but are still in the list, so a loop up to
    // this count must be ready for -1 from GetFloatingTab.
    int GetFloatingTabCount() const { return int(m_floating.size()); }
    // The entry index of a floating page, or -1 when that page is gone.
    int GetFloatingTab(int position) const;
    bool IsInitialized() const { return m_initialized; }
    // GetRights fills this struct by position. All fields are bool, so reordering them would swap
    // rights without a compile error.
    struct Rights
    {
        bool setup = false, live = false, remoteSetup = false, remoteSearch = false, backup = false,
             recordData = false;
    };
    // The rights as last set (after initialisation).
    Rights GetRights() const { return {m_rights[0], m_rights[1], m_rights[3], m_rights[2], m_rights[4], m_rights[5]}; }

    // The entry of a page, -1 when none; the tab position of an entry, -1 while it has no tab.
    int EntryOfPage(const QWidget *page) const;
    // With entries 0 to 3 and entry 1 floating, entry 2 sits at tab 1: TabOfEntry(2) gives 1,
    // TabOfEntry(1) gives -1, and EntryOfPage for the page at tab 1 gives 2.
    int TabOfEntry(int index) const;
    QTimer *BlinkTimer() const { return m_blinkTimer; }

signals:
    // String-based connects compare parameter types as text, so receivers using SIGNAL and SLOT
    // must spell the settings:: qualifier as it is here.
    void sig_RequestAddTab(settings::VMTabInfo AddTabInfo);
    void sig_RequestDeleteTab(int iIndex);
    void sig_ChangeTabSelect(int iPrevious, int iCurrent);
    void sig_TabMoved(int iFrom, int iTo);
    void sig_RequestTabNameChange(int iIndex, QString strRename);
    void sig_RequestInitTab(int iIndex);
    void sig_EmapRequestEditModeChange(int iIndex, unsigned char btEditMode);
    void sig_EmapRequestFloatModeChange(int iIndex, unsigned char btFloatMode);
    void sig_EmapRequestEditTab(int iIndex);
    void sig_EmapRequestTypeChange(int iIndex, settings::TAB_EMAP_TYPE EmapType);
    void sig_EmapCameraItemFixed(int iIndex, int iItemIndex, settings::VMEMapItemInfo emapItem);
    void sig_EmapChangeBaseImage(int iIndex, QString strBaseImage);
    // Carries no entry index, so a receiver learns the device but not the page that asked.
    void sig_EmapUpdateStream(unsigned short wDeviceID);
    void sig_EmapRequestTabConnect(int iIndex);
    void sig_EmapRequestTabDisconnect(int iIndex);
    void sig_EmapSelectCamera(int iIndex, unsigned short wDeviceID, int iCh);
    void sig_EmapDeviceConnect(int iIndex, unsigned short wDeviceID);
    void sig_EmapDeviceDisconnect(int iIndex, unsigned short wDeviceID);
    void sig_RequestRemoteSearchDevice(unsigned short wDeviceID, uint uiTime);
    void sig_SearchRequestFloatModeChange(int iIndex, unsigned char btFloatMode);
    void sig_EventViewRequestTabConnect(int iIndex);
    void sig_EventViewRequestTabDisconnect(int iIndex);
    void sig_EventViewRequestTabUnMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_EventViewRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_LiveRequestTabConnect(int iIndex);
    void sig_LiveRequestTabDisconnect(int iIndex);
    void sig_LiveRequestTabUnMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_LiveRequestTabMappingCamera(int iIndex, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_LiveRequestTabMappingDevice(int iIndex, unsigned short wDeviceID, int iMappingCameo);
    void sig_LiveRequestTabScreenEvent(int iIndex, int iEventType, int iValue1, int iValue2, int iValue3);
    void sig_LiveRequestTabFullScreen(int iIndex, int iValue);
    void sig_LiveRequestTabSequence(int iIndex, int iValue);

public slots:
    void sl_TabMoved(int iFrom, int iTo);
    void sl_CurrentChanged(int index);
    void sl_CheckEvent();
    // This slot and the next take no page argument, unlike the request slots below, so the call
    // itself does not say which page is meant.
    void sl_RequestTabFullScreenPage();
    void sl_RequestTabSequence();
    void sl_RequestAddTab(QWidget *pWidgetTab);
    void sl_RequestDeleteTab(QWidget *pWidgetTab);
    void sl_RequestTabNameChange(QWidget *pWidgetTab);
    void sl_RequestInitTab(QWidget *pWidgetTab);
    void sl_LiveRequestTabConnect(QWidget *pWidgetTab);
    void sl_LiveRequestTabDisconnect(QWidget *pWidgetTab);
    void sl_EventViewRequestTabConnect(QWidget *pWidgetTab);
    void sl_EventViewRequestTabDisconnect(QWidget *pWidgetTab);
    void sl_EmapRequestTabConnect(QWidget *pWidgetTab);
    void sl_EmapRequestTabDisconnect(QWidget *pWidgetTab);
    void sl_EmapRequestEditTab(QWidget *pWidgetTab);
    void sl_EmapCameraItemFixed(QWidget *pWidgetTab, int iItemIndex, settings::VMEMapItemInfo emapItem);
    void sl_EmapChangeBaseImage(QWidget *pWidgetTab, QString strBaseImage);
    void sl_EmapRequestChangeFloatMode(QWidget *pWidgetTab, unsigned char btFloatMode);
    void sl_EmapRequestChangeEditMode(QWidget *pWidgetTab, unsigned char btEditMode);
    void sl_EmapUpdateStream(QWidget *pWidgetTab, unsigned short wDeviceID, int iCh);
    void sl_EmapSelectCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCh);
    void sl_EmapDeviceConnect(QWidget *pWidgetTab, unsigned short wDeviceID);
    void sl_EmapDeviceDisconnect(QWidget *pWidgetTab, unsigned short wDeviceID);
    void sl_RequestRemoteSearchDevice(QWidget *pWidgetTab, unsigned short wDeviceID, uint uiTime);
    // Mapping signals exist in a Live and an EventView form with the same arguments, so of this
    // slot's arguments only the page pointer can tell the two apart.
    void sl_RequestTabMappingCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sl_RequestTabUnMappingCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sl_RequestTabMappingDevice(QWidget *pWidgetTab, unsigned short wDeviceID, int iMappingCameo);
    void sl_RequestTabScreenEvent(QWidget *pWidgetTab, int iEventType, int iValue1, int iValue2, int iValue3);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Which page pointers of an entry a request is matched against.
    enum Kind : unsigned {
        // Each value is a separate bit so that kinds can be combined; a further kind would have to
        // take 64.
        Live = 1,
        Single = 2,
        Event = 4,
        Emap = 8,
        Backup = 16,
        Plus = 32,
    };
    // The mask is plain unsigned because OR-ing enumerators does not yield a Kind: Live | Single |
    // Event is 1 + 2 + 4 = 7.
    int Find(const QWidget *page, unsigned kinds) const;
    // Const, yet it hands out a modifiable entry, so const methods can reach it too. GetTabType
    // relies on a null result for an index without an entry.
    VMTabPageEntry *Entry(int index) const;
    QIcon Icon(const char *name) const;
    QPushButton *MakeDeleteButton(VMTabPage *page);
    void ConnectPage(VMTabPage *page, qint32 type, bool defaultTab);
    void InsertBeforePlus(VMTabPage *page, const QString &text, const char *icon);
    void AppendPlusEntry();
    void NullNameMessage(const char *operation);
    // The blanks become part of the tab's text: a name "A" with 3 blanks gives four characters.
    // Text read back from a tab therefore differs from the record's name unless blanks is 0.
    static QString TabTextOf(const QString &name, int blanks) { return name + QString(blanks, QLatin1Char(' ')); }
    template <typename Fn>
    void ForEachPage(Fn fn);

    // Owns the entries. Holding them by pointer keeps an entry's address unchanged when the vector
    // grows or is reordered; only its index changes.
    std::vector<std::unique_ptr<VMTabPageEntry>> m_entries;
    // QPointer turns null when a floating page is destroyed, which leaves no dangling pointer.
    // Positions in this list are not entry indexes.
    QList<QPointer<WidgetTabEmap>> m_floating;
    // A pointer to the list and not a copy, so the list must stay alive for as long as it is used
    // here. Null means no list, as in the default of InitializeTabs.
    const QList<DEVICEINFO> *m_devices = nullptr;
    int m_pageWidth = -1;
    int m_pageHeight = -1;
    QString m_folder;
    QString m_savedStyleSheet;
    int m_currentEntry = -1;
    int m_lastTabIndex = -1;
    bool m_initialized = false;
    // In the order setup, live, remote search, remote setup, backup, record data. Rights has the
    // two remote fields the other way round, which is why GetRights reads index 3 before index 2.
    bool m_rights[6] = {};
    QTimer *m_blinkTimer = nullptr;
    bool m_blinkPhase = false;
    bool m_messageTitleBar = false;
};
