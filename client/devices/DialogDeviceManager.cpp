/*
 * Shows device groups in one table and the current group's devices in another, and turns buttons,
 * drops and menu choices into changes to m_model. The model holds the data; cells carry only text,
 * so handlers find ids again by looking up the name in a row. After most changes the tables are
 * refilled from the model and a row is selected again, which also reloads the device table.
 * SetDeviceList must run first to supply the lists, and the close type then tells how the dialog
 * ended.
 */
#include "client/devices/DialogDeviceManager.h"

#include "client/devices/DeviceEditorFill.h"
#include "client/devices/DevicesLog.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/DialogMoveGroup.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/Ui_DialogDeviceManager.h"
#include "client/devices/WidgetTableDragAndDrop.h"
#include "client/logs/DialogMessageBox.h"
#include "client/net/TextField.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using devices::DeviceManagerModel;
namespace Fill = devices::DeviceEditorFill;
namespace Rules = devices::DeviceEditRules;

// Builds both tables in code and puts each at the top of its layout. Devices can only be dragged
// out of their table and groups can only receive drops, so a drag always means moving devices to a
// group.
DialogDeviceManager::DialogDeviceManager(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_DialogDeviceManager>())
{
    ui->setupUi(this);
    for (QPushButton *up : {ui->pushButton_Group_Up, ui->pushButton_Device_Up})
        up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    for (QPushButton *down : {ui->pushButton_Group_Dn, ui->pushButton_Device_Dn})
        down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

    m_pTableWidgetGroup = new WidgetTableDragAndDrop(ui->groupBox_Group);
    m_pTableWidgetGroup->setObjectName(QStringLiteral("m_pTableWidgetGroup"));
    m_pTableWidgetGroup->setColumnCount(1);
    m_pTableWidgetGroup->setMinimumSize(0, 300);
    m_pTableWidgetGroup->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableWidgetGroup->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTableWidgetGroup->setDragEnabled(false);
    m_pTableWidgetGroup->setDragDropMode(QAbstractItemView::DropOnly);
    m_pTableWidgetGroup->setAcceptDrops(true);
    // Cells must not be edited in place: their text is the key for finding the group id, and a
    // changed cell would no longer match the model.
    m_pTableWidgetGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableWidgetGroup->setAlternatingRowColors(true);
    m_pTableWidgetGroup->horizontalHeader()->setObjectName(QStringLiteral("tableWidgt_GroupHHeader"));
    m_pTableWidgetGroup->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pTableWidgetGroup->verticalHeader()->hide();
    ui->verticalLayout_2->insertWidget(0, m_pTableWidgetGroup);

    m_pTableWidgetDevice = new WidgetTableDragAndDrop(ui->groupBox_Device);
    m_pTableWidgetDevice->setObjectName(QStringLiteral("m_pTableWidgetDevice"));
    m_pTableWidgetDevice->setColumnCount(4);
    m_pTableWidgetDevice->setMinimumSize(0, 300);
    m_pTableWidgetDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several devices can be selected so that one drop or one menu choice moves them together; the
    // group table allows a single row.
    m_pTableWidgetDevice->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pTableWidgetDevice->setDragEnabled(true);
    m_pTableWidgetDevice->setDragDropMode(QAbstractItemView::DragOnly);
    // As with groups, the name cell is the key to the device id, so it changes only through the
    // editor.
    m_pTableWidgetDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableWidgetDevice->setAlternatingRowColors(true);
    QHeaderView *header = m_pTableWidgetDevice->horizontalHeader();
    header->setObjectName(QStringLiteral("tableWidget_DeviceHHeader"));
    // The first three columns start at these widths and can be resized by the user; the fourth
    // takes the remaining space.
    const int widths[] = {150, 180, 80};
    for (int i = 0; i < 3; ++i) {
        header->setSectionResizeMode(i, QHeaderView::Interactive);
        header->resizeSection(i, widths[i]);
    }
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    m_pTableWidgetDevice->verticalHeader()->hide();
    ui->verticalLayout_3->insertWidget(0, m_pTableWidgetDevice);
    // Runs after both tables have their column counts, since labels can only be set for columns
    // that exist.
    setHeaders();

    m_pActionContextMenu = new QAction(tr("Move Group"), this);
    m_pActionContextMenu->setFont(font());

    // Queued delivery runs a handler from the event loop, after the button has finished its own
    // click handling. Many of these handlers open modal dialogs or close this one.
    const auto queued = [this](QPushButton *b, void (DialogDeviceManager::*slot)()) {
        connect(b, &QPushButton::clicked, this, slot, Qt::QueuedConnection);
    };
    queued(ui->pushButton_OK, &DialogDeviceManager::OnOK);
    queued(ui->pushButton_Apply, &DialogDeviceManager::OnApply);
    queued(ui->pushButton_Cancel, &DialogDeviceManager::OnCancel);
    queued(ui->pushButton_AddressBook, &DialogDeviceManager::OnAddressBook);
    queued(ui->pushButton_Group_Add, &DialogDeviceManager::OnGroupAdd);
    queued(ui->pushButton_Group_Edit, &DialogDeviceManager::OnGroupEdit);
    queued(ui->pushButton_Group_Delete, &DialogDeviceManager::OnGroupDelete);
    queued(ui->pushButton_Group_Up, &DialogDeviceManager::OnGroupUp);
    queued(ui->pushButton_Group_Dn, &DialogDeviceManager::OnGroupDn);
    queued(ui->pushButton_Device_Add, &DialogDeviceManager::OnDeviceAdd);
    queued(ui->pushButton_Device_Edit, &DialogDeviceManager::OnDeviceEdit);
    queued(ui->pushButton_Device_Delete, &DialogDeviceManager::OnDeviceDelete);
    queued(ui->pushButton_Device_Up, &DialogDeviceManager::OnDeviceUp);
    queued(ui->pushButton_Device_Dn, &DialogDeviceManager::OnDeviceDn);
    connect(m_pTableWidgetGroup, &WidgetTableDragAndDrop::sig_DropItems, this, &DialogDeviceManager::OnDropItemsDevices);
    connect(m_pTableWidgetGroup, &QTableWidget::cellDoubleClicked, this, &DialogDeviceManager::OnGroupCellDoubleClicked);
    // Direct delivery fills the device table before the selection change returns, so the two
    // tables stay in step.
    connect(m_pTableWidgetGroup, &QTableWidget::currentItemChanged, this,
            &DialogDeviceManager::OnGroupCurrentItemChanged, Qt::DirectConnection);
    connect(m_pTableWidgetDevice, &WidgetTableDragAndDrop::sig_ContextMenu, this,
            &DialogDeviceManager::sl_CreateContextMenu);
    connect(m_pTableWidgetDevice, &QTableWidget::cellDoubleClicked, this, &DialogDeviceManager::OnDeviceCellDoubleClicked);
    connect(m_pActionContextMenu, &QAction::triggered, this, &DialogDeviceManager::sl_MoveGroup);
}

