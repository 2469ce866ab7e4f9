/*
 * Edits a schedule as a grid of hours by days in which each cell holds a mode. m_model owns the
 * data and the table only displays it: changes go to the model first, and paintCell then takes the
 * colours back from it. The context menu paints a rectangle, while the drop-down list that lies
 * over a cell paints that one. Edit wraps a whole session, from the bytes of a record back to them
 * after an OK.
 */
#include "fastrig_common/forms/ScheduleSetup.h"

#include "fastrig_common/ByteRecord.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

// `modes` is moved into the model here, so the body reads the modes from m_model and must not use
// the parameter.
ScheduleSetup::ScheduleSetup(QList<ScheduleGridModel::Mode> modes, const QByteArray &schedule, const Options &o,
                             QWidget *parent)
    : QDialog(parent), m_model(std::move(modes)), m_launchFlag(o.launchFlag)
{
    setObjectName(QStringLiteral("ScheduleSetup"));
    setWindowTitle(tr("Schedule"));
    FormLanguage::SetTag(this, 258);
    m_model.Load(schedule);
    auto *layout = new QVBoxLayout(this);
    auto *legend = new QHBoxLayout;
    const auto &ms = m_model.modes();
    for (int m = 0; m < ms.size(); ++m) {
        auto *l = new QLabel(ms[m].name, this);
        l->setObjectName(QStringLiteral("RecColor(%1)").arg(m));
        l->setAlignment(Qt::AlignCenter);
        const QColor back = QColor::fromRgb(ms[m].rgb);
        // Keeps the name readable on its colour: a dark blue of (0, 0, 128) has lightness 64 and
        // gets white text.
        const QString text = back.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black");
        l->setStyleSheet(QStringLiteral("background-color: %1; color: %2; padding: 3px;").arg(back.name(), text));
        legend->addWidget(l);
    }
    layout->addLayout(legend);

    // One extra row and column hold the headers, so schedule cells start at 1 and grid positions
    // go to the model unchanged.
    m_grid = new QTableWidget(ScheduleGridModel::Hours + 1, ScheduleGridModel::Days + 1, this);
    m_grid->setObjectName(QStringLiteral("Grid_Schedule"));
    FormLanguage::SetTag(m_grid, QStringLiteral("Grid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r <= ScheduleGridModel::Hours; ++r)
        for (int c = 0; c <= ScheduleGridModel::Days; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0)
                item->setText(ScheduleGridModel::DayHeader(c));
            else if (c == 0)
                item->setText(ScheduleGridModel::HourHeader(r));
            if (r == 0 || c == 0) {
                // Enabled alone: a header cell can be neither selected nor edited.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            m_grid->setItem(r, c, item);
        }
    m_grid->setColumnWidth(0, 70);
    for (int c = 1; c <= ScheduleGridModel::Days; ++c)
        m_grid->setColumnWidth(c, FormWindow::Twips(1490));
    // Needs the items created above, since paintCell uses the cell's item without a null test.
    for (int r = 1; r <= ScheduleGridModel::Hours; ++r)
        for (int c = 1; c <= ScheduleGridModel::Days; ++c)
            paintCell(r, c);
    // Done before currentCellChanged is connected, as its handler uses m_list, which is created
    // only below.
    m_grid->setCurrentCell(1, 1);
    layout->addWidget(m_grid, 1);

    // A child of the viewport, because OpenModeList places it with visualItemRect, which answers
    // in viewport coordinates.
    m_list = new QComboBox(m_grid->viewport());
    m_list->setObjectName(QStringLiteral("Combo_Schedule"));
    for (const auto &m : ms)
        m_list->addItem(m.name);
    m_list->hide();
    m_list->installEventFilter(this);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("Menu_Schedule"));
    // An entry's position is its mode number in the legend, the list and this menu alike, so all
    // three have to keep the model's order.
    for (int m = 0; m < ms.size(); ++m) {
        QAction *a = m_menu->addAction(ms[m].name);
        a->setObjectName(QStringLiteral("Menu_RecMode(%1)").arg(m));
        connect(a, &QAction::triggered, this, [this, m] { Menu_RecMode_Click(m); });
    }
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        // The grid has already moved on when this runs, so the open list is settled for the cell
        // that was left. Going from (3,2) to (4,2) paints (3,2), and the anchor then becomes
        // (4,2).
        if (m_list->isVisible()) {
            m_editRow = oldRow;
            m_editColumn = oldColumn;
            CloseModeList(true);
        }
        m_model.SetAnchor(row, column);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenModeList(); });
    m_grid->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_OK"));
    FormLanguage::SetTag(ok, 233);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    FormLanguage::SetTag(cancel, 234);
    // Enter opens and closes the mode list in this window, so neither button may become the
    // default and end the dialog with it.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormWindow::SetFormIcon(this);
    FormWindow::FixAndCentre(this, 11760, 8175);
    // Comes last so that the grid and both buttons exist and carry their tags.
    if (o.languageLoaded)
        FormLanguage::ApplyLanguage(o.languageId, this);
}

