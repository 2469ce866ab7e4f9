/*
 * Collects the ID and password of an account from three fields. CanClose() decides whether the
 * entries are acceptable, and OnOK() moves them from the widgets into id and password for the
 * caller to read. The plain password then stays in the object until DropPassword() runs, at the
 * latest in the destructor.
 */
#include "corvo_hd/system/CConfig_Account_User.h"

#include "corvo_hd/system/AccountRules.h"
#include "corvo_hd/widgets/CEditExt.h"

#include <QLabel>
#include <QLineEdit>

namespace corvo {

CConfig_Account_User::CConfig_Account_User(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("Add Account"));
    setFixedSize(270, 150);
    const char *labels[3] = {QT_TR_NOOP("ID :"), QT_TR_NOOP("PASSWORD :"), QT_TR_NOOP("CONFIRM :")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(tr(labels[i]), this);
        label->setGeometry(10, 12 + i * 32, 90, 24);
    }
    idEdit = new CEditExt(this);
    passwordEdit = new QLineEdit(this);
    confirmEdit = new QLineEdit(this);
    idEdit->setObjectName(QStringLiteral("control4312"));
    passwordEdit->setObjectName(QStringLiteral("control4313"));
    confirmEdit->setObjectName(QStringLiteral("control4314"));
    idEdit->setGeometry(104, 12, 156, 24);
    passwordEdit->setGeometry(104, 44, 156, 24);
    confirmEdit->setGeometry(104, 76, 156, 24);
    passwordEdit->setEchoMode(QLineEdit::Password);
    confirmEdit->setEchoMode(QLineEdit::Password);
    addOkCancel(tr("Ok"), tr("Cancel"));
}

CConfig_Account_User::~CConfig_Account_User() { DropPassword(); }

void CConfig_Account_User::OnInitDialog()
{
    idEdit->setMaxLength(AccountRules::IdLength);
    passwordEdit->setMaxLength(AccountRules::PasswordLength);
    confirmEdit->setMaxLength(AccountRules::PasswordLength);
}

bool CConfig_Account_User::CanClose()
{
    // Clearing the confirmation makes the last test below fail, so a mismatch and an empty field
    // are refused by the same return. Two empty passwords match but are refused there as well.
    if (passwordEdit->text() != confirmEdit->text())
        confirmEdit->clear();
    return !idEdit->text().isEmpty() && !passwordEdit->text().isEmpty() && !confirmEdit->text().isEmpty();
}

void CConfig_Account_User::OnOK()
{
    id = idEdit->text();
    password = passwordEdit->text();
    // From here the password member holds the entry for the caller, and the widgets no longer show
    // it.
    passwordEdit->clear();
    confirmEdit->clear();
}

// A second call finds an empty string and changes nothing, so the caller's call and the
// destructor's can both happen.
void CConfig_Account_User::DropPassword()
{
    password.fill(QLatin1Char('\0'));
    password.clear();
}

} // namespace corvo