DialogDeviceManager::~DialogDeviceManager() = default;

int DialogDeviceManager::exec()
{
    if (const auto &runner = DialogRunner<DialogDeviceManager>::current())
        return runner(*this);
    return QDialog::exec();
}

void DialogDeviceManager::setHeaders()
{
    m_pTableWidgetGroup->setHorizontalHeaderLabels({tr("Group name")});
    m_pTableWidgetDevice->setHorizontalHeaderLabels({tr("Device name"), tr("Address"), tr("Port"), tr("User ID")});
}

void DialogDeviceManager::RetranslateUi()
{
    ui->retranslateUi(this);
}

void DialogDeviceManager::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setHeaders();
    }
    QDialog::changeEvent(event);
}

// ---- Filling and showing ----

void DialogDeviceManager::SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    // Starts as cancel, so closing the window by Escape or its close button, which reaches none of
    // the closing slots, reports a cancel.
    m_iCloseType = CloseCancel;
    m_model.SetLists(groups, devices);
    for (const GROUPINFO &g : m_model.Groups())
        qCDebug(lcDevices).noquote() << QString(76, QLatin1Char('/')) << "\nbtGroupID             = " << g.btGroupID
                                     << "\nstrGroupName         = " << TextField::Get(g.szGroupName, 64) << "\n"
                                     << QString(76, QLatin1Char('/'));
    // Also selects the first group and so fills the device table.
    RefreshGroupTable();
}

const QList<DEVICEINFO> &DialogDeviceManager::GetDeviceList() const
{
    // Neither the address nor the password is traced, only their lengths.
    for (const DEVICEINFO &d : m_model.Devices())
        if (d.szDeviceName[0] != '\0')
            qCDebug(lcDevices) << "DialogDeviceManager::GetDeviceList " << d.wDeviceID
                               << TextField::Get(d.szDeviceName, 64) << qstrnlen(d.szAddress, 64)
                               << TextField::Get(d.szUser, 32) << qstrnlen(d.szPassword, 36);
    return m_model.Devices();
}