void ScheduleSetup::Edit(ByteRecord &record, int offset, QList<ScheduleGridModel::Mode> modes, const Options &options,
                         QWidget *parent, const std::function<bool(QDialog &)> &run)
{
    // The dialog works on a copy of the bytes. The record is written only when `run` returns true,
    // so a cancelled session leaves it unchanged.
    ScheduleSetup dialog(std::move(modes), record.Bytes(offset, ScheduleGridModel::Bytes), options, parent);
    if (run(dialog))
        record.SetBytes(offset, dialog.Schedule());
}

void ScheduleSetup::paintCell(int row, int column)
{
    QTableWidgetItem *item = m_grid->item(row, column);
    // A negative value stands for no colour and gives a white cell. 64 bits are needed because an
    // opaque QRgb already fills all 32 unsigned bits.
    const qint64 rgb = m_model.Colour(row, column);
    item->setBackground(rgb < 0 ? QBrush(Qt::white) : QBrush(QColor::fromRgb(QRgb(rgb))));
}

void ScheduleSetup::Menu_RecMode_Click(int mode)
{
    // The current cell follows the mouse during a drag, so the rectangle is the grid's selection; without one it
    // runs from the anchor to the current cell.
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &r = ranges.first();
        // A selection may reach into the headers: one from (0,0) to (3,2) is painted from (1,1) to
        // (3,2).
        m_model.SetAnchor(qMax(1, r.topRow()), qMax(1, r.leftColumn()));
        m_model.PaintTo(r.bottomRow(), r.rightColumn(), mode);
    } else {
        m_model.PaintTo(m_grid->currentRow(), m_grid->currentColumn(), mode);
    }
    // The whole grid is redrawn from the model, so no separate record of the changed cells is
    // needed.
    for (int r = 1; r <= ScheduleGridModel::Hours; ++r)
        for (int c = 1; c <= ScheduleGridModel::Days; ++c)
            paintCell(r, c);
}

void ScheduleSetup::OpenModeList()
{
    m_editRow = m_grid->currentRow();
    m_editColumn = m_grid->currentColumn();
    // The edit position is noted first, as CloseModeList paints there. A negative answer means
    // there is no mode to edit, and the list stays closed.
    const int stored = m_model.Stored(m_editRow, m_editColumn);
    if (stored < 0)
        return;
    // A stored number beyond the known modes shows no choice: with three modes, 5 gives -1.
    // Closing the list then leaves the cell as it was.
    m_list->setCurrentIndex(stored < m_list->count() ? stored : -1);
    const QRect cell = m_grid->visualItemRect(m_grid->item(m_editRow, m_editColumn));
    // Rows are only 18 pixels high, so the list may reach below its cell to get its full height.
    m_list->setGeometry(cell.left(), cell.top(), cell.width(), qMax(cell.height(), m_list->sizeHint().height()));
    m_list->show();
    m_list->setFocus();
}

void ScheduleSetup::CloseModeList(bool paint)
{
    // Also stops a second run: hiding the focused list sends it a FocusOut, and the event filter
    // then calls this method again while the list is no longer visible.
    if (!m_list->isVisible())
        return;
    // Without a chosen entry nothing is painted, even when `paint` is true.
    if (paint && m_list->currentIndex() >= 0) {
        m_model.Paint(m_editRow, m_editColumn, m_list->currentIndex());
        paintCell(m_editRow, m_editColumn);
    }
    m_list->hide();
    m_grid->setFocus();
}

bool ScheduleSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the grid opens the list for the current cell. Returning true keeps the key from
        // going any further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_list->isVisible()) {
            OpenModeList();
            return true;
        }
    }
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CloseModeList(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_list->view()->isVisible()) {
            // Leaving the list keeps the choice, as Enter does. The test for the visible view
            // excludes the focus lost to the list's own popup, which would otherwise close the
            // list as soon as it drops down.
            CloseModeList(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ScheduleSetup::showEvent(QShowEvent *event)
{
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}
