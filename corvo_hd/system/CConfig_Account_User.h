#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QLineEdit;

namespace corvo {

class CEditExt;

// A new account's ID and password, typed twice. It closes only when all three fields are filled and the
// two passwords agree; the caller hashes the password and drops it.
class CConfig_Account_User : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Account_User(QWidget *parent = nullptr);
    ~CConfig_Account_User() override;

    CEditExt *idEdit = nullptr;          // 4312
    QLineEdit *passwordEdit = nullptr;   // 4313
    QLineEdit *confirmEdit = nullptr;    // 4314

    QString id;
    QString password;

    void OnInitDialog() override;
    // Overwrites and forgets the password kept after OK.
    void DropPassword();

protected:
    bool CanClose() override;
    void OnOK() override;
};

} // namespace corvo
