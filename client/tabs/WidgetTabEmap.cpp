/*
 * Hosts one map canvas in a tab page and stands between it and the main window. The page keeps its
 * own record of the map in m_emap and builds a canvas only for the type TAB_EMAP_TYPE_FIT.
 * Settings and device states are passed down to the canvas, picture frames to m_registry. Requests
 * from the canvas and the menu go out as signals; one for edit or float mode changes nothing here
 * until SetEditMode or SetFloatMode is called.
 */
#include "client/tabs/WidgetTabEmap.h"

#include "client/emap/VMEMapNormal.h"
#include "client/tabs/TabsLog.h"
#include "client/tabs/Ui_WidgetTabEmap.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using settings::VMTabInfoEMap;

// setupUi must run first, since the later lines reach their widgets through ui. Restore starts
// hidden because it shares its place with Max; ToggleMaximized swaps the two.
WidgetTabEmap::WidgetTabEmap(QWidget *parent)
    : VMTabPage(parent)
    , ui(std::make_unique<Ui_WidgetTabEmap>())
{
    ui->setupUi(this);
    ClearRecord(m_emap);
    ui->widget_TitleBar->hide();
    ui->pushButton_Restore->hide();
    connect(ui->pushButton_Comback, &QPushButton::clicked, this, &WidgetTabEmap::sl_Comback);
    connect(ui->pushButton_Minimize, &QPushButton::clicked, this, &WidgetTabEmap::sl_Minimize);
    connect(ui->pushButton_Max, &QPushButton::clicked, this, &WidgetTabEmap::sl_Max);
    connect(ui->pushButton_Restore, &QPushButton::clicked, this, &WidgetTabEmap::sl_Restore);
    connect(ui->pushButton_AppExit, &QPushButton::clicked, this, &WidgetTabEmap::sl_Exit);
    ui->verticalLayout_Emap->setContentsMargins(2, 2, 3, 3);
    setAutoFillBackground(false);
}

// The canvas is deleted by hand before m_registry is detached. Left to Qt, it would go in the
// QWidget destructor, when the members of this class are already gone.
WidgetTabEmap::~WidgetTabEmap()
{
    DeleteEmapCanvas();
    m_registry->Detach();
}

// The entries of CameraIndex are item numbers, so an unused one needs the kNoTile mark, which
// SetDeviceConnectState skips.
void WidgetTabEmap::ClearRecord(VMTabInfoEMap &emap)
{
    emap = VMTabInfoEMap{};
    emap.EmapType = 0;
    for (auto &row : emap.CameraIndex)
        row.fill(settings::kNoTile);
    for (auto &item : emap.Items) {
        item.DeviceID = settings::kNoDevice;
        item.Channel = settings::kNoCamera;
    }
}

// ---- The canvas ----

void WidgetTabEmap::CreateEmapCanvas(const QString &name, const VMTabInfoEMap &emap)
{
    // Record and name are stored in any case. A canvas that already stands is not reloaded here;
    // ReInitializeTab hands it a new record.
    m_emap = emap;
    SetTabName(name);
    if (m_emap.EmapType != settings::TAB_EMAP_TYPE_FIT || m_pCanvas)
        return;
    m_pCanvas = new VMEMapNormal(this, m_registry);
    connect(m_pCanvas, &VMEMapNormal::sig_RequestContextMenu, this, &WidgetTabEmap::sl_RequestContextMenu);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapUpdateStream, this, &WidgetTabEmap::sl_EmapUpdateStream);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapSelectCamera, this, &WidgetTabEmap::sl_EmapSelectCamera);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapRequestEdit, this, &WidgetTabEmap::sl_EmapRequestEditTab);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapCameraItemFixed, this, &WidgetTabEmap::sl_EmapCameraItemFixed);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapChangeBaseImage, this, &WidgetTabEmap::sl_EmapChangeBaseImage);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapDeviceConnect, this, &WidgetTabEmap::sl_EmapDeviceConnect);
    connect(m_pCanvas, &VMEMapNormal::sig_EmapDeviceDisconnect, this, &WidgetTabEmap::sl_EmapDeviceDisconnect);
    connect(m_pCanvas, &VMEMapNormal::sig_RequestRemoteSearchDevice, this,
            &WidgetTabEmap::sl_RequestRemoteSearchDevice);
    // The setters can only store these values while there is no canvas, so a new one gets them
    // here, before its items are loaded.
    m_pCanvas->SetLiveAuthority(m_bLive);
    m_pCanvas->SetOSDFontSize(m_osdFontSize);
    m_pCanvas->SetDateTimeFormat(m_timeFormat);
    m_pCanvas->LoadItems(&m_emap);
    ui->verticalLayout_Emap->addWidget(m_pCanvas);
}

