// The canvas's painting and its view-mode mouse handling, camera menu and menu actions.
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/EmapEventCheck.h"
#include "client/emap/EmapGeometry.h"
#include "client/emap/EmapLog.h"
#include "client/emap/EmapPixels.h"
#include "client/emap/VMEMapNormal.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

using settings::VMEMapItemInfo;

namespace {

// Popups opened by hand respect the same limit as the event check.
constexpr int kMaxShownPopups = EmapEventCheck::kMaxOpenPopups;

bool isCameraItem(const VMEMapItemInfo &info)
{
    return info.Kind == VMEMapItemInfo::Camera;
}


QPen linePen(Qt::PenStyle style, const QColor &colour, int width)
{
    QPen pen(colour, width, style, Qt::FlatCap, Qt::RoundJoin);
    return pen;
}

} // namespace

void VMEMapNormal::paintEvent(QPaintEvent *)
{
    // Icons and popups are child widgets, so Qt paints them above everything drawn here: the plan
    // first, then the edit caption, then names, connecting lines and frames.
    QPainter p(this);
    if (!m_baseImage.isNull())
        p.drawImage(rect(), m_baseImage);
    const bool edit = IsEditMode();
    if (edit) {
        QFont f(QStringLiteral("Arial"), 80);
        // Qt 6 weights run from 1 to 1000; 870 lies between ExtraBold (800) and Black (900).
        f.setWeight(QFont::Weight(87 * 10));
        p.setFont(f);
        const QString text = tr("Edit Mode");
        const QRect r(0, 0, width(), height());
        p.setPen(Qt::black);
        // Gives the caption a black outline by drawing it four times under the red one. Moving one
        // edge of the rectangle by 3 shifts the centred text by half of that, 1.5 pixels.
        for (const QRect &shifted : {r.adjusted(3, 0, 0, 0), r.adjusted(-3, 0, 0, 0), r.adjusted(0, 3, 0, 0),
                                     r.adjusted(0, -3, 0, 0)})
            p.drawText(shifted, Qt::AlignCenter, text);
        p.setPen(Qt::red);
        p.drawText(r, Qt::AlignCenter, text);
    }
    for (const VMEMapCanvasItem &item : m_items) {
        p.setFont(ItemFont(item.info));
        EmapPixels::DrawOutlined(p, item.deviceBox, Qt::AlignCenter, EmapGeometry::DeviceText(item.info));
        EmapPixels::DrawOutlined(p, item.nameBox, Qt::AlignCenter, EmapGeometry::ItemText(item.info));
        const QPoint from = EmapGeometry::BoxCentre(item.itemBox);
        if (!edit) {
            // Type 0 is included because motion can open the popup of a camera that is not fixed.
            // isHidden() tells whether the popup itself was hidden; isVisible() would also be
            // false whenever the canvas is not on screen.
            if (isCameraItem(item.info) && item.popup && (item.info.PopupType == 0 || item.info.PopupType == 1)
                && !item.popup->isHidden()) {
                p.setPen(linePen(Qt::DotLine, Qt::red, 3));
                p.drawLine(from, EmapGeometry::WidgetCentre(item.popup->geometry()));
            }
            continue;
        }
        if (isCameraItem(item.info) && item.popup) {
            p.setPen(linePen(Qt::DotLine, Qt::red, 3));
            p.drawLine(from, EmapGeometry::BoxCentre(item.popupBox));
        }
        // Pressing either the icon or the popup highlights both frames. The null check keeps an
        // item without popup from matching when nothing is pressed.
        const bool pressed = m_pPressedWidget && (m_pPressedWidget == item.icon || m_pPressedWidget == item.popup);
        p.setPen(linePen(Qt::SolidLine, pressed ? Qt::white : Qt::darkGray, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(item.itemBox);
        if (isCameraItem(item.info) && item.popup)
            p.drawRect(item.popupBox);
    }
}

// The base class is not called because it would ignore the event and so hand it on to the parent;
// left alone, the event counts as accepted.
void VMEMapNormal::keyPressEvent(QKeyEvent *)
{
    // Keys stay with the canvas: the page must not act on them.
    qCDebug(lcEmap) << "VMEMapNormal::keyPressEvent";
}

void VMEMapNormal::changeEvent(QEvent *event)
{
    // The actions are created once and kept, so their texts need renewing. The caption and the
    // size menu's title call tr() at each use.
    if (event->type() == QEvent::LanguageChange)
        RetranslateActions();
    QWidget::changeEvent(event);
}

// ---- Mouse ----

QWidget *VMEMapNormal::HitTest(const QPoint &pos) const
{
    // childAt() finds visible children only, so a hidden popup is never hit although its popupBox
    // still exists. Icons are tested by their whole item box instead, which also makes clicks
    // beside the picture count. The first match in list order wins.
    QWidget *under = childAt(pos);
    for (const VMEMapCanvasItem &item : m_items) {
        if (item.itemBox.contains(pos))
            return item.icon;
        if (isCameraItem(item.info) && item.popup && under == item.popup)
            return item.popup;
    }
    return nullptr;
}

// Same test as HitTest(), but it passes over sensors and alarms and returns the index, or -1. The
// widget output is written only on a hit, so callers set it beforehand.
int VMEMapNormal::CameraAt(const QPoint &pos, QWidget **widget) const
{
    QWidget *under = childAt(pos);
    for (int i = 0; i < m_items.size(); ++i) {
        const VMEMapCanvasItem &item = m_items[i];
        if (!isCameraItem(item.info))
            continue;
        if (item.itemBox.contains(pos)) {
            if (widget)
                *widget = item.icon;
            return i;
        }
        if (item.popup && under == item.popup) {
            if (widget)
                *widget = item.popup;
            return i;
        }
    }
    return -1;
}

// Finds the camera a menu action was opened for, using the widget pointer ViewPress() stored in
// its data. The pointer is only compared, so one that belongs to no item gives -1. With popupOnly,
// a menu opened on the icon does not count.
int VMEMapNormal::ItemOfWidget(const QAction *action, bool popupOnly) const
{
    const auto *widget = static_cast<const QWidget *>(action ? action->data().value<void *>() : nullptr);
    if (!widget)
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        const VMEMapCanvasItem &item = m_items[i];
        if (isCameraItem(item.info) && (item.popup == widget || (!popupOnly && item.icon == widget)))
            return i;
    }
    return -1;
}

// Returns only after the menu has closed, which lets callers keep their QMenu objects on the
// stack.
QAction *VMEMapNormal::RunMenu(QMenu &menu)
{
    return m_menuRunner ? m_menuRunner(menu) : menu.exec(QCursor::pos());
}

void VMEMapNormal::mousePressEvent(QMouseEvent *event)
{
    if (IsEditMode())
        EditPress(event);
    else
        ViewPress(event);
}

void VMEMapNormal::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsEditMode())
        EditRelease(event);
    else
        ViewRelease(event);
}

