// Edit mode of the canvas: switching it, the mouse while editing, drops, item editors, deleting and the
// plan choice. View mode only needs the switch; the editing itself comes with the item dialogs.
#include "client/emap/VMEMapNormal.h"

#include "client/emap/DialogEmapPopup.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>

void VMEMapNormal::SetEditMode(bool on)
{
    if (!m_pMapRecord)
        return;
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
    }
    for (int i = 0; i < m_items.size(); ++i)
        PlaceItem(i);
    PublishFrames();
    update();
}

void VMEMapNormal::ChangeBaseImage() {}
void VMEMapNormal::sl_EditedItem(settings::VMEMapItemInfo, int) {}
void VMEMapNormal::sl_EditItem() {}
void VMEMapNormal::sl_DeleteItem() {}
void VMEMapNormal::EditPress(QMouseEvent *) {}
void VMEMapNormal::EditMove(QMouseEvent *) {}
void VMEMapNormal::EditRelease(QMouseEvent *) {}
void VMEMapNormal::dragEnterEvent(QDragEnterEvent *) {}
void VMEMapNormal::dropEvent(QDropEvent *) {}
