/*
 * Declares the common base through which the tab container drives its pages and hears from them.
 * Orders and states come in through virtual calls whose defaults store a flag or do nothing, so a
 * page kind overrides just what it supports. Requests go out as signals, and the container
 * connects a different set of them for each page kind.
 */
#pragma once

#include "client/net/StatusHeaders.h"
#include "client/tabs/TabRecords.h"

#include <QWidget>

// What the tab container needs of every page: the requests a page raises (each carries the page itself;
// the container turns it into the tab's index), the rights, the event states and the full-screen and
// menu orders. The pages of each kind add their own operations.
class VMTabPage : public QWidget
{
    Q_OBJECT

public:
    explicit VMTabPage(QWidget *parent = nullptr);

    // The rights start as false, and the container hands over its current ones when it adds a
    // page. An override of this one that doesn't call the base leaves SetupAuthority() at its old
    // value.
    virtual void SetSetupAuthority(bool on) { m_setup = on; }
    virtual void SetLiveAuthority(bool on) { m_live = on; }
    virtual void SetRemoteSearchAuthority(bool on) { m_search = on; }
    virtual void SetRemoteSetupAuthority(bool on) { m_remoteSetup = on; }
    virtual void SetBackupAuthority(bool on) { m_backup = on; }
    virtual void SetRecordDataAuthority(bool on) { m_recordData = on; }
    bool SetupAuthority() const { return m_setup; }

    // Empty defaults let the container send a state to a page without asking whether that page
    // shows it.
    virtual void SetMotionStatus(quint16, const MOTION_STATUS_HEADER &) {}
    virtual void SetSensorStatus(quint16, const SENSOR_STATUS_HEADER &) {}
    virtual void SetVideoLossStatus(quint16, const VIDEOLOSS_STATUS_HEADER &) {}
    virtual void SetAlarmStatus(quint16, const ALARM_STATUS_HEADER &) {}

    virtual void SetFullScreen(bool, int) {}
    virtual void ChangeLayout(int, bool, int) {}
    virtual void RequestContextMenu() {}

public slots:
    // The tab's own button (delete, or "+" on the new-tab page).
    virtual void sl_RightButtonClick();

signals:
    // The meaning depends on the page kind: the container connects it to its delete request for
    // live, event view and E-map pages, and to its add request for the "+" page.
    void sig_RightButtonClicked(QWidget *pWidgetTab);
    void sig_RequestInitTab(QWidget *pWidgetTab);
    void sig_RequestTabNameChange(QWidget *pWidgetTab);
    void sig_LiveRequestTabConnect(QWidget *pWidgetTab);
    void sig_LiveRequestTabDisconnect(QWidget *pWidgetTab);
    void sig_RequestTabConnect(QWidget *pWidgetTab);
    void sig_RequestTabDisconnect(QWidget *pWidgetTab);
    void sig_RequestTabMappingCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_RequestTabUnMappingCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sig_RequestTabMappingDevice(QWidget *pWidgetTab, unsigned short wDeviceID, int iMappingCameo);
    void sig_ScreenEventResult(QWidget *pWidgetTab, int iEventType, int iValue1, int iValue2, int iValue3);
    void sig_EmapRequestTabConnect(QWidget *pWidgetTab);
    void sig_EmapRequestTabDisconnect(QWidget *pWidgetTab);
    void sig_EmapRequestEditTab(QWidget *pWidgetTab);
    // The item travels by value, so the receiver works on its own copy and can't change the page's
    // item through it.
    void sig_EmapCameraItemFixed(QWidget *pWidgetTab, int iItemIndex, settings::VMEMapItemInfo emapItem);
    void sig_EmapChangeBaseImage(QWidget *pWidgetTab, QString strBaseImage);
    void sig_EmapRequestChangeFloatMode(QWidget *pWidgetTab, unsigned char btFloatMode);
    void sig_EmapRequestChangeEditMode(QWidget *pWidgetTab, unsigned char btEditMode);
    void sig_EmapUpdateStream(QWidget *pWidgetTab, unsigned short wDeviceID, int iCh);
    void sig_EmapSelectCamera(QWidget *pWidgetTab, unsigned short wDeviceID, int iCh);
    void sig_EmapDeviceConnect(QWidget *pWidgetTab, unsigned short wDeviceID);
    void sig_EmapDeviceDisconnect(QWidget *pWidgetTab, unsigned short wDeviceID);
    void sig_RequestRemoteSearchDevice(QWidget *pWidgetTab, unsigned short wDeviceID, unsigned int uiTime);
    // The page's full-screen and sequence buttons.
    void sig_FullScreenButtonClicked();
    // Like the full-screen signal, it carries no page, so the container applies it to its current
    // entry and not to the sender.
    void sig_SequenceButtonClicked();

private:
    // Private, and only the setup right has a getter: a derived page that needs another right has
    // to keep it in its own override.
    bool m_setup = false;
    bool m_live = false;
    bool m_search = false;
    bool m_remoteSetup = false;
    bool m_backup = false;
    bool m_recordData = false;
};