// Table row n shows the n-th id of UsedGroups(). groupRowOf and the up and down handlers rely on
// that match, so the order must not be changed here alone. The first row ends up selected; callers
// wanting another select it afterwards.
void DialogDeviceManager::RefreshGroupTable()
{
    m_pTableWidgetGroup->clearContents();
    const QList<int> ids = m_model.UsedGroups();
    m_pTableWidgetGroup->setRowCount(int(ids.size()));
    for (int row = 0; row < ids.size(); ++row)
        m_pTableWidgetGroup->setItem(row, 0, new QTableWidgetItem(m_model.GroupName(ids[row])));
    selectGroupRow(0);
}

void DialogDeviceManager::selectGroupRow(int row)
{
    m_pTableWidgetGroup->clearSelection();
    QTableWidgetItem *item = m_pTableWidgetGroup->item(row, 0);
    // Without such a row, as when no group is left or groupRowOf returned -1, the device table is
    // emptied so that it shows no devices of a former group.
    if (!item) {
        m_pTableWidgetDevice->clearContents();
        m_pTableWidgetDevice->setRowCount(0);
        return;
    }
    // The handler is called by hand with the table's signal blocked. It thus runs exactly once,
    // even when the item is already current and Qt would emit nothing; the handlers count on this
    // to reload the devices.
    const QSignalBlocker blocker(m_pTableWidgetGroup);
    m_pTableWidgetGroup->setCurrentItem(item);
    OnGroupCurrentItemChanged(item, nullptr);
}

void DialogDeviceManager::OnGroupCurrentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous)
{
    if (!current)
        return;
    const int group = m_model.FindGroupIDByName(current->text());
    // A name the model does not know leaves the device table as it is.
    if (group < 0)
        return;
    m_pTableWidgetDevice->clearContents();
    const QList<quint16> members = m_model.Members(group);
    m_pTableWidgetDevice->setRowCount(int(members.size()));
    m_pTableWidgetDevice->setColumnCount(4);
    const QList<DEVICEINFO> &devices = m_model.Devices();
    for (int row = 0; row < members.size(); ++row) {
        const quint16 id = members[row];
        // The id is also the index into the device list, so it is checked against the size first.
        // A member whose slot is unused leaves its row blank, and deviceOfRow finds no device
        // there.
        if (id >= devices.size() || devices[id].szDeviceName[0] == '\0')
            continue;
        const DEVICEINFO &d = devices[id];
        m_pTableWidgetDevice->setItem(row, 0, new QTableWidgetItem(TextField::Get(d.szDeviceName, 64)));
        m_pTableWidgetDevice->setItem(row, 1, new QTableWidgetItem(TextField::Get(d.szAddress, 64)));
        m_pTableWidgetDevice->setItem(row, 2, new QTableWidgetItem(QString::number(d.wLivePort)));
        m_pTableWidgetDevice->setItem(row, 3, new QTableWidgetItem(TextField::Get(d.szUser, 32)));
    }
    // The highlight is set by hand to match the current item, because selectGroupRow can get here
    // without any change of the current item.
    m_pTableWidgetGroup->clearSelection();
    if (previous)
        previous->setSelected(false);
    current->setSelected(true);
}

// Accepts a row outside the table and then only clears the selection, so callers may pass
// rowCount() - 1 for an empty table.
void DialogDeviceManager::selectDeviceRow(int row)
{
    m_pTableWidgetDevice->clearSelection();
    if (row < 0 || row >= m_pTableWidgetDevice->rowCount())
        return;
    m_pTableWidgetDevice->setCurrentCell(row, 0);
    m_pTableWidgetDevice->selectRow(row);
}

// Gives -1 when no group is current, which handlers test before touching the model.
int DialogDeviceManager::currentGroupId() const
{
    const QTableWidgetItem *item = m_pTableWidgetGroup->currentItem();
    return item ? m_model.FindGroupIDByName(item->text()) : -1;
}

// Gives -1 for a group that is not in use; selectGroupRow then finds no item and empties the
// device table.
int DialogDeviceManager::groupRowOf(int groupId) const
{
    return int(m_model.UsedGroups().indexOf(groupId));
}

