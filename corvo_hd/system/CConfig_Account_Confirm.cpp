/*
 * Asks for a recorder administrator's ID and password and checks them against the model.
 * OnInitDialog() lists the administrators in use and records their slots in step, and CanClose()
 * uses that record to find the account to check.
 */
#include "corvo_hd/system/CConfig_Account_Confirm.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/system/AccountRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace corvo {

CConfig_Account_Confirm::CConfig_Account_Confirm(const ConfigModel &model, QWidget *parent)
    : PickerDialog(parent), m_model(model)
{
    setWindowTitle(tr("CONFIRM"));
    setFixedSize(270, 120);
    auto *idLabel = new QLabel(tr("ID :"), this);
    auto *passwordLabel = new QLabel(tr("PASSWORD :"), this);
    idLabel->setGeometry(10, 12, 90, 24);
    passwordLabel->setGeometry(10, 44, 90, 24);
    id = new QComboBox(this);
    id->setObjectName(QStringLiteral("control4569"));
    id->setGeometry(104, 12, 156, 24);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("control4314"));
    password->setGeometry(104, 44, 156, 24);
    password->setEchoMode(QLineEdit::Password);
    addOkCancel(tr("Ok"), tr("Cancel"));
}

void CConfig_Account_Confirm::OnInitDialog()
{
    id->clear();
    m_slots.clear();
    // The list position can differ from the slot: if slot 0 is "NONE" and slot 1 is in use, list
    // index 0 stands for slot 1. Both lists must therefore grow together.
    for (int slot = 0; slot < 2; ++slot) {
        const QString &name = m_model.dvrUsers[size_t(slot)].id;
        if (name != QLatin1String("NONE")) {
            id->addItem(name);
            m_slots << slot;
        }
    }
    id->setCurrentIndex(id->count() > 0 ? 0 : -1);
    password->setMaxLength(AccountRules::PasswordLength);
    password->clear();
}

bool CConfig_Account_Confirm::CanClose()
{
    if (password->text().isEmpty())
        return false;
    const int index = id->currentIndex();
    // With no administrator listed the index is -1, and the check fails before m_slots is read.
    const bool confirmed = index >= 0 && index < m_slots.size()
        && AccountRules::ConfirmsAdmin(m_model, m_slots[index], password->text());
    // The field is emptied on success too, so the typed text does not stay in the widget.
    password->clear();
    return confirmed;
}

} // namespace corvo
