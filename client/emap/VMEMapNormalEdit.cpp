// Edit mode of the canvas: switching it, the mouse while editing, drops, item editors, deleting and the
// plan choice.
#include "client/emap/VMEMapNormal.h"

#include "client/devices/VMTreeItemInfo.h"
#include "client/emap/DialogEmapEditAlarm.h"
#include "client/emap/DialogEmapEditCamera.h"
#include "client/emap/DialogEmapEditSensor.h"
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/EMapEditRules.h"
#include "client/emap/EmapLog.h"
#include "client/emap/VMEMapItemSpot.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/QFileDialogExt.h"
#include "client/net/TextField.h"
#include "client/screen/ScreenInput.h"
#include "client/settings/EMapSection.h"
#include "client/settings/FixedText.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

using settings::VMEMapItemInfo;
namespace Rules = EMapEditRules;

namespace {

const QString kTreeMime = QString::fromLatin1(ScreenInput::kTreeMimeType);
const QString kSpotMime = QString(VMEMapItemSpot::kMimeType);

} // namespace

// The mode lives in the map record, not in the canvas, so without a loaded map there is nothing to
// switch. While editing, the popup of every item that has one is shown whatever its PopupType;
// leaving the mode goes back to what each PopupType asks for.
void VMEMapNormal::SetEditMode(bool on)
{
    if (!m_pMapRecord)
        return;
    // Written before anything else because IsEditMode() reads this byte: whatever asks for the
    // mode from here on, the repaint at the end included, gets the new answer.
    m_pMapRecord->EditMode = on ? 1 : 0;
    for (VMEMapCanvasItem &item : m_items) {
        if (!item.popup)
            continue;
        if (on)
            item.popup->show();
        else if (item.info.PopupType == 0)
            item.popup->hide();
        else if (item.info.PopupType == 1)
            item.popup->show();
        else
            item.popup->hide(); // a camera without popup shows none outside edit mode
    }
    // Also remembers where an open editor stood, so the next editing session opens its editor
    // there.
    if (!on)
        HideEditors();
    for (int i = 0; i < m_items.size(); ++i)
        PlaceItem(i);
    PublishFrames();
    update();
}

// ---- Mouse ----

void VMEMapNormal::EditPress(QMouseEvent *event)
{
    // A press has three outcomes: on an item without the left button it runs the Edit/Delete menu,
    // on an item with the left button it only arms a click or drag, and beside the items it closes
    // the editors. EditMove() and EditRelease() finish what the left button armed.
    m_pPressedWidget = nullptr;
    const QPoint pos = event->position().toPoint();
    QWidget *hit = HitTest(pos);
    // buttons() is the state of all buttons, so a right press while the left one is still held
    // goes to the left-button branch.
    if (hit && !(event->buttons() & Qt::LeftButton)) {
        HideEditors();
        m_pressPos = {};
        m_pPressedWidget = hit;
        // Empty data makes sl_EditItem() keep the widget stored in m_pPressedWidget just above;
        // the delete action instead carries the widget itself.
        m_pActionEditItem->setData({});
        m_pActionDeleteItem->setData(QVariant::fromValue<void *>(hit));
        QMenu menu;
        menu.addAction(m_pActionEditItem);
        menu.addAction(m_pActionDeleteItem);
        // The chosen slot runs before this returns and may have removed the item, so hit must not
        // be used afterwards.
        RunMenu(menu);
        return;
    }
    if (hit) {
        m_pressPos = pos;
        // A drag before this press leaves the flag set, and OpenItemEditor() refuses to open while
        // it is.
        m_bDragged = false;
        m_pPressedWidget = hit;
        update();
        return;
    }
    HideEditors();
    if (event->button() == Qt::RightButton && m_bLiveAuthority)
        emit sig_RequestContextMenu();
    update();
}

