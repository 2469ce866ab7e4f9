/*
 * Edits the holiday list as a working copy held in the rows of a tree widget. OnInitDialog fills
 * the rows from the model, OnAdd and OnDel change only the rows, and OnOK writes them back, so the
 * model stays unchanged until then. DateText and StoredDate convert between the stored number and
 * the row text.
 */
#include "corvo_hd/record/CConfig_Record_Schdule_Holiday.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_SelDate.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace corvo {

CConfig_Record_Schdule_Holiday::CConfig_Record_Schdule_Holiday(ConfigModel &model, QWidget *parent)
    : PickerDialog(parent), m_model(model)
{
    setWindowTitle(tr("HOLIDAYS SETUP"));
    setFixedSize(300, 380);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("control1011"));
    list->setGeometry(12, 12, 196, 320);
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({tr("NO."), tr("DATE (MM/DD)")});
    list->header()->setDefaultAlignment(Qt::AlignCenter);
    list->setColumnWidth(0, 60);
    list->setColumnWidth(1, 120);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAlternatingRowColors(true);
    auto *add = new QPushButton(tr("ADD"), this);
    auto *del = new QPushButton(tr("DEL"), this);
    add->setObjectName(QStringLiteral("control1692"));
    del->setObjectName(QStringLiteral("control1693"));
    add->setGeometry(216, 12, 74, 26);
    del->setGeometry(216, 44, 74, 26);
    addOkCancel(tr("OK"), tr("CANCEL"));
    connect(add, &QPushButton::clicked, this, &CConfig_Record_Schdule_Holiday::OnAdd);
    connect(del, &QPushButton::clicked, this, &CConfig_Record_Schdule_Holiday::OnDel);
    // Keeps selectedRow in step with the current item; with no current item it becomes -1, which
    // OnDel takes as nothing to delete.
    connect(list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { selectedRow = item ? list->indexOfTopLevelItem(item) : -1; });
}

// A date is stored as month * 100 + day: 1225 gives 1225 / 100 = 12 and 1225 % 100 = 25, shown as
// "12 / 25".
QString CConfig_Record_Schdule_Holiday::DateText(int stored)
{
    return QString::asprintf("%02d / %02d", stored / 100, stored % 100);
}

// Reverses DateText by reading the first two and last two characters: "12 / 25" gives 12 * 100 +
// 25 = 1225. A part that is not a number counts as 0.
int CConfig_Record_Schdule_Holiday::StoredDate(const QString &text)
{
    return text.left(2).toInt() * 100 + text.right(2).toInt();
}

void CConfig_Record_Schdule_Holiday::OnInitDialog()
{
    if (parentWidget())
        move(parentWidget()->mapToGlobal(parentWidget()->rect().center()) - rect().center());
    list->clear();
    selectedRow = -1;
    // The stored count is clamped so that a negative or too large value cannot lead the loop
    // outside the holidays array.
    const int count = qBound(0, m_model.general.holidayNum, ConfigModel::Holidays);
    for (int i = 0; i < count; ++i)
        addRow(DateText(m_model.general.holidays[size_t(i)]));
    list->setCurrentItem(nullptr);
    selectedRow = -1;
}

int CConfig_Record_Schdule_Holiday::rowCount() const { return list->topLevelItemCount(); }

QString CConfig_Record_Schdule_Holiday::dateText(int row) const
{
    const QTreeWidgetItem *item = list->topLevelItem(row);
    return item ? item->text(1) : QString();
}

void CConfig_Record_Schdule_Holiday::addRow(const QString &date)
{
    const int n = rowCount();
    if (date.isEmpty() || n >= ConfigModel::Holidays)
        return;
    auto *item = new QTreeWidgetItem({QString::number(n + 1), date});
    item->setTextAlignment(0, Qt::AlignCenter);
    item->setTextAlignment(1, Qt::AlignCenter);
    list->addTopLevelItem(item);
}

void CConfig_Record_Schdule_Holiday::OnAdd()
{
    CConfig_SelDate picker;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    // A date already in the list is not added twice; the comparison is on the text, so the
    // picker's result must be written the way the rows are.
    for (int r = 0; r < rowCount(); ++r)
        if (dateText(r) == picker.result)
            return;
    addRow(picker.result);
}

void CConfig_Record_Schdule_Holiday::OnDel()
{
    if (selectedRow < 0 || selectedRow >= rowCount())
        return;
    const int row = selectedRow;
    // The list is rebuilt rather than shortened so that addRow numbers it afresh: deleting row 1
    // of three leaves numbers 1 and 2, not 1 and 3. The texts are gathered first because clear()
    // deletes the items.
    QStringList remaining;
    for (int r = 0; r < rowCount(); ++r)
        if (r != row)
            remaining << dateText(r);
    // Signals are held back so that clearing and refilling do not run the currentItemChanged
    // handler; selectedRow is therefore reset by hand below.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString &date : remaining)
        addRow(date);
    selectedRow = -1;
}

void CConfig_Record_Schdule_Holiday::OnOK()
{
    // Entries from holidayNum onward keep their old values, so readers must go by the count.
    m_model.general.holidayNum = rowCount();
    for (int r = 0; r < rowCount(); ++r)
        m_model.general.holidays[size_t(r)] = StoredDate(dateText(r));
}

} // namespace corvo
