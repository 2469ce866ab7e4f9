/*
 * Edits three permission bits through OFF/ON lists. The caller sets bits first, OnInitDialog()
 * spreads them over the lists, and OnOK() packs the choices again with AccountRules::PermBits().
 */
#include "corvo_hd/system/CConfig_Account_Perm.h"

#include "corvo_hd/system/AccountRules.h"

#include <QComboBox>
#include <QLabel>

namespace corvo {

namespace {

// Indexed by list row. The order must match the labels and the arguments OnOK() passes to
// PermBits(), or a permission would be loaded from one bit and saved to another.
constexpr int Bit[3] = {2, 4, 1}; // PLAYBACK, BACKUP, PTZ

} // namespace

CConfig_Account_Perm::CConfig_Account_Perm(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("PERMISSION"));
    setFixedSize(250, 150);
    const char *labels[3] = {QT_TR_NOOP("PLAYBACK :"), QT_TR_NOOP("BACKUP :"), QT_TR_NOOP("PTZ :")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(tr(labels[i]), this);
        label->setGeometry(10, 12 + i * 32, 100, 24);
        list[size_t(i)] = new QComboBox(this);
        list[size_t(i)]->setObjectName(QStringLiteral("control%1").arg(4569 + i));
        list[size_t(i)]->setGeometry(120, 12 + i * 32, 120, 24);
        list[size_t(i)]->addItems({QStringLiteral("OFF"), QStringLiteral("ON")});
    }
    addOkCancel(tr("Ok"), tr("Cancel"));
}

void CConfig_Account_Perm::OnInitDialog()
{
    // A value of 6 shows PLAYBACK and BACKUP as ON and PTZ as OFF.
    for (int i = 0; i < 3; ++i)
        list[size_t(i)]->setCurrentIndex((bits & Bit[i]) ? 1 : 0);
}

void CConfig_Account_Perm::OnOK()
{
    bits = AccountRules::PermBits(list[0]->currentIndex() == 1, list[1]->currentIndex() == 1,
                                  list[2]->currentIndex() == 1);
}

} // namespace corvo