// The record is reset after the canvas is gone, since the canvas was loaded through a pointer to
// it. Type and items are lost too, so a caller that still needs them must copy first.
void WidgetTabEmap::DeleteEmapCanvas()
{
    if (m_pCanvas) {
        m_pCanvas->hide();
        m_pCanvas->ClearItems();
        delete m_pCanvas;
        m_pCanvas = nullptr;
    }
    m_emap = VMTabInfoEMap{};
}

// Reloads a standing canvas from the new record; it neither creates nor deletes one, whatever the
// record's type.
void WidgetTabEmap::ReInitializeTab(const QString &name, const VMTabInfoEMap &emap)
{
    SetTabName(name);
    m_emap = emap;
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->Reinitialize(&m_emap);
}

void WidgetTabEmap::SetTabName(const QString &name)
{
    m_strTabName = name;
    ui->labelWindowTitle->setText(name);
}

// The new type is set before the copy, because CreateEmapCanvas decides by the type in the record
// it gets; the copy is needed because DeleteEmapCanvas resets m_emap. From FIT to SCALE the canvas
// goes but the items stay in the record, and going back loads a new canvas from them.
void WidgetTabEmap::SetEmapType(settings::TAB_EMAP_TYPE type)
{
    if (type == m_emap.EmapType)
        return;
    m_emap.EmapType = type;
    const VMTabInfoEMap copy = m_emap;
    DeleteEmapCanvas();
    CreateEmapCanvas(m_strTabName, copy);
}

// emap is used only when edit mode ends, and then replaces the page's record. EditMode is written
// last so that the copied flag cannot win: leaving with a record that still says 1 ends at 0.
void WidgetTabEmap::SetEditMode(unsigned char mode, const VMTabInfoEMap &emap)
{
    if (m_emap.EmapType != settings::TAB_EMAP_TYPE_FIT || !m_pCanvas)
        return;
    if (!mode)
        m_emap = emap;
    m_pCanvas->SetEditMode(mode != 0);
    m_emap.EditMode = mode ? 1 : 0;
}

void WidgetTabEmap::SetFloatMode(unsigned char floating)
{
    // The margins and the flag below are set even without a canvas; the context menu offers
    // actionFloat by that flag.
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->SetFloatMode(floating != 0);
    if (floating)
        ui->verticalLayout_Emap->setContentsMargins(6, 6, 6, 6);
    else
        ui->verticalLayout_Emap->setContentsMargins(2, 2, 4, 4);
    m_emap.Floating = floating ? 1 : 0;
}

// ---- What the main window hands down ----

void WidgetTabEmap::SetLiveAuthority(bool on)
{
    VMTabPage::SetLiveAuthority(on);
    m_bLive = on;
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->SetLiveAuthority(on);
}

void WidgetTabEmap::UpdateMotionStatus(quint16 wDeviceID, const MOTION_STATUS_HEADER &status)
{
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->UpdateMotionStatus(wDeviceID, status);
}

bool WidgetTabEmap::HasActiveEvent() const
{
    return m_pCanvas && m_pCanvas->HasActiveEvent();
}

// Frames go to m_registry under their item number, whether or not a canvas exists. Type 1 is taken
// as 32-bit RGB, every other value as 24-bit.
void WidgetTabEmap::DrawPopupImage(int iItemIndex, int iImageType, int iDecodedWidth, int iDecodedHeight,
                                   const uchar *lpszImageData, int, int, int iSec, int iMSec, bool bLocalTime)
{
    m_registry->Deliver(iItemIndex, lpszImageData, iDecodedWidth, iDecodedHeight,
                        iImageType == 1 ? PopupFrameStore::PixelFormat::Rgb32 : PopupFrameStore::PixelFormat::Rgb24,
                        iSec, iMSec, bLocalTime);
}