void VMEMapNormal::mouseMoveEvent(QMouseEvent *event)
{
    if (IsEditMode())
        EditMove(event);
}

void VMEMapNormal::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!IsEditMode())
        ViewDoubleClick(event);
}

void VMEMapNormal::ViewPress(QMouseEvent *event)
{
    // The left button only marks the item here and ViewRelease() reports the selection. The right
    // button needs live authority and opens the camera menu, or asks the page for its own.
    m_pPressedWidget = nullptr;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (QWidget *hit = HitTest(pos); hit && (event->buttons() & Qt::LeftButton)) {
            m_bDragged = false;
            m_pPressedWidget = hit;
        }
        update();
        return;
    }
    if (event->button() != Qt::RightButton || !m_bLiveAuthority) {
        update();
        return;
    }
    QWidget *target = nullptr;
    const int index = CameraAt(pos, &target);
    // A sensor or alarm under the pointer counts as no camera and gets the page's menu too.
    if (index < 0) {
        emit sig_RequestContextMenu();
        return;
    }
    const VMEMapCanvasItem &item = m_items[index];
    // All actions carry the same widget, since each slot works out its item from the action's data
    // and not from the mouse position.
    const QVariant data = QVariant::fromValue(static_cast<void *>(target));
    for (QAction *a : {m_pActionPopupItemType, m_pActionPopupItemSizeSmall, m_pActionPopupItemSizeNormal,
                       m_pActionPopupItemSizeLarge, m_pActionPopupItemHide, m_pActionConnect, m_pActionDisconnect,
                       m_pActionSearch10, m_pActionSearch20, m_pActionSearch30})
        a->setData(data);
    // addMenu() does not take ownership, so sizeMenu has to outlive the menu showing it. Being
    // declared first, it is destroyed last.
    QMenu sizeMenu(tr("Popup Size"));
    QMenu menu;
    const QList<QAction *> sizes{m_pActionPopupItemSizeSmall, m_pActionPopupItemSizeNormal,
                                 m_pActionPopupItemSizeLarge};
    // The list order is the meaning of PopupWindowSize: 0 small, 1 normal, 2 large.
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i]->setChecked(item.info.PopupWindowSize == i);
    sizeMenu.addActions(sizes);
    m_pActionPopupItemType->setChecked(item.info.PopupType == 1);
    menu.addAction(m_pActionConnect);
    menu.addAction(m_pActionDisconnect);
    menu.addSeparator();
    // Searching back needs a frame time to count from, hence a popup that is shown and has one. Of
    // State only the two lowest bits count and they must equal 2: 6 (binary 110) passes, 3 (binary
    // 011) does not.
    if (item.popup && !item.popup->isHidden() && item.popup->GetFrameTime() > 0 && (item.info.State & 3) == 2) {
        menu.addAction(m_pActionSearch10);
        menu.addAction(m_pActionSearch20);
        menu.addAction(m_pActionSearch30);
        menu.addSeparator();
    }
    menu.addMenu(&sizeMenu);
    menu.addAction(m_pActionPopupItemType);
    RunMenu(menu);
}

