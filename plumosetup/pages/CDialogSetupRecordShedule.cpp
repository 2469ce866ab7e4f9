/*
 * Shows one channel's week as a grid of days and hours and lets the user put a mode on a dragged
 * rectangle. SetChannel reads the stored bytes, one per hour, into m_model; ShowItem picks the
 * mode to use. Mouse press, move and release track m_range, and the release applies the mode to
 * the model and stores the whole week. Painting draws from the model, so a change there is
 * followed by update().
 */
#include "plumosetup/pages/CDialogSetupRecordShedule.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupStyle.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Cell values in the order of the mode buttons; the button with index 3 applies 4.
constexpr int kModes[6] = {0, 1, 2, 4, 6, 7};

quint32 colourOf(quint8 v)
{
    // Combined bits are tested before single ones, or 7 and 6 would take the colour of one bit. A
    // 6 fails the first test, passes the second and gives 0xFA00F8.
    if ((v & 7) == 7)
        return 0xFA320A;
    if ((v & 6) == 6)
        return 0xFA00F8;
    if (v & 1)
        return 0x0000F8;
    if (v & 2)
        return 0x00F810;
    if (v & 4)
        return 0x00E6E6;
    return 0;
}

}

void CDialogSetupRecordShedule::CreateItems()
{
    CreateValueControl(0, CControlSetupItem::ReadOnlyText);
    for (int row = 2; row < kRows; ++row) {
        CControlButtonEx* b = CreateRowButton(row, false);
        b->SetToggle(row == 2);
    }
    smallCaptions();
}

void CDialogSetupRecordShedule::smallCaptions()
{
    // The mode buttons share a quarter of the width with nothing: the captions take a smaller face.
    for (int row = 2; row < kRows; ++row)
        RowButton(row)->SetCaptionFont(SetupStyle::font(Language(), 12, true));
}

void CDialogSetupRecordShedule::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    // Comes after the base call, so the small face is the one that stays.
    smallCaptions();
}

void CDialogSetupRecordShedule::LoadValues()
{
    ValueControl(0)->SetText(QStringLiteral("CH %1").arg(m_channel + 1));
}

void CDialogSetupRecordShedule::SetChannel(int channel)
{
    m_channel = std::clamp(channel, 0, 15);
    // Zero-filled, so without a parser the model gets an empty week.
    QByteArray days(ScheduleDragModel::kDays * ScheduleDragModel::kHours, '\0');
    if (CSetupParser* parser = Parser())
        for (int d = 0; d < ScheduleDragModel::kDays; ++d)
            parser->GetBytes(kSchedules + kChannelBytes * m_channel + ScheduleDragModel::kHours * d,
                             days.data() + ScheduleDragModel::kHours * d, ScheduleDragModel::kHours);
    m_model.setCells(days);
    // Lets the channel be set before the text control exists.
    if (ValueControl(0))
        ValueControl(0)->SetText(QStringLiteral("CH %1").arg(m_channel + 1));
    update();
}

bool CDialogSetupRecordShedule::ShowItem(int rowId)
{
    const int index = rowId - kFirstModeId;
    if (index < 0 || index >= 6)
        return false;
    // One mode is active at a time: id kFirstModeId + 3 toggles row 5 on, the others off, and sets
    // mode 4.
    for (int i = 0; i < 6; ++i)
        RowButton(2 + i)->SetToggle(i == index);
    m_mode = kModes[index];
    return false;
}

void CDialogSetupRecordShedule::store()
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    const QByteArray days = m_model.cells();
    // Each day goes to the offset SetChannel reads it from; the two formulas must stay alike.
    for (int d = 0; d < ScheduleDragModel::kDays; ++d)
        parser->SetBytes(kSchedules + kChannelBytes * m_channel + ScheduleDragModel::kHours * d,
                         days.constData() + ScheduleDragModel::kHours * d, ScheduleDragModel::kHours);
}

void CDialogSetupRecordShedule::layoutColumn()
{
    // Row height is a tenth of the height less 20, capped at 30: height 220 gives 20, height 320
    // or more gives 30.
    const int w = width(), h = height(), c = std::min((h - 20) / 10, 30);
    for (int i = 0; i < kRows; ++i) {
        const QRect r((w / 8) * 6 + 5, 50 + i * (c + 1), (w / 8) * 2, c);
        if (RowButton(i))
            RowButton(i)->setGeometry(r);
        if (ValueControl(i))
            ValueControl(i)->setGeometry(r.adjusted(0, 0, -10, 0));
    }
}

void CDialogSetupRecordShedule::resizeEvent(QResizeEvent* event)
{
    CDialogSetupBase::resizeEvent(event);
    // The model supplies both cell rectangles and the cells under the mouse, so it needs the new
    // size too.
    m_model.setSize(size());
    layoutColumn();
}

void CDialogSetupRecordShedule::paintEvent(QPaintEvent* event)
{
    CDialogSetupBase::paintEvent(event);
    QPainter p(this);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QFont font = SetupStyle::font(Language(), 11, false);
    p.setFont(font);
    for (int k = 0; k <= ScheduleDragModel::kDays; ++k) {
        for (int r = 0; r <= ScheduleDragModel::kHours; ++r) {
            const QRect cell = m_model.cellRect(k, r).adjusted(0, 0, -2, -2);
            // Column 0 and row 0 are headings, so grid cell (k, r) shows model cell (k - 1, r -
            // 1); row 1 is labelled 00 ~ 01.
            if (k == 0 || r == 0) {
                p.fillRect(cell, SetupStyle::color(0x81635E));
                p.setPen(Qt::white);
                if (r == 0 && k > 0)
                    p.drawText(cell, Qt::AlignCenter, QString::fromLatin1(days[k - 1]));
                else if (k == 0 && r > 0)
                    p.drawText(cell, Qt::AlignCenter,
                               QStringLiteral("%1 ~ %2").arg(r - 1, 2, 10, QLatin1Char('0')).arg(r, 2, 10, QLatin1Char('0')));
                continue;
            }
            if (const quint32 colour = colourOf(m_model.cell(k - 1, r - 1)))
                p.fillRect(cell, SetupStyle::color(colour));
        }
    }
    if (m_dragging && m_range.isValid()) {
        p.setPen(QPen(SetupStyle::color(0x00FFFF), 2));
        p.setBrush(Qt::NoBrush);
        // m_range leaves out the headings, hence the + 1 on both axes.
        p.drawRect(m_model.cellRect(m_range.left() + 1, m_range.top() + 1)
                       .united(m_model.cellRect(m_range.right() + 1, m_range.bottom() + 1)));
    }
}

void CDialogSetupRecordShedule::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || m_dragging || !m_model.area().contains(point))
        return CDialogSetupBase::mousePressEvent(event);
    // Keeps move and release events coming when the pointer leaves the page.
    grabMouse();
    m_press = m_current = point;
    m_range = m_model.range(m_press, m_current);
    m_dragging = true;
    update();
}

void CDialogSetupRecordShedule::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_current = event->position().toPoint();
    const QRect range = m_model.range(m_press, m_current);
    // Repaints only when the covered cells change, not on each mouse move.
    if (range != m_range) {
        m_range = range;
        update();
    }
}

void CDialogSetupRecordShedule::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the drag; the mouse stays grabbed.
    if (!m_dragging || event->button() != Qt::LeftButton)
        return CDialogSetupBase::mouseReleaseEvent(event);
    releaseMouse();
    m_current = event->position().toPoint();
    m_range = m_model.range(m_press, m_current);
    m_model.apply(m_range, quint8(m_mode));
    store();
    m_dragging = false;
    update();
}