void WidgetTabEmap::SetOSDFontSize(int size)
{
    m_osdFontSize = size;
    if (m_pCanvas)
        m_pCanvas->SetOSDFontSize(size);
}

void WidgetTabEmap::SetDateTimeFormat(const QString &format)
{
    m_timeFormat = format;
    if (m_pCanvas)
        m_pCanvas->SetDateTimeFormat(format);
}

// Writes the state into the items of the device's cameras first, then notifies the canvas, which
// is given only the device number. The range check protects the row lookup in CameraIndex.
void WidgetTabEmap::SetDeviceConnectState(quint16 wDeviceID, int state)
{
    if (wDeviceID >= settings::kMaxDevices)
        return;
    for (quint8 index : m_emap.CameraIndex[wDeviceID]) {
        // ItemCount is data from the record, so the array's own limit is checked as well.
        if (index == settings::kNoTile || index >= m_emap.ItemCount || index >= settings::kMaxEMapItems)
            continue;
        settings::VMEMapItemInfo &item = m_emap.Items[index];
        // Keeps the two low bits and sets the bit of value 4: 0 becomes 4, 2 becomes 6, 5 stays 5.
        item.State = quint8((state & 3) | 4);
        qCDebug(lcTabs) << "EmapItem Id = " << index << " Name = " << QString::fromUtf8(item.ItemName.data());
    }
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->SetDeviceConnectState(wDeviceID);
}

// ---- Menu and actions ----

void WidgetTabEmap::RequestContextMenu()
{
    // The event that asked for the menu can finish before the menu's own loop starts. With this as
    // context, the call is dropped if the page is deleted within the 100 ms.
    QTimer::singleShot(100, this, &WidgetTabEmap::sl_CreateContextManu);
}

void WidgetTabEmap::sl_RequestContextMenu()
{
    RequestContextMenu();
}

void WidgetTabEmap::sl_CreateContextManu()
{
    // addAction takes no ownership of an existing action, so the actions outlive this menu on the
    // stack.
    QMenu menu;
    menu.addAction(ui->actionConnect);
    menu.addAction(ui->actionDisconnect);
    menu.addSeparator();
    if (m_emap.Floating == 0) {
        menu.addAction(ui->actionFloat);
        menu.addSeparator();
    }
    if (m_emap.EditMode == 0) {
        menu.addAction(ui->actionRename);
        menu.addAction(ui->actionChangeBaseImage);
        menu.addSeparator();
        menu.addAction(ui->actionEditMode);
    } else {
        menu.addAction(ui->actionInitialize_Tab);
        menu.addAction(ui->actionRename);
        menu.addAction(ui->actionChangeBaseImage);
        menu.addSeparator();
        menu.addAction(ui->actionEditExit);
    }
    if (m_menuRunner)
        m_menuRunner(menu);
    else
        menu.exec(QCursor::pos());
}

void WidgetTabEmap::sl_EditMap() { emit sig_EmapRequestChangeEditMode(this, 1); }
void WidgetTabEmap::sl_EditExit() { emit sig_EmapRequestChangeEditMode(this, 0); }

void WidgetTabEmap::sl_RightButtonClick()
{
    if (m_bLive)
        emit sig_RightButtonClicked(this);
}

void WidgetTabEmap::sl_Comback() { emit sig_EmapRequestChangeFloatMode(this, 0); }
void WidgetTabEmap::sl_Minimize() { showMinimized(); }
void WidgetTabEmap::sl_Max() { ToggleMaximized(); }
void WidgetTabEmap::sl_Restore() { ToggleMaximized(); }
void WidgetTabEmap::sl_Exit() { sl_RightButtonClick(); }

// The state is read before the change and then drives the buttons: leaving maximized shows Max and
// hides Restore, entering it does the reverse.
void WidgetTabEmap::ToggleMaximized()
{
    const bool maximized = isMaximized();
    if (maximized)
        showNormal();
    else
        showMaximized();
    ui->pushButton_Max->setVisible(maximized);
    ui->pushButton_Restore->setVisible(!maximized);
}

void WidgetTabEmap::on_actionEditMode_triggered() { sl_EditMap(); }
void WidgetTabEmap::on_actionEditExit_triggered() { sl_EditExit(); }

void WidgetTabEmap::on_actionChangeBaseImage_triggered()
{
    if (m_emap.EmapType == settings::TAB_EMAP_TYPE_FIT && m_pCanvas)
        m_pCanvas->ChangeBaseImage();
}