// 0xFFFF stands for no device. It comes back for a blank row and for the row -1 that Qt reports
// when nothing is current.
quint16 DialogDeviceManager::deviceOfRow(int row) const
{
    const QTableWidgetItem *item = m_pTableWidgetDevice->item(row, 0);
    return item ? quint16(m_model.FindDeviceIDByName(item->text())) : quint16(0xFFFF);
}

QList<quint16> DialogDeviceManager::selectedDevices() const
{
    QList<quint16> ids;
    for (const QTableWidgetItem *item : m_pTableWidgetDevice->selectedItems())
        if (item->column() == 0) {
            const int id = m_model.FindDeviceIDByName(item->text());
            if (id != 0xFFFF)
                ids.append(quint16(id));
        }
    return ids;
}

void DialogDeviceManager::message(const QString &text)
{
    DialogMessageBox box(this);
    box.SetMessage(text);
    box.exec();
}

bool DialogDeviceManager::confirm(const QString &question)
{
    DialogMessageBox box(this);
    box.SetMessage(question);
    box.exec();
    // Only result 1 counts as consent; any other way of closing the box means no.
    return box.GetResult() == 1;
}

// ---- Groups ----

void DialogDeviceManager::OnGroupAdd()
{
    DialogGroupEdit editor(this);
    editor.SetTitle(tr("Group Add"));
    if (editor.exec() != 1)
        return;
    int id = -1;
    // Every outcome except Done returns before the tables are refilled, so a rejected name leaves
    // the view and its selection as they were. Refused is the one outcome without a message.
    switch (m_model.AddGroup(editor.GetGroupName(), &id)) {
    case DeviceManagerModel::Result::Blank: message(tr("Please enter the required information")); return;
    case DeviceManagerModel::Result::Duplicate: message(tr("Group name is duplicated")); return;
    case DeviceManagerModel::Result::Full: message(tr("The maximum number of groups has been exceeded.")); return;
    case DeviceManagerModel::Result::Refused: return;
    case DeviceManagerModel::Result::Done: break;
    }
    RefreshGroupTable();
    // The refill has selected the first group, so the new one is looked up by the id the model
    // gave it and selected instead.
    selectGroupRow(groupRowOf(id));
}

void DialogDeviceManager::OnGroupEdit()
{
    const QTableWidgetItem *item = m_pTableWidgetGroup->currentItem();
    const int group = currentGroupId();
    if (!item || group < 0)
        return;
    DialogGroupEdit editor;
    editor.SetTitle(tr("Group Edit"));
    editor.SetGroupName(item->text());
    if (editor.exec() != 1)
        return;
    const QString name = editor.GetGroupName();
    switch (m_model.RenameGroup(group, name)) {
    case DeviceManagerModel::Result::Blank: message(tr("Please enter the required information")); return;
    case DeviceManagerModel::Result::Duplicate: message(tr("Group name is duplicated")); return;
    default: break;
    }
    // The text comes from the model, not from the editor, so the cell holds the same name that
    // later lookups search for.
    m_pTableWidgetGroup->currentItem()->setText(m_model.GroupName(group));
}

void DialogDeviceManager::OnGroupCellDoubleClicked(int, int) { OnGroupEdit(); }

void DialogDeviceManager::OnGroupDelete()
{
    const int row = m_pTableWidgetGroup->currentRow();
    const int group = currentGroupId();
    // The question is asked only if there is a group to delete, as the test on the left comes
    // first.
    if (group < 0 || !confirm(tr("Information of the Group will be deleted. Do you want to continue?")))
        return;
    m_model.DeleteGroup(group);
    RefreshGroupTable();
    // Selects the group above the deleted one: after deleting row 2 it is row 1, and after
    // deleting row 0 it is the new first row.
    selectGroupRow(row > 0 ? row - 1 : 0);
}

void DialogDeviceManager::OnGroupUp()
{
    const int row = m_pTableWidgetGroup->currentRow();
    // The first row has nothing above it. Returning here also keeps ids[row - 1] below inside the
    // list.
    if (row <= 0 || currentGroupId() < 0)
        return;
    const QList<int> ids = m_model.UsedGroups();
    // The ids are read before the swap, while they still match the table rows. The refill then
    // shows the new order, and the selection follows the moved group.
    m_model.SwapGroups(ids[row], ids[row - 1]);
    RefreshGroupTable();
    selectGroupRow(row - 1);
}

