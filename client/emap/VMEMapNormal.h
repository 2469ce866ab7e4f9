#pragma once

#include "client/emap/EmapFrameRegistry.h"
#include "client/emap/EmapMotionRule.h"
#include "client/net/StatusHeaders.h"
#include "client/settings/VMTabInfoEMap.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class DialogEmapEdit;
class DialogEmapPopup;
class QAction;
class QDrag;
class QLabel;
class QMenu;

// One placed item of the canvas: its record, its icon, its popup (cameras) and its boxes.
struct VMEMapCanvasItem
{
    settings::VMEMapItemInfo info;
    QLabel *icon = nullptr;           // child of the canvas
    DialogEmapPopup *popup = nullptr; // child of the canvas, cameras only
    QRect itemBox;
    QRect deviceBox;
    QRect nameBox;
    QRect popupBox;
};

// The E-map in fit mode: the site plan stretched to the canvas, one icon per item with its device and item
// names, and a live popup per camera. It edits the page's record in place through a pointer; every change
// of an item goes to that record at once. View mode blinks cameras on motion and opens their popups; edit
// mode (the record's EditMode byte) is handled in VMEMapNormalEdit.cpp.
class VMEMapNormal : public QWidget
{
    Q_OBJECT

public:
    explicit VMEMapNormal(QWidget *parent = nullptr, std::shared_ptr<EmapFrameRegistry> registry = {});
    ~VMEMapNormal() override;

    void LoadItems(settings::VMTabInfoEMap *pEmapData);
    void Reinitialize(settings::VMTabInfoEMap *pEmapData);
    void ClearItems();
    void SetFloatMode(bool floating);
    void SetLiveAuthority(bool on) { m_bLiveAuthority = on; }
    void SetOSDFontSize(int size);
    void SetDateTimeFormat(const QString &format);
    void SetEditMode(bool on);
    void ChangeBaseImage();
    void UpdateMotionStatus(quint16 wDeviceID, const MOTION_STATUS_HEADER &status);
    void UpdateSensorStatus(quint16, const SENSOR_STATUS_HEADER &) {}
    void UpdateVideolossStatus(quint16, const VIDEOLOSS_STATUS_HEADER &) {}
    void UpdateAlarmStatus(quint16, const ALARM_STATUS_HEADER &) {}
    bool HasActiveEvent() const;
    // Any thread; the frame is copied into the popup's picture, or dropped. Same arguments as the popup's.
    void DrawPopupImage(int iItemIndex, int iImageType, int iDecodedWidth, int iDecodedHeight,
                        const uchar *lpszImageData, int iSrcWidth, int iSrcHeight, int iSec, int iMSec,
                        bool bLocalTime);
    void SetDeviceConnectState(quint16 wDeviceID);

    // Seams for tests: the clock of the motion rule, and what runs a context menu (default: at the cursor).
    void SetClock(EmapMotionRule::Clock clock) { m_motion = EmapMotionRule(std::move(clock)); }
    void SetMenuRunner(std::function<QAction *(QMenu &)> runner) { m_menuRunner = std::move(runner); }
    // What runs a drag of an icon or popup (default: QDrag::exec), given the allowed and the default action.
    using DragRunner = std::function<Qt::DropAction(QDrag &, Qt::DropActions, Qt::DropAction)>;
    void SetDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }
    // The item editor of a kind (4, 6, 8), once an item of that kind was edited; null before.
    DialogEmapEdit *Editor(qint32 kind) const;

    // Read access for the page and tests.
    int ItemCount() const { return int(m_items.size()); }
    const VMEMapCanvasItem &Item(int index) const { return m_items[index]; }
    int OpenPopups() const { return m_iOpenPopups; }
    const QImage &BaseImage() const { return m_baseImage; }
    bool IsEditMode() const { return m_pMapRecord && m_pMapRecord->EditMode != 0; }
    const std::shared_ptr<EmapFrameRegistry> &FrameRegistry() const { return m_registry; }
    QPixmap GetItemPixmap(bool highlight, const settings::VMEMapItemInfo &item) const;
    static QFont ItemFont(const settings::VMEMapItemInfo &item);

signals:
    void sig_ItemChange(settings::VMEMapItemInfo emapItem);
    void sig_ItemAdded(settings::VMEMapItemInfo emapItem);
    void sig_ItemMoved(settings::VMEMapItemInfo emapItem);
    void sig_ItemEdited(settings::VMEMapItemInfo emapItem);
    void sig_ItemRemoved(settings::VMEMapItemInfo emapItem);
    void sig_RequestContextMenu();
    void sig_SetWidowOpacity(double iOpacity);
    void sig_EmapDeviceConnect(unsigned short wDeviceID);
    void sig_EmapDeviceDisconnect(unsigned short wDeviceID);
    void sig_EmapUpdateStream(unsigned short wDeviceID, int iCh);
    void sig_EmapSelectCamera(unsigned short wDeviceID, int iCh);
    void sig_EmapRequestEdit();
    void sig_EmapCameraItemFixed(int iItemIndex, settings::VMEMapItemInfo emapItem);
    void sig_EmapChangeBaseImage(QString strBaseImage);
    void sig_RequestRemoteSearchDevice(unsigned short wDeviceID, uint uiSec);

