/*
 * Starts a copy drag of the current row from mouse moves made with the left button held.
 * m_dragStarted is set before the drag runs, so further moves do not start another; leaving the
 * widget clears it.
 */
#include "player/QListWidgetDrag.h"

#include "player/PlayListModel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

QMimeData *QListWidgetDrag::DragData(int row) const
{
    if (!m_model || row < 0 || row >= m_model->Count())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/playListWindow"), m_model->Path(row).toUtf8());
    data->setText(m_model->Name(row));
    return data;
}

void QListWidgetDrag::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && !m_dragStarted
        && event->position().toPoint().manhattanLength() >= QApplication::startDragDistance()) {
        m_dragStarted = true;
        // A null result, as for row -1 when no row is current, starts no drag.
        if (QMimeData *data = DragData(currentRow())) {
            auto *drag = new QDrag(this);
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction);
        }
    }
    QListWidget::mouseMoveEvent(event);
}

void QListWidgetDrag::leaveEvent(QEvent *event)
{
    m_dragStarted = false;
    QListWidget::leaveEvent(event);
}