void WidgetTabEmap::on_actionFloat_triggered() { emit sig_EmapRequestChangeFloatMode(this, 1); }
void WidgetTabEmap::on_actionRename_triggered() { emit sig_RequestTabNameChange(this); }
void WidgetTabEmap::on_actionMapScaleMode_triggered()
{
    emit sig_EmapRequestEmapTypeChange(this, settings::TAB_EMAP_TYPE_SCALE);
}
void WidgetTabEmap::on_actionMapFitMode_triggered()
{
    emit sig_EmapRequestEmapTypeChange(this, settings::TAB_EMAP_TYPE_FIT);
}
void WidgetTabEmap::on_actionInitialize_Tab_triggered() { emit sig_RequestInitTab(this); }
void WidgetTabEmap::on_actionConnect_triggered() { emit sig_EmapRequestTabConnect(this); }
void WidgetTabEmap::on_actionDisconnect_triggered() { emit sig_EmapRequestTabDisconnect(this); }

// ---- Relays of the canvas ----

void WidgetTabEmap::sl_EmapUpdateStream(unsigned short wDeviceID, int iCh)
{
    // These relays put the page in front of the canvas's arguments, so one receiver can tell
    // several map tabs apart.
    emit sig_EmapUpdateStream(this, wDeviceID, iCh);
}
void WidgetTabEmap::sl_EmapSelectCamera(unsigned short wDeviceID, int iCh)
{
    emit sig_EmapSelectCamera(this, wDeviceID, iCh);
}
void WidgetTabEmap::sl_EmapRequestEditTab() { emit sig_EmapRequestEditTab(this); }
void WidgetTabEmap::sl_EmapCameraItemFixed(int iItemIndex, settings::VMEMapItemInfo emapItem)
{
    emit sig_EmapCameraItemFixed(this, iItemIndex, emapItem);
}
void WidgetTabEmap::sl_EmapChangeBaseImage(QString strBaseImage)
{
    emit sig_EmapChangeBaseImage(this, strBaseImage);
}
void WidgetTabEmap::sl_EmapDeviceConnect(unsigned short wDeviceID) { emit sig_EmapDeviceConnect(this, wDeviceID); }
void WidgetTabEmap::sl_EmapDeviceDisconnect(unsigned short wDeviceID)
{
    emit sig_EmapDeviceDisconnect(this, wDeviceID);
}
void WidgetTabEmap::sl_RequestRemoteSearchDevice(unsigned short wDeviceID, uint uiSec)
{
    emit sig_RequestRemoteSearchDevice(this, wDeviceID, uiSec);
}

// ---- Window ----

void WidgetTabEmap::mousePressEvent(QMouseEvent *event)
{
    // childAt finds visible children only, so no drag starts while the title label is hidden.
    if (childAt(event->position().toPoint()) == ui->labelWindowTitle) {
        m_dragOrigin = event->globalPosition().toPoint();
        m_bDragging = true;
    }
    VMTabPage::mousePressEvent(event);
}

void WidgetTabEmap::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging) {
        const QPoint now = event->globalPosition().toPoint();
        // Global positions are used because local ones would shift with the moving window. The
        // origin advances each time: after a press at x 100, a move to 110 shifts the window by 10
        // and the next to 112 by 2.
        move(pos() + now - m_dragOrigin);
        m_dragOrigin = now;
    }
    VMTabPage::mouseMoveEvent(event);
}

void WidgetTabEmap::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    VMTabPage::mouseReleaseEvent(event);
}

void WidgetTabEmap::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (childAt(event->position().toPoint()) == ui->labelWindowTitle)
        ToggleMaximized();
    VMTabPage::mouseDoubleClickEvent(event);
}

void WidgetTabEmap::closeEvent(QCloseEvent *event)
{
    if (!isWindow()) {
        VMTabPage::closeEvent(event);
        return;
    }
    // A floating map is never closed by its frame: the container docks it back.
    qCDebug(lcTabs) << "closeEvnet";
    emit sig_EmapRequestChangeFloatMode(this, 0);
    // A close event starts out accepted; without this Qt would hide the floating window.
    event->ignore();
}

void WidgetTabEmap::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    VMTabPage::changeEvent(event);
}
