#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

#include <array>

class QComboBox;

namespace corvo {

// Chooses one text of a list; always opens on the first entry.
class CConfig_Combo : public PickerDialog
{
    Q_OBJECT
public:
    static constexpr int MaxItems = 99;

    explicit CConfig_Combo(QWidget *parent = nullptr);

    int selection = 0;
    QString title;
    std::array<QString, MaxItems> items;
    int itemCount = 0;

    QComboBox *list = nullptr;

    void OnInitDialog() override;
    // Fills items and itemCount from a list (at most 99 texts).
    void setItems(const QStringList &texts);

protected:
    void OnOK() override;
};

} // namespace corvo