// Turns an armed left press into a drag once the pointer has gone far enough. The distance is the
// sum of both axes: with a start distance of 10, going from (100, 100) to (106, 104) gives 6 + 4 =
// 10, which is no longer below the limit, so the drag starts.
void VMEMapNormal::EditMove(QMouseEvent *event)
{
    if (!m_pPressedWidget)
        return;
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)
        || (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        m_bDragged = false;
        return;
    }
    // Overlaps are settled by list order, and within one item the icon box goes before the popup
    // box. The loop stops after one drag because StartDrag() comes back only when the drop is
    // over, and by then DropSpot() may have changed the boxes.
    for (int i = 0; i < m_items.size(); ++i) {
        const VMEMapCanvasItem &item = m_items[i];
        if (item.itemBox.contains(pos)) {
            StartDrag(i, false, pos);
            break;
        }
        if (item.popup && item.popupBox.contains(pos)) {
            StartDrag(i, true, pos);
            break;
        }
    }
    // The release that ends this gesture opens no editor.
    m_bDragged = true;
}

// Packs the list index, the dragged part, the grab offset and the item's record into the mime data
// that DropSpot() unpacks. The index must be valid, and with popup set the item must have one.
void VMEMapNormal::StartDrag(int index, bool popup, const QPoint &pos)
{
    const VMEMapCanvasItem &item = m_items[index];
    const QRect box = popup ? item.popupBox : item.itemBox;
    VMEMapItemSpot spot;
    spot.ItemIndex = index;
    spot.DraggedPart = popup ? VMEMapItemSpot::Popup : VMEMapItemSpot::Icon;
    // Remembers where inside the box it was grabbed: a box starting at x 100 and grabbed at x 130
    // gives 30. The lower bound of 0 matters because the field is unsigned 16 bit, where -1 would
    // turn into 65535.
    spot.OffsetX = quint16(std::max(0, pos.x() - box.left()));
    spot.OffsetY = quint16(std::max(0, pos.y() - box.top()));
    spot.Item = item.info;
    // Not deleted here: the QDrag takes ownership in setMimeData().
    auto *mime = new QMimeData;
    mime->setData(kSpotMime, spot.ToBytes());
    mime->setText(QString::fromUtf8(settings::fixedText(item.info.ItemName)));

    QDrag drag(this);
    drag.setMimeData(mime);
    QPixmap picture;
    QPoint hotSpot = pos - box.topLeft();
    if (popup) {
        // The drag shows the popup's current picture stretched to the popup's size; as long as
        // there is none, the widget itself is captured.
        const QImage image = item.popup->GetImage();
        picture = image.isNull() ? item.popup->grab()
                                 : QPixmap::fromImage(image.scaled(item.popup->size(), Qt::IgnoreAspectRatio));
    } else {
        picture = QPixmap(item.icon->size());
        picture.fill(Qt::transparent);
        // Rendering without the window background flag keeps the transparent fill around the icon.
        item.icon->render(&picture, {}, {}, QWidget::DrawChildren);
        // The icon sits centred in a box that can be wider than it, so x is counted from the
        // icon's left edge. With a box from 100 to 179 and an icon size of 32, the margin is
        // int(79 * 0.5 - 16) = 23, the icon starts at 123, and a grab at 140 gives a hot spot of
        // 17.
        hotSpot = {pos.x() - (box.left() + int((box.right() - box.left() - item.info.IconSize) * 0.5)),
                   pos.y() - box.top()};
    }
    drag.setPixmap(picture);
    drag.setHotSpot(hotSpot);
    const Qt::DropActions allowed = popup ? Qt::MoveAction : Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction preferred = popup ? Qt::MoveAction : Qt::CopyAction;
    // A drop on the canvas places the icon anew before the drag returns, so a move never hides it here.
    m_dragRunner ? m_dragRunner(drag, allowed, preferred) : drag.exec(allowed, preferred);
}

// No check for a drag or a missed item is needed here, since OpenItemEditor() returns on both.
void VMEMapNormal::EditRelease(QMouseEvent *)
{
    if (m_bLiveAuthority)
        OpenItemEditor();
}

// ---- Item editors ----

