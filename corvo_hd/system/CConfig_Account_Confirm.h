#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QComboBox;
class QLineEdit;

namespace corvo {

struct ConfigModel;

// Proves that the operator knows a recorder administrator's password. A wrong password empties the field
// and keeps the dialog open.
class CConfig_Account_Confirm : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Account_Confirm(const ConfigModel &model, QWidget *parent = nullptr);

    QComboBox *id = nullptr;        // 4569
    QLineEdit *password = nullptr;  // 4314

    void OnInitDialog() override;

protected:
    bool CanClose() override;

private:
    const ConfigModel &m_model;
    QList<int> m_slots; // administrator slot of each listed ID
};

} // namespace corvo
