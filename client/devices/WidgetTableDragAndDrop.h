#pragma once

#include <QTableWidget>

// A table whose rows can be dragged onto another table of the same dialog. A drop of table rows reports
// the row it landed on (-1 below the last row) and changes nothing itself; the receiver works from the
// source table's selection. A right-button release asks for a context menu. Each user sets columns,
// selection and drag mode itself.
class WidgetTableDragAndDrop : public QTableWidget
{
    Q_OBJECT

public:
    explicit WidgetTableDragAndDrop(QWidget *parent = nullptr);

    // The drag format of table rows; no other payload is taken.
    static QString RowsMimeType() { return QStringLiteral("application/x-qabstractitemmodeldatalist"); }

signals:
    void sig_DropItems(int iDropRow);
    void sig_ContextMenu(QWidget *pWidget);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