DialogEmapEdit *VMEMapNormal::Editor(qint32 kind) const
{
    switch (kind) {
    case VMEMapItemInfo::Camera: return m_pEditCamera;
    case VMEMapItemInfo::Sensor: return m_pEditSensor;
    case VMEMapItemInfo::Alarm: return m_pEditAlarm;
    default: return nullptr;
    }
}

// The editors of all kinds share one remembered position. Only a visible editor updates it; a
// hidden one would overwrite it with an older place.
void VMEMapNormal::HideEditors()
{
    for (DialogEmapEdit *editor : {m_pEditCamera, m_pEditSensor, m_pEditAlarm}) {
        if (!editor)
            continue;
        if (editor->isVisible())
            m_editorPos = editor->pos();
        editor->hide();
    }
}

void VMEMapNormal::OpenItemEditor()
{
    if (!m_bLiveAuthority || m_bDragged || !m_pPressedWidget)
        return;
    // The pressed widget is only compared with the list, never dereferenced, so a pointer that
    // matches no item ends as -1.
    int index = -1;
    for (int i = 0; i < m_items.size() && index < 0; ++i)
        if (m_items[i].icon == m_pPressedWidget || (m_items[i].popup && m_items[i].popup == m_pPressedWidget))
            index = i;
    // Comes before the new editor is placed, so that one takes over the position of the editor
    // just closed.
    HideEditors();
    if (index < 0)
        return;
    const VMEMapItemInfo &info = m_items[index].info;
    // Points at the member for this kind, so the code below can create, fill and reuse the editor
    // without caring which one it is. An unknown kind has no editor.
    DialogEmapEdit **slot = info.Kind == VMEMapItemInfo::Camera   ? &m_pEditCamera
                            : info.Kind == VMEMapItemInfo::Sensor ? &m_pEditSensor
                            : info.Kind == VMEMapItemInfo::Alarm  ? &m_pEditAlarm
                                                                  : nullptr;
    if (!slot)
        return;
    if (!*slot) {
        if (info.Kind == VMEMapItemInfo::Camera)
            *slot = new DialogEmapEditCamera(this);
        else if (info.Kind == VMEMapItemInfo::Sensor)
            *slot = new DialogEmapEditSensor(this);
        else
            *slot = new DialogEmapEditAlarm(this);
        // Connected only on creation. Connecting on every use would deliver each change several
        // times.
        connect(*slot, &DialogEmapEdit::sig_ItemChanged, this, &VMEMapNormal::sl_EditedItem);
    }
    DialogEmapEdit *editor = *slot;
    if (!editor->SetItemInfo(info, index)) {
        editor->hide();
        return;
    }
    // A null point, (0, 0), means no position has been remembered yet; the editor then appears at
    // its default place.
    if (!m_editorPos.isNull())
        editor->move(m_editorPos);
    editor->show();
}

void VMEMapNormal::sl_EditItem()
{
    if (auto *widget = static_cast<QWidget *>(m_pActionEditItem->data().value<void *>()))
        m_pPressedWidget = widget;
    OpenItemEditor();
}

