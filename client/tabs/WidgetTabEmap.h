#pragma once

#include "client/emap/EmapFrameRegistry.h"
#include "client/tabs/VMTabPage.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class Ui_WidgetTabEmap;
class VMEMapNormal;

// The page of the E-map tab. It keeps the tab's map record by value and, in fit mode, the canvas that
// edits that record in place; it turns the canvas's requests and its own menu into requests that carry
// the page. Live frames reach the popups through the page's frame registry, never through the widgets.
class WidgetTabEmap : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabEmap(QWidget *parent = nullptr);
    ~WidgetTabEmap() override;

    void CreateEmapCanvas(const QString &name, const settings::VMTabInfoEMap &emap);
    void DeleteEmapCanvas();
    void ReInitializeTab(const QString &name, const settings::VMTabInfoEMap &emap);
    void SetTabName(const QString &name);
    void SetEmapType(settings::TAB_EMAP_TYPE type);
    void SetEditMode(unsigned char mode, const settings::VMTabInfoEMap &emap);
    void SetFloatMode(unsigned char floating);
    settings::VMTabInfoEMap *GetEmapTabInfo() { return &m_emap; }
    const settings::VMTabInfoEMap &EmapTabInfo() const { return m_emap; }

    void SetLiveAuthority(bool on) override;
    void UpdateMotionStatus(quint16 wDeviceID, const MOTION_STATUS_HEADER &status);
    void UpdateSensorStatus(quint16, const SENSOR_STATUS_HEADER &) {}
    void UpdateVideolossStatus(quint16, const VIDEOLOSS_STATUS_HEADER &) {}
    void UpdateAlarmStatus(quint16, const ALARM_STATUS_HEADER &) {}
    bool HasActiveEvent() const;
    bool IsEventIconShown() const { return m_bEventIconShown; }
    void SetEventIconShown(bool on) { m_bEventIconShown = on; }
    // Any thread: hands a decoded frame to the popup of item iItemIndex (dropped without a canvas).
    void DrawPopupImage(int iItemIndex, int iImageType, int iDecodedWidth, int iDecodedHeight,
                        const uchar *lpszImageData, int iSrcWidth, int iSrcHeight, int iSec, int iMSec,
                        bool bLocalTime);
    void SetOSDFontSize(int size);
    void SetDateTimeFormat(const QString &format);
    // state: 0 not connected, 2 logged in; the device's items take it with the no-event mark.
    void SetDeviceConnectState(quint16 wDeviceID, int state);
    void RequestContextMenu() override;

    // What the live road holds of this page; it outlives the page and drops frames once detached.
    std::shared_ptr<EmapFrameRegistry> FrameRegistry() const { return m_registry; }
    VMEMapNormal *Canvas() const { return m_pCanvas; }
    unsigned char FloatMode() const { return m_emap.Floating; }
    QString TabName() const { return m_strTabName; }
    // Seam for tests: what runs the page's menu (default: at the cursor).
    void SetMenuRunner(std::function<QAction *(QMenu &)> runner) { m_menuRunner = std::move(runner); }

signals:
    void sig_EmapRequestEmapTypeChange(QWidget *pWidgetTab, settings::TAB_EMAP_TYPE EmapType);

public slots:
    void sl_EditMap();
    void sl_EditExit();
    void sl_RightButtonClick() override;
    void sl_RequestContextMenu();
    void sl_CreateContextManu();
    void sl_Comback();
    void sl_Minimize();
    void sl_Max();
    void sl_Restore();
    void sl_Exit();
    void on_actionEditMode_triggered();
    void on_actionEditExit_triggered();
    void on_actionChangeBaseImage_triggered();
    void on_actionFloat_triggered();
    void on_actionRename_triggered();
    void on_actionMapScaleMode_triggered();
    void on_actionMapFitMode_triggered();
    void on_actionInitialize_Tab_triggered();
    void on_actionConnect_triggered();
    void on_actionDisconnect_triggered();
    void sl_EmapUpdateStream(unsigned short wDeviceID, int iCh);
    void sl_EmapSelectCamera(unsigned short wDeviceID, int iCh);
    void sl_EmapRequestEditTab();
    void sl_EmapCameraItemFixed(int iItemIndex, settings::VMEMapItemInfo emapItem);
    void sl_EmapChangeBaseImage(QString strBaseImage);
    void sl_EmapDeviceConnect(unsigned short wDeviceID);
    void sl_EmapDeviceDisconnect(unsigned short wDeviceID);
    void sl_RequestRemoteSearchDevice(unsigned short wDeviceID, uint uiSec);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *) override {}
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static void ClearRecord(settings::VMTabInfoEMap &emap);
    void ToggleMaximized();

    std::unique_ptr<Ui_WidgetTabEmap> ui;
    QString m_strTabName;
    settings::VMTabInfoEMap m_emap;
    VMEMapNormal *m_pCanvas = nullptr;
    bool m_bLive = false;
    bool m_bEventIconShown = false;
    QPoint m_dragOrigin;
    bool m_bDragging = false;
    int m_osdFontSize = 12;
    QString m_timeFormat = QStringLiteral("hh:mm:ss:zzz");
    std::shared_ptr<EmapFrameRegistry> m_registry = std::make_shared<EmapFrameRegistry>();
    std::function<QAction *(QMenu &)> m_menuRunner;
};
