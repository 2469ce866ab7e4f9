#pragma once

#include <QListWidget>

class PlayListModel;

// The play list's list: a drag of the chosen row carries that entry's whole path
// ("application/playListWindow", UTF-8) and its name as plain text.
class QListWidgetDrag : public QListWidget
{
public:
    explicit QListWidgetDrag(QWidget *parent = nullptr) : QListWidget(parent) {}
    void SetModel(const PlayListModel *model) { m_model = model; }
    // The drag data of a row; null when the row holds no entry.
    QMimeData *DragData(int row) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_dragStarted = false;
    const PlayListModel *m_model = nullptr;
};