void VMEMapNormal::sl_EditedItem(VMEMapItemInfo sItemInfo, int iIndex)
{
    if (iIndex < 0 || iIndex >= m_items.size())
        return;
    // All changes are made on a copy and put back into the list in one step further down. The copy
    // holds the same icon and popup pointers, so the widgets do not change hands.
    VMEMapCanvasItem work = m_items[iIndex];
    const VMEMapItemInfo &now = work.info;
    // The editor is modeless: the item may have left the list, or moved or changed state, since it opened.
    // Only an editor of this very item counts, and only for the fields an editor sets.
    if (now.Kind != sItemInfo.Kind || now.DeviceID != sItemInfo.DeviceID || now.Channel != sItemInfo.Channel)
        return;
    // Starts from the current record, not the editor's. If the item was dragged from x 100 to 300
    // while the editor was open, sItemInfo still says 100 and must not move it back.
    VMEMapItemInfo edited = now;
    edited.IconPath = sItemInfo.IconPath;
    edited.IconSize = sItemInfo.IconSize;
    edited.IconDirection = sItemInfo.IconDirection;
    edited.FontFamily = sItemInfo.FontFamily;
    edited.FontSize = sItemInfo.FontSize;
    edited.PopupType = sItemInfo.PopupType;
    edited.PopupWindowSize = sItemInfo.PopupWindowSize;
    const Rules::EditChanges changes = Rules::Compare(now, edited);
    if (!changes.Any())
        return;
    // Has to precede the Compute calls, which get nothing but the item and so must find the edited
    // values in it.
    work.info = edited;
    if (changes.size || changes.position || changes.font) {
        work.deviceBox = ComputeDeviceNameRect(work);
        work.nameBox = ComputeItemNameRect(work);
        work.itemBox = ComputeItemRect(work);
    }
    if ((changes.popupPosition || changes.popup) && work.popup)
        work.popupBox = ComputePopupRect(work);
    if (changes.icon || changes.size)
        ShowIcon(work, false);
    if (changes.popup && work.popup) {
        work.popup->SetFixed(edited.PopupType == 1);
        // In edit mode the popup stays up even if its type says otherwise; SetEditMode(false)
        // applies the new type later.
        if (!IsEditMode() && edited.PopupType != 1)
            work.popup->hide();
    }
    m_items[iIndex] = work;
    Store(iIndex);
    PlaceItem(iIndex);
    PublishFrames();
    update();
}

// ---- Deleting ----

void VMEMapNormal::sl_DeleteItem()
{
    // Used for comparison only; an empty action or a widget of no listed item leaves the index at
    // -1.
    const auto *widget = static_cast<const QWidget *>(m_pActionDeleteItem->data().value<void *>());
    int index = -1;
    for (int i = 0; widget && i < m_items.size() && index < 0; ++i)
        if (m_items[i].icon == widget || (m_items[i].popup && m_items[i].popup == widget))
            index = i;
    if (index < 0 || !m_pMapRecord) {
        update();
        return;
    }
    // Sensor and alarm items go as well: the menu offers Delete on every item.
    HideEditors();
    // List and record are addressed by the same index, so both must lose the same entry. After
    // deleting item 1 of three, the former item 2 has index 1 in both.
    const VMEMapCanvasItem gone = m_items.takeAt(index);
    Rules::RemoveItem(*m_pMapRecord, index);
    // The live road forgets the popup before it is deleted.
    PublishFrames();
    // Neither the pressed widget nor the action's data may keep pointing at a widget that is about
    // to be deleted.
    if (m_pPressedWidget == gone.icon || (gone.popup && m_pPressedWidget == gone.popup))
        m_pPressedWidget = nullptr;
    m_pActionDeleteItem->setData({});
    // The menu runs inside the press on the icon, and Qt goes on handling that press (and the context-menu
    // event that follows it) on the icon after this returns: the widgets go once the event is done.
    if (gone.popup) {
        gone.popup->hide();
        gone.popup->deleteLater();
    }
    gone.icon->hide();
    gone.icon->deleteLater();
    update();
}

// ---- Drops ----

void VMEMapNormal::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    bool take = false;
    // IsEditMode() is false without a record, which is what allows m_pMapRecord to be dereferenced
    // below.
    if (IsEditMode() && mime) {
        if (mime->hasFormat(kSpotMime))
            take = Rules::AcceptsSpot(*m_pMapRecord, VMEMapItemSpot::FromBytes(mime->data(kSpotMime)));
        else if (mime->hasFormat(kTreeMime))
            take = Rules::AcceptsTreeItem(*m_pMapRecord, VMTreeItemInfo::FromBytes(mime->data(kTreeMime)));
    }
    if (take)
        event->acceptProposedAction();
    else
        event->ignore();
}

void VMEMapNormal::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // Asked again and not taken over from the drag's entry, because the mode can change while the
    // drag is under way.
    if (!IsEditMode() || !mime)
        return event->ignore();
    if (mime->hasFormat(kTreeMime))
        DropTreeItem(event);
    else if (mime->hasFormat(kSpotMime))
        DropSpot(event);
    else
        event->ignore();
}