void DialogDeviceManager::OnGroupDn()
{
    const int row = m_pTableWidgetGroup->currentRow();
    // The last row has nothing below it, so ids[row + 1] below always exists.
    if (row < 0 || row + 1 >= m_pTableWidgetGroup->rowCount() || currentGroupId() < 0)
        return;
    const QList<int> ids = m_model.UsedGroups();
    m_model.SwapGroups(ids[row], ids[row + 1]);
    RefreshGroupTable();
    selectGroupRow(row + 1);
}

// ---- Devices ----

void DialogDeviceManager::OnDeviceAdd()
{
    const int group = currentGroupId();
    if (group < 0)
        return;
    DialogDeviceEdit editor(this);
    Fill::FillGroups(editor, m_model.Groups(), group);
    editor.SetListInfo(&m_model.Groups(), &m_model.Devices());
    editor.SetEditMode(0);
    // Needs the edit mode set just before. This gives port 7000, user ADMIN and empty name,
    // address and password fields to start from.
    editor.SetModelType(DEVICE_SERIES_BRENIK);
    if (editor.exec() != 1)
        return;
    // Asking for a new group also ends the editor with 1, so this test must come before the values
    // are read. No device is added on this path.
    if (editor.GetCloseType() == DialogDeviceEdit::kCloseAddGroup) {
        OnGroupAdd();
        return;
    }
    const DEVICEINFO record = Rules::BuildRecord(Fill::ValuesOf(editor, group, 0));
    quint16 id = 0;
    // The model judges the record again, although the editor has checked the fields and the name
    // already; only Done goes on to refill the table.
    switch (m_model.AddDevice(group, record, &id)) {
    case DeviceManagerModel::Result::Blank: message(tr("Please enter the required information")); return;
    case DeviceManagerModel::Result::Duplicate: message(tr("Device name is duplicated")); return;
    // Every id below 1024 is taken: said, not swallowed.
    case DeviceManagerModel::Result::Full: message(tr("The maximum number of devices has been exceeded.")); return;
    case DeviceManagerModel::Result::Refused: return;
    case DeviceManagerModel::Result::Done: break;
    }
    selectGroupRow(groupRowOf(group));
    selectDeviceRow(m_pTableWidgetDevice->rowCount() - 1);
}

void DialogDeviceManager::OnDeviceEdit()
{
    const int group = currentGroupId();
    const quint16 id = deviceOfRow(m_pTableWidgetDevice->currentRow());
    // Leaves when the row has no device, the model does not hold it or it belongs to no group. The
    // id is used as a list index right after, so this test must stay first.
    if (group < 0 || m_model.FindDeviceID(id) < 0 || m_model.HomeGroup(id) < 0)
        return;
    // A copy, so the values given to the editor do not depend on the model's list.
    const DEVICEINFO stored = m_model.Devices()[id];
    DialogDeviceEdit editor(this);
    Fill::FillGroups(editor, m_model.Groups(), group);
    editor.SetListInfo(&m_model.Groups(), &m_model.Devices());
    editor.SetEditMode(1);
    // Points the combo at the group the device belongs to; if the user leaves it there, GetGroupID
    // below returns that group.
    editor.SetCurrentGroup(m_model.HomeGroup(id), m_model.GroupName(m_model.HomeGroup(id)));
    Fill::LoadDevice(editor, stored);
    if (editor.exec() != 1)
        return;
    if (editor.GetCloseType() == DialogDeviceEdit::kCloseAddGroup) {
        OnGroupAdd();
        return;
    }
    const DEVICEINFO record = Rules::BuildRecord(Fill::ValuesOf(editor, editor.GetGroupID(), id));
    // The group comes from the combo, so an edit can also move the device to another group.
    switch (m_model.EditDevice(id, editor.GetGroupID(), record)) {
    case DeviceManagerModel::Result::Blank: message(tr("Please enter the required information")); return;
    case DeviceManagerModel::Result::Duplicate: message(tr("Device name is duplicated")); return;
    default: break;
    }
    // The group that was shown stays shown, even if the device has just moved to another one.
    selectGroupRow(groupRowOf(group));
    selectDeviceRow(m_pTableWidgetDevice->rowCount() - 1);
}

void DialogDeviceManager::OnDeviceCellDoubleClicked(int, int) { OnDeviceEdit(); }