void VMEMapNormal::ViewRelease(QMouseEvent *)
{
    if (!m_bLiveAuthority || m_bDragged || !m_pPressedWidget)
        return;
    for (const VMEMapCanvasItem &item : m_items) {
        // The pressed widget is not null at this point, so an item without popup cannot match by
        // accident.
        if (item.icon != m_pPressedWidget && item.popup != m_pPressedWidget)
            continue;
        if (isCameraItem(item.info))
            emit sig_EmapSelectCamera(item.info.DeviceID, item.info.Channel);
        return;
    }
}

void VMEMapNormal::ViewDoubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = CameraAt(event->position().toPoint());
    if (index < 0)
        return;
    VMEMapCanvasItem &item = m_items[index];
    // Toggles between fixed and not fixed: any type other than 0 becomes 0, and 0 becomes 1.
    if (item.info.PopupType != 0) {
        if (item.popup) {
            item.popup->SetFixed(false);
            if (!item.popup->isHidden()) {
                item.popup->hide();
                update();
            }
        }
        item.info.PopupType = 0;
    } else {
        // At the limit the popup is not opened, yet the record still changes to type 1.
        if (item.popup && m_iOpenPopups < kMaxShownPopups) {
            item.popup->SetFixed(true);
            if (item.popup->isHidden()) {
                item.popup->show();
                update();
            }
        }
        item.info.PopupType = 1;
    }
    // Stored before the signal goes out, so a receiver that looks into the map record finds the
    // same state as in the argument.
    Store(index);
    PublishFrames();
    emit sig_EmapCameraItemFixed(index, item.info);
}

void VMEMapNormal::sl_SelectItem(unsigned short wDevice, int iCh)
{
    emit sig_EmapSelectCamera(wDevice, iCh);
}

// ---- The camera menu's actions ----