void VMEMapNormal::DropTreeItem(QDropEvent *event)
{
    const auto tree = VMTreeItemInfo::FromBytes(event->mimeData()->data(kTreeMime));
    if (!Rules::AcceptsTreeItem(*m_pMapRecord, tree) || m_items.size() >= settings::kMaxEMapItems
        || m_pMapRecord->ItemCount >= settings::kMaxEMapItems)
        return event->ignore();
    // The limit counts UTF-8 bytes, not characters. A path over it is refused, as a shortened one
    // would name another file.
    const QByteArray icon = m_strAppPath.toUtf8() + settings::EMapSection::DefaultIcon(VMEMapItemInfo::Camera);
    if (icon.size() > Rules::kPathBytes) {
        qCWarning(lcEmap) << "camera icon path too long for an item:" << icon;
        return event->ignore();
    }
    // The width is measured on the name cut to 63 bytes, so a longer tree name does not widen the
    // item.
    const QString name = QString::fromUtf8(TextField::CutUtf8(tree->szItemName, 63));
    const int nameWidth = QFontMetrics(QFont(QStringLiteral("Arial"), 12)).horizontalAdvance(name);
    const VMEMapItemInfo item =
        Rules::NewCameraItem(*tree, event->position().toPoint(), size(), nameWidth, icon);
    // The record takes the item first and the canvas follows only if that worked, so a refusal
    // leaves list and record with matching entries.
    if (Rules::AppendItem(*m_pMapRecord, item) < 0)
        return event->ignore();
    AddItem(item);
    PublishFrames();
    event->acceptProposedAction();
    update();
}

void VMEMapNormal::DropSpot(QDropEvent *event)
{
    const auto spot = VMEMapItemSpot::FromBytes(event->mimeData()->data(kSpotMime));
    // The order of the tests matters: spot is dereferenced only once AcceptsSpot() has agreed to
    // it, and the index must also exist in the canvas's own list.
    if (!Rules::AcceptsSpot(*m_pMapRecord, spot) || spot->ItemIndex >= m_items.size())
        return event->ignore();
    const int index = spot->ItemIndex;
    VMEMapCanvasItem &item = m_items[index];
    const QPoint to = Rules::MovedTo(event->position().toPoint(), spot->OffsetX, spot->OffsetY, size());
    // Only the index, the part and the grab offset come from the dropped data. The record that
    // travelled along is not copied back, so just the position of the dragged part changes.
    if (spot->DraggedPart == VMEMapItemSpot::Icon) {
        item.info.PosX = quint16(to.x());
        item.info.PosY = quint16(to.y());
        item.deviceBox = ComputeDeviceNameRect(item);
        item.nameBox = ComputeItemNameRect(item);
        item.itemBox = ComputeItemRect(item);
    } else {
        item.info.PopupPosX = quint16(to.x());
        item.info.PopupPosY = quint16(to.y());
        item.popupBox = ComputePopupRect(item);
    }
    Store(index);
    PlaceItem(index);
    event->acceptProposedAction();
    update();
}

// ---- The plan ----

void VMEMapNormal::ChangeBaseImage()
{
    if (!m_pMapRecord)
        return;
    const QString path = QFileDialogExt::getOpenFileName(this, tr("Open File"), QString(),
                                                         tr("jpg (*.jpg);;bmp (*.bmp);;All (*.*)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QByteArray utf8 = path.toUtf8();
    if (utf8.size() > Rules::kPathBytes) {
        // A cut path would name another file: the plan stays as it was.
        DialogMessageBox box(this);
        box.SetMessage(tr("The path of the chosen file is too long."));
        box.exec();
        return;
    }
    // Goes before ScaleBaseImage(), which is given no path and so relies on the record already
    // naming the new plan.
    settings::setFixedText(m_pMapRecord->BaseImage, utf8);
    ScaleBaseImage();
    emit sig_EmapChangeBaseImage(path);
    // Without a usable picture the popups keep the background they have.
    if (!m_baseImage.isNull()) {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items[i].popup && m_items[i].popup->isVisible()) {
                SetDimmedBackground(m_items[i]);
                PlaceItem(i);
            }
        }
    }
    update();
}