void DialogDeviceManager::OnDeviceDelete()
{
    const int group = currentGroupId();
    // The current row decides which device goes, not the whole selection.
    const int row = m_pTableWidgetDevice->currentRow();
    const quint16 id = deviceOfRow(row);
    if (group < 0 || id == 0xFFFF
        || !confirm(tr("Information of the Device will be deleted. Do you want to continue?")))
        return;
    m_model.DeleteDevice(id);
    selectGroupRow(groupRowOf(group));
    // The next device moves up into the deleted row and is selected. Deleting the last of three
    // rows gives min(2, 1) = 1, the new last row; deleting the only device gives -1, which just
    // clears the selection.
    selectDeviceRow(std::min(row, m_pTableWidgetDevice->rowCount() - 1));
}

void DialogDeviceManager::OnDeviceUp()
{
    const int row = m_pTableWidgetDevice->currentRow();
    const quint16 id = deviceOfRow(row);
    // When the model reports no move, nothing is refilled and the selection stays. The test on
    // 0xFFFF comes first, so a blank row never reaches the model.
    if (id == 0xFFFF || !m_model.MoveDevice(id, -1))
        return;
    // The group table was not touched, so its current item still names the right group; selecting
    // it again reloads the devices in their new order.
    selectGroupRow(groupRowOf(currentGroupId()));
    selectDeviceRow(row - 1);
}

void DialogDeviceManager::OnDeviceDn()
{
    const int row = m_pTableWidgetDevice->currentRow();
    const quint16 id = deviceOfRow(row);
    // The same steps as OnDeviceUp with offset +1, so the selection follows the device one row
    // down.
    if (id == 0xFFFF || !m_model.MoveDevice(id, +1))
        return;
    selectGroupRow(groupRowOf(currentGroupId()));
    selectDeviceRow(row + 1);
}

void DialogDeviceManager::OnDropItemsDevices(int iDropRow)
{
    const QTableWidgetItem *target = m_pTableWidgetGroup->item(iDropRow, 0);
    // A drop outside the rows has no target group and changes nothing.
    if (iDropRow < 0 || !target)
        return;
    const int group = m_model.FindGroupIDByName(target->text());
    // The selection is read while the device table still shows the source group; the refill in the
    // next step would lose it.
    m_model.MoveDevicesToGroup(selectedDevices(), group);
    // The view switches to the group that received the devices.
    selectGroupRow(iDropRow);
}

void DialogDeviceManager::sl_CreateContextMenu(QWidget *)
{
    QMenu menu;
    // The dialog owns the action and the menu only borrows it, so the local menu can go away after
    // each use while the action and its connection remain.
    menu.addAction(m_pActionContextMenu);
    menu.exec(QCursor::pos());
}

void DialogDeviceManager::sl_MoveGroup()
{
    QString chosen;
    {
        // The inner block destroys the dialog before the model is changed; only the chosen name
        // outlives it.
        DialogMoveGroup dialog(this);
        dialog.SetGroupList(m_model.Groups());
        if (dialog.exec() != 1)
            return;
        chosen = dialog.GetGroupName();
    }
    QList<QTableWidgetItem *> rows = m_pTableWidgetGroup->findItems(chosen, Qt::MatchExactly);
    // A name with no row in the group table ends the move before the model is touched.
    if (rows.isEmpty())
        return;
    const int row = rows.first()->row();
    // As with a drop, the selected devices must be collected before selectGroupRow replaces the
    // rows.
    m_model.MoveDevicesToGroup(selectedDevices(), m_model.FindGroupIDByName(chosen));
    selectGroupRow(row);
    m_pTableWidgetDevice->clearSelection();
}

// ---- Closing ----

void DialogDeviceManager::OnOK()
{
    // OK without any change reports a cancel, so a caller need not treat unchanged lists as new
    // ones.
    m_iCloseType = m_model.IsModified() ? CloseOK : CloseCancel;
    accept();
}

void DialogDeviceManager::OnApply()
{
    // Unlike OK, this reports an apply even if nothing changed, and clears the model's modified
    // mark before closing.
    m_iCloseType = CloseApply;
    m_model.ClearModified();
    accept();
}

void DialogDeviceManager::OnCancel()
{
    // Nothing is rolled back in the model here, so a caller has to go by the close type before
    // taking over the lists.
    m_iCloseType = CloseCancel;
    reject();
}

void DialogDeviceManager::OnAddressBook()
{
    // Closes with accept like OK does, so only the close type shows that the address book was
    // asked for. Whether the lists were modified is not considered here.
    m_iCloseType = CloseAddressBook;
    accept();
}