public slots:
    void sl_Reinitialize(settings::VMTabInfoEMap *) {}
    void sl_EditedItem(settings::VMEMapItemInfo sItemInfo, int iIndex);
    void sl_EditItem();
    void sl_DeleteItem();
    void sl_EventCheck();
    void sl_SelectItem(unsigned short wDevice, int iCh);
    void sl_PopupItemType(bool bSize);
    void sl_PopupItemHide(bool bSize);
    void sl_PopupSizeSmall(bool bSize);
    void sl_PopupSizeNormal(bool bSize);
    void sl_PopupSizeLarge(bool bSize);
    void sl_Connect();
    void sl_Search();
    void sl_Disconnect();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void AddItem(settings::VMEMapItemInfo item);
    void PlaceItem(int iIndex);
    void ComputeBoxes(VMEMapCanvasItem &item) const;
    QRect ComputeDeviceNameRect(const VMEMapCanvasItem &item) const;
    QRect ComputeItemNameRect(const VMEMapCanvasItem &item) const;
    QRect ComputeItemRect(const VMEMapCanvasItem &item) const;
    QRect ComputePopupRect(const VMEMapCanvasItem &item) const;
    void ShowIcon(VMEMapCanvasItem &item, bool highlight);
    void SetDimmedBackground(VMEMapCanvasItem &item);
    void LoadIcons();
    void LoadBasePlan();
    void ScaleBaseImage();
    void Store(int index);                    // the list item's record written back into the map record
    void PublishFrames();                     // what the live road may know of the items
    void MarkConnected(int index, quint16 device, int channel);
    QWidget *HitTest(const QPoint &pos) const;
    int CameraAt(const QPoint &pos, QWidget **widget = nullptr) const;
    int ItemOfWidget(const QAction *action, bool popupOnly = false) const;
    void RetranslateActions();
    QAction *RunMenu(QMenu &menu);
    void ViewPress(QMouseEvent *event);
    void ViewRelease(QMouseEvent *event);
    void ViewDoubleClick(QMouseEvent *event);
    // Edit mode (VMEMapNormalEdit.cpp).
    void EditPress(QMouseEvent *event);
    void EditMove(QMouseEvent *event);
    void EditRelease(QMouseEvent *event);
    void PopupSize(int windowSize, bool on);
    void StartDrag(int index, bool popup, const QPoint &pos);
    void OpenItemEditor();
    void HideEditors();
    void DropTreeItem(QDropEvent *event);
    void DropSpot(QDropEvent *event);

    bool m_bLiveAuthority = false;
    QImage m_baseImage;      // the plan at the canvas size
    QImage m_basePlan;       // the plan as decoded from its file, rescaled on every resize
    QString m_basePlanPath;
    QHash<QString, QPixmap> m_normalIcons;
    QHash<QString, QPixmap> m_highlightIcons;
    QString m_strAppPath;
    QAction *m_pActionDeleteItem = nullptr;
    QAction *m_pActionEditItem = nullptr;
    QAction *m_pActionPopupItemHide = nullptr;
    QAction *m_pActionPopupItemType = nullptr;
    QAction *m_pActionPopupItemSizeSmall = nullptr;
    QAction *m_pActionPopupItemSizeNormal = nullptr;
    QAction *m_pActionPopupItemSizeLarge = nullptr;
    QAction *m_pActionConnect = nullptr;
    QAction *m_pActionDisconnect = nullptr;
    QAction *m_pActionSearch10 = nullptr;
    QAction *m_pActionSearch20 = nullptr;
    QAction *m_pActionSearch30 = nullptr;
    QPoint m_pressPos;
    bool m_bDragged = false;
    QWidget *m_pPressedWidget = nullptr;
    QList<VMEMapCanvasItem> m_items;
    settings::VMTabInfoEMap *m_pMapRecord = nullptr;
    QPoint m_editorPos;
    int m_iOpenPopups = 0;
    bool m_bBlinkPhase = false;
    EmapMotionRule m_motion;
    QTimer *m_pEventTimer = nullptr;
    std::shared_ptr<EmapFrameRegistry> m_registry;
    std::function<QAction *(QMenu &)> m_menuRunner;
    DragRunner m_dragRunner;
    // Item editors, children of the canvas, made on first use and kept for every later edit of their kind.
    DialogEmapEdit *m_pEditCamera = nullptr;
    DialogEmapEdit *m_pEditSensor = nullptr;
    DialogEmapEdit *m_pEditAlarm = nullptr;
    // Popups made later (a re-initialised map) take the same OSD settings.
    int m_osdFontSize = 12;
    QString m_timeFormat = QStringLiteral("hh:mm:ss:zzz");
};