void VMEMapNormal::sl_PopupItemType(bool bSize)
{
    const int index = ItemOfWidget(m_pActionPopupItemType);
    if (index < 0)
        return;
    VMEMapCanvasItem &item = m_items[index];
    // The argument is the wanted state, fixed or not, so this sets the type where a double click
    // toggles it. The steps after it are the same: store, publish, then tell the page.
    if (!bSize) {
        if (item.popup) {
            item.popup->SetFixed(false);
            item.popup->hide();
        }
        item.info.PopupType = 0;
    } else {
        if (item.popup && m_iOpenPopups < kMaxShownPopups) {
            item.popup->SetFixed(true);
            item.popup->show();
        }
        item.info.PopupType = 1;
    }
    Store(index);
    PublishFrames();
    emit sig_EmapCameraItemFixed(index, item.info);
    update();
}

void VMEMapNormal::sl_PopupItemHide(bool)
{
    const int index = ItemOfWidget(m_pActionPopupItemHide, true);
    if (index < 0)
        return;
    VMEMapCanvasItem &item = m_items[index];
    // A fixed popup has to lose its type in the record as well, and the page is told through
    // sig_EmapRequestEdit(). One that was merely open is hidden without touching the record.
    const bool wasFixed = item.info.PopupType == 1;
    if (wasFixed) {
        item.info.PopupType = 0;
        Store(index);
        emit sig_EmapRequestEdit();
    }
    if (item.popup && !item.popup->isHidden()) {
        item.popup->hide();
        update();
    }
    if (!wasFixed)
        PlaceItem(index);
    PublishFrames();
}

void VMEMapNormal::PopupSize(int windowSize, bool on)
{
    // Only the size being switched on is acted on; the one switched off at the same time changes
    // nothing.
    if (!on)
        return;
    QAction *action = windowSize == 0 ? m_pActionPopupItemSizeSmall
                      : windowSize == 1 ? m_pActionPopupItemSizeNormal
                                        : m_pActionPopupItemSizeLarge;
    const int index = ItemOfWidget(action);
    if (index < 0)
        return;
    VMEMapCanvasItem &item = m_items[index];
    item.info.PopupWindowSize = windowSize;
    // Computed after the new size is in the record, because ComputePopupRect() gets only the item
    // to work from.
    item.popupBox = ComputePopupRect(item);
    Store(index);
    PlaceItem(index);
    PublishFrames();
    update();
}

void VMEMapNormal::sl_PopupSizeSmall(bool bSize) { PopupSize(0, bSize); }
void VMEMapNormal::sl_PopupSizeNormal(bool bSize) { PopupSize(1, bSize); }
void VMEMapNormal::sl_PopupSizeLarge(bool bSize) { PopupSize(2, bSize); }

void VMEMapNormal::sl_Connect()
{
    // The signal names the device alone, so the request is not limited to this camera's channel.
    if (const int index = ItemOfWidget(m_pActionConnect); index >= 0)
        emit sig_EmapDeviceConnect(m_items[index].info.DeviceID);
}

void VMEMapNormal::sl_Disconnect()
{
    if (const int index = ItemOfWidget(m_pActionDisconnect); index >= 0)
        emit sig_EmapDeviceDisconnect(m_items[index].info.DeviceID);
}

void VMEMapNormal::sl_Search()
{
    // One slot serves all three search actions, and the sender tells how far to go back. With
    // another sender seconds stays 0 and nothing is requested.
    auto *action = qobject_cast<QAction *>(sender());
    const int seconds = action == m_pActionSearch10 ? 10 : action == m_pActionSearch20 ? 20 : action == m_pActionSearch30 ? 30 : 0;
    const int index = seconds ? ItemOfWidget(action) : -1;
    if (index < 0)
        return;
    const VMEMapCanvasItem &item = m_items[index];
    // Checked again because the popup may have closed while the menu was open.
    if (item.popup && !item.popup->isHidden()) {
        // The frame time is in milliseconds and the division drops the fraction: 90500 with the 20
        // second action gives 90 - 20 = 70. Without a frame time the result is negative, for
        // example 0 - 10, and would become a huge number as uint.
        const qint64 t = item.popup->GetFrameTime() / 1000 - seconds;
        if (t > 0)
            emit sig_RequestRemoteSearchDevice(item.info.DeviceID, uint(t));
    }
    qCDebug(lcEmap) << "bFindData";
}
