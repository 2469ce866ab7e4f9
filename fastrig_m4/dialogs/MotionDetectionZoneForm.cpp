/*
 * Shows one channel's detection zone as a grid and lets the user paint cells in it. The
 * constructor loads the zone into m_cells and paints it; from then on the cell backgrounds are the
 * working state, which the double click and the two menu commands change through paint. Nothing
 * reaches the event record until cmdDetectionSave_Click reads the backgrounds back into m_cells
 * and stores them, so closing by Cancel simply drops the painting.
 */
#include "fastrig_m4/dialogs/MotionDetectionZoneForm.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_m4/M4EventRecord.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using FormWindow::Twips;
using M4MotionZone::Columns;
using M4MotionZone::Rows;

namespace {
// Given in the units that Twips converts; a twelfth is 550 across and 400 down before any rounding
// to pixels.
constexpr int kGridWidth = 6600;
constexpr int kGridHeight = 4800;
} // namespace

MotionDetectionZoneForm::MotionDetectionZoneForm(M4EventRecord &event, int channel, int launchFlag, int languageId,
                                                 bool languageLoaded, QWidget *parent)
    : QDialog(parent), m_event(event), m_channel(channel), m_launchFlag(launchFlag)
{
    setObjectName(QStringLiteral("MotionDetectionZoneForm"));
    setWindowTitle(tr("Detection Zone"));
    FormLanguage::SetTag(this, 255);
    FormWindow::SetFormIcon(this);

    m_grid = new QTableWidget(Rows, Columns, this);
    m_grid->setObjectName(QStringLiteral("Grid_Detection"));
    FormLanguage::SetTag(m_grid, QStringLiteral("Grid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Without this a double click would open a cell editor as well as toggle the mark.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A drag gives one unbroken rectangle, the shape paintSelection works with.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setGeometry(Twips(30), Twips(30), Twips(kGridWidth), Twips(kGridHeight));
    // Each cell takes a twelfth of the grid, less the line between cells, so the twelve fill it exactly.
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    // Stretching matters because both scroll bars are off: a row or column that did not fit would
    // lie out of sight with no bar to reach it.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_cells = M4MotionZone::LoadZoneCells(event, channel);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            // The item must exist before paint is called, since paint passes over a cell without
            // one. The table takes ownership of it.
            m_grid->setItem(r, c, new QTableWidgetItem);
            paint(r, c, m_cells[r][c]);
        }
    // Gives the double click and menu handlers a valid current cell even before the first click in
    // the grid.
    m_grid->setCurrentCell(0, 0);
    // The row and column of the signal are dropped; the handler works on the current cell, which
    // the first press of the double click has already set.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Grid_Detection_DblClick(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("Menu_Motion"));
    QAction *select = m_menu->addAction(tr("Selection"));
    select->setObjectName(QStringLiteral("Menu_Select"));
    QAction *cancelSelection = m_menu->addAction(tr("Cancel Selection"));
    cancelSelection->setObjectName(QStringLiteral("Menu_Cancel"));
    if (languageLoaded) {
        select->setText(FormLanguage::Text(256, languageId));
        cancelSelection->setText(FormLanguage::Text(257, languageId));
    }
    connect(select, &QAction::triggered, this, &MotionDetectionZoneForm::Menu_Select_Click);
    connect(cancelSelection, &QAction::triggered, this, &MotionDetectionZoneForm::Menu_Cancel_Click);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the requested point is in viewport coordinates, so it is mapped through
    // the viewport and not through the table itself.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdDetectionSave"));
    FormLanguage::SetTag(ok, 233);
    // The button row starts at 4920, just below the lower edge of the grid at 30 + 4800 = 4830.
    ok->setGeometry(Twips(3840), Twips(4920), Twips(1215), Twips(375));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdDetectionCancel"));
    FormLanguage::SetTag(cancel, 234);
    cancel->setGeometry(Twips(5160), Twips(4920), Twips(1215), Twips(375));
    connect(ok, &QPushButton::clicked, this, &MotionDetectionZoneForm::cmdDetectionSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormWindow::FixAndCentre(this, 6675, 5685);
    if (languageLoaded)
        FormLanguage::ApplyLanguage(languageId, this);
}

bool MotionDetectionZoneForm::IsMarked(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    // The style is tested too because a default brush also carries a colour; only a filled brush
    // of the marking colour counts.
    return item && item->background().style() != Qt::NoBrush && item->background().color() == kMarked;
}

void MotionDetectionZoneForm::paint(int row, int column, bool marked)
{
    // An empty brush gives the cell back its normal background, which IsMarked and the save read
    // as unmarked.
    if (QTableWidgetItem *item = m_grid->item(row, column))
        item->setBackground(marked ? QBrush(kMarked) : QBrush());
}

void MotionDetectionZoneForm::Grid_Detection_DblClick()
{
    const int r = m_grid->currentRow();
    const int c = m_grid->currentColumn();
    paint(r, c, !IsMarked(r, c));
}

void MotionDetectionZoneForm::paintSelection(bool marked)
{
    // The rectangle runs from where the drag began to the current cell, which the drag left at its far corner.
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (row < 0 || column < 0)
        return;
    // If no selected range holds the current cell, the anchor stays on that cell and it alone is
    // painted.
    int anchorRow = row;
    int anchorColumn = column;
    for (const QTableWidgetSelectionRange &range : m_grid->selectedRanges()) {
        if (row < range.topRow() || row > range.bottomRow() || column < range.leftColumn()
            || column > range.rightColumn())
            continue;
        // The anchor is the corner opposite the current cell. With rows 2 to 5 selected, a current
        // row of 5 gives anchor 2 and a current row of 2 gives anchor 5; the loops below sort the
        // two, so the direction of the drag does not matter.
        anchorRow = row == range.topRow() ? range.bottomRow() : range.topRow();
        anchorColumn = column == range.leftColumn() ? range.rightColumn() : range.leftColumn();
    }
    for (int r = qMin(anchorRow, row); r <= qMax(anchorRow, row); ++r)
        for (int c = qMin(anchorColumn, column); c <= qMax(anchorColumn, column); ++c)
            paint(r, c, marked);
    // Reduces the selection to this one cell, so the highlight no longer covers the newly painted
    // colours.
    m_grid->setCurrentCell(row, column);
}

void MotionDetectionZoneForm::cmdDetectionSave_Click()
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const QBrush b = m_grid->item(r, c)->background();
            // An empty brush clears the cell and the marking colour sets it; a background of any
            // other colour would keep the value loaded at the start.
            if (b.style() == Qt::NoBrush)
                m_cells[r][c] = false;
            else if (b.color() == kMarked)
                m_cells[r][c] = true;
        }
    // Stored before accept, so a caller that sees the dialog accepted finds the record already
    // updated.
    M4MotionZone::StoreZoneCells(m_event, m_channel, m_cells);
    accept();
}

void MotionDetectionZoneForm::showEvent(QShowEvent *event)
{
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}
