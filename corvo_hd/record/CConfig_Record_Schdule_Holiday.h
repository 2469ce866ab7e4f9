#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

class QTreeWidget;

namespace corvo {

struct ConfigModel;

// The recorder's holidays as month and day, in the order they were added. It holds as many as the model
// does, so OK never drops one that was loaded.
class CConfig_Record_Schdule_Holiday : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Record_Schdule_Holiday(ConfigModel &model, QWidget *parent = nullptr);

    QTreeWidget *list = nullptr; // 1011
    int selectedRow = -1;

    void OnInitDialog() override;
    void OnAdd();
    void OnDel();
    // A row with date text "MM / DD"; nothing when empty or full.
    void addRow(const QString &date);
    int rowCount() const;
    QString dateText(int row) const;

    static QString DateText(int stored);
    static int StoredDate(const QString &text);

protected:
    void OnOK() override;

private:
    ConfigModel &m_model;
};

} // namespace corvo
