#include "client/devices/WidgetTableDragAndDrop.h"

#include "client/devices/DevicesLog.h"

#include <QDragEnterEvent>
#include <QMimeData>

WidgetTableDragAndDrop::WidgetTableDragAndDrop(QWidget *parent) : QTableWidget(parent) {}

void WidgetTableDragAndDrop::mouseReleaseEvent(QMouseEvent *event)
{
    // The view's own release handling (clicked, deferred selection) is not wanted here.
    if (event->button() == Qt::RightButton)
        emit sig_ContextMenu(this);
}

void WidgetTableDragAndDrop::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(RowsMimeType()))
        event->acceptProposedAction();
}

void WidgetTableDragAndDrop::dragMoveEvent(QDragMoveEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row != -1) {
        // The hovered row shows as the drop target.
        for (QTableWidgetItem *selected : selectedItems())
            if (selected->row() != row) {
                if (QTableWidgetItem *first = item(selected->row(), 0))
                    first->setSelected(false);
                break;
            }
        if (QTableWidgetItem *target = item(row, 0))
            target->setSelected(true);
    }
    qCDebug(lcDevices) << "dragMoveEvent" << row;
    event->accept();
}

void WidgetTableDragAndDrop::dragLeaveEvent(QDragLeaveEvent *) {}

void WidgetTableDragAndDrop::dropEvent(QDropEvent *event)
{
    // Not accepted: the source keeps its rows, the receiver of the signal makes every change.
    if (event->mimeData()->hasFormat(RowsMimeType()))
        emit sig_DropItems(rowAt(event->position().toPoint().y()));
}
