/*
 * Draws a check box over section 0 of a header view and flips it when that section is pressed
 * anywhere, not just on the box. Only a press emits checkBoxClicked; setChecked merely changes the
 * state and repaints, so code can set the box without touching the rows.
 */
#include "client/logs/upgrade/CheckBoxHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckBoxHeader::CheckBoxHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void CheckBoxHeader::setChecked(bool checked)
{
    if (checked == m_bChecked)
        return;
    m_bChecked = checked;
    viewport()->update();
}

void CheckBoxHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (logicalIndexAt(orientation() == Qt::Horizontal ? at.x() : at.y()) == 0) {
        setChecked(!m_bChecked);
        emit checkBoxClicked(m_bChecked);
    }
    QHeaderView::mousePressEvent(event);
}

void CheckBoxHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may change the painter's state, so it is restored before the box is drawn on
    // top.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;
    QStyleOptionButton option;
    option.rect = QRect(1, 0, 20, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active | (m_bChecked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}
