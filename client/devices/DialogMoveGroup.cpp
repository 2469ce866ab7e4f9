/*
 * Offers the named groups in a combo box and returns the choice by name or ID. Each entry carries
 * its group ID as item data, so callers need not map a row back to their list.
 */
#include "client/devices/DialogMoveGroup.h"

#include "client/devices/DialogRunner.h"
#include "client/devices/Ui_DialogMoveGroup.h"
#include "client/net/TextField.h"

#include <QComboBox>

DialogMoveGroup::DialogMoveGroup(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui_DialogMoveGroup>())
{
    ui->setupUi(this);
}

DialogMoveGroup::~DialogMoveGroup() = default;

void DialogMoveGroup::SetGroupList(const QList<GROUPINFO> &groups)
{
    ui->comboBox_GroupName->clear();
    // Entries with an empty name are skipped, so a combo index can differ from the index in
    // groups.
    for (const GROUPINFO &g : groups)
        if (g.szGroupName[0] != '\0')
            ui->comboBox_GroupName->addItem(TextField::Get(g.szGroupName, sizeof g.szGroupName),
                                            QVariant::fromValue<quint8>(g.btGroupID));
}

QString DialogMoveGroup::GetGroupName() const { return ui->comboBox_GroupName->currentText(); }

int DialogMoveGroup::GetGroupID() const
{
    const int index = ui->comboBox_GroupName->currentIndex();
    // IDs are 0 to 255 after widening to int, so -1 cannot be mistaken for one.
    return index < 0 ? -1 : int(ui->comboBox_GroupName->itemData(index).value<quint8>());
}

int DialogMoveGroup::exec()
{
    if (const auto &runner = DialogRunner<DialogMoveGroup>::current())
        return runner(*this);
    return QDialog::exec();
}

void DialogMoveGroup::on_pushButton_OK_clicked() { accept(); }
void DialogMoveGroup::on_pushButton_Cancel_clicked() { reject(); }
