/*
 * Builds a window in code: a seven-column table above a centred row of four buttons. The
 * constructor creates and names the widgets, connects their signals, fills one sample row and
 * finishes with retranslateUi, which supplies the visible texts. A language change runs
 * retranslateUi again, so it touches only widgets that live as long as the dialog. Both the Close
 * button and the window's own close request end in hide(), which keeps the object and its table
 * contents.
 */
#include "client/search/DialogScheduleBackup.h"

#include "client/devices/WidgetTableDragAndDrop.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// QT_TRANSLATE_NOOP only marks the texts for extraction; the lookup happens in retranslateUi
// through tr(). The texts are the lookup keys and the context must equal the class name, so
// changing either loses the translation until the translation files follow.
constexpr const char *kHeaders[DialogScheduleBackup::kColumns] = {
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Backup name"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Device name"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Address"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Period of backup"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Shedule Time"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Backup Start"),
    QT_TRANSLATE_NOOP("DialogScheduleBackup", "Period of data"),
};
// The last column stretches over what is left.
constexpr int kWidths[DialogScheduleBackup::kColumns - 1] = {150, 150, 150, 150, 120, 120};
const QString kSampleCell = QStringLiteral("1234");

// Equal minimum and maximum sizes pin the button at 120 by 25, whatever the length of the
// translated text. The button has no caption until retranslateUi runs.
QPushButton *fixedButton(const char *objectName, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setMinimumSize(120, 25);
    b->setMaximumSize(120, 25);
    return b;
}

} // namespace

DialogScheduleBackup::DialogScheduleBackup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogScheduleBackup"));
    resize(987, 416);
    // Passing the dialog installs this as its top-level layout; the nested layouts are made
    // without a parent and get theirs from addLayout.
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_verticalLayoutMain = new QVBoxLayout;
    m_verticalLayoutMain->setObjectName(QStringLiteral("verticalLayout_Main"));
    m_horizontalLayout->addLayout(m_verticalLayoutMain);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    // This expanding spacer and its twin after the buttons share the spare width equally, which
    // keeps the row centred.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pushButtonAdd = fixedButton("pushButton_Add", this);
    m_pushButtonEdit = fixedButton("pushButton_Edit", this);
    m_pushButtonDelete = fixedButton("pushButton_Delete", this);
    m_pushButtonClose = fixedButton("pushButton_Close", this);
    for (QPushButton *b : {m_pushButtonAdd, m_pushButtonEdit, m_pushButtonDelete, m_pushButtonClose})
        buttons->addWidget(b);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_verticalLayoutMain->addLayout(buttons);

    // Made without a parent; the layout hands it to the dialog.
    m_pTableWidgetSchedule = new WidgetTableDragAndDrop;
    m_pTableWidgetSchedule->setObjectName(QStringLiteral("m_pTableWidgetSchedule"));
    m_pTableWidgetSchedule->setColumnCount(kColumns);
    // The items start out empty but must exist: horizontalHeaderItem() returns null for a column
    // without one, and retranslateUi uses the result unchecked.
    for (int c = 0; c < kColumns; ++c)
        m_pTableWidgetSchedule->setHorizontalHeaderItem(c, new QTableWidgetItem);
    m_pTableWidgetSchedule->setMinimumSize(0, 300);
    m_pTableWidgetSchedule->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableWidgetSchedule->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTableWidgetSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Together with DropOnly below, the table can receive drops but starts no drag itself.
    m_pTableWidgetSchedule->setDragEnabled(false);
    m_pTableWidgetSchedule->setDragDropMode(QAbstractItemView::DropOnly);
    m_pTableWidgetSchedule->setAlternatingRowColors(true);
    QHeaderView *header = m_pTableWidgetSchedule->horizontalHeader();
    header->setObjectName(QStringLiteral("tableWidget_BackupHHeader"));
    // Stops before the last column, for which kWidths has no entry. The six fixed widths add up to
    // 840, so at the initial width of 987 the stretched column gets at most 147.
    for (int c = 0; c < kColumns - 1; ++c) {
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        m_pTableWidgetSchedule->setColumnWidth(c, kWidths[c]);
    }
    header->setSectionResizeMode(kColumns - 1, QHeaderView::Stretch);
    // Index 0 puts the table above the button row, which is already in the layout.
    m_verticalLayoutMain->insertWidget(0, m_pTableWidgetSchedule);

    // All signals are connected by hand. The object names and slot names also fit Qt's
    // on_<object>_<signal> pattern, so adding connectSlotsByName would make each button click run
    // its slot twice.
    connect(m_pTableWidgetSchedule, &QTableWidget::currentItemChanged, this,
            &DialogScheduleBackup::on_BackupCurrentItemChanged);
    connect(m_pTableWidgetSchedule, &QTableWidget::cellDoubleClicked, this,
            &DialogScheduleBackup::on_BackupCellDoubleClicked);
    connect(m_pushButtonAdd, &QPushButton::clicked, this, &DialogScheduleBackup::on_pushButton_Add_clicked);
    connect(m_pushButtonEdit, &QPushButton::clicked, this, &DialogScheduleBackup::on_pushButton_Edit_clicked);
    connect(m_pushButtonDelete, &QPushButton::clicked, this, &DialogScheduleBackup::on_pushButton_Delete_clicked);
    connect(m_pushButtonClose, &QPushButton::clicked, this, &DialogScheduleBackup::on_pushButton_Close_clicked);

    m_pTableWidgetSchedule->setRowCount(0);
    m_pTableWidgetSchedule->setRowCount(1);
    // The table takes ownership of the items handed to setItem.
    for (int c = 0; c < kColumns; ++c)
        m_pTableWidgetSchedule->setItem(0, c, new QTableWidgetItem(kSampleCell));
    // Comes last because it writes to the four buttons and to each header item.
    retranslateUi();
}

// Nothing to delete by hand: the widgets and layouts are children of the dialog by now and go with
// it.
DialogScheduleBackup::~DialogScheduleBackup() = default;

void DialogScheduleBackup::retranslateUi()
{
    setWindowTitle(tr("Schedule Backup"));
    m_pushButtonAdd->setText(tr("Add"));
    m_pushButtonEdit->setText(tr("Edit"));
    m_pushButtonDelete->setText(tr("Delete"));
    m_pushButtonClose->setText(tr("Close"));
    for (int c = 0; c < kColumns; ++c)
        m_pTableWidgetSchedule->horizontalHeaderItem(c)->setText(tr(kHeaders[c]));
}

// The schedule itself is not built yet: these leave the window as it is.
void DialogScheduleBackup::on_BackupCurrentItemChanged(QTableWidgetItem *, QTableWidgetItem *) {}
void DialogScheduleBackup::on_BackupCellDoubleClicked(int, int) {}
void DialogScheduleBackup::on_pushButton_Add_clicked() {}
void DialogScheduleBackup::on_pushButton_Edit_clicked() {}
void DialogScheduleBackup::on_pushButton_Delete_clicked() {}

void DialogScheduleBackup::on_pushButton_Close_clicked() { hide(); }

// Ignoring the event stops Qt from carrying on with the close, so the dialog would survive even
// with the delete-on-close attribute set. As a result close() returns false although the window
// disappears.
void DialogScheduleBackup::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}

// The base class still gets each event, including the language change handled here.
void DialogScheduleBackup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
