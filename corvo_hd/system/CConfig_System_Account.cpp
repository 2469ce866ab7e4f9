/*
 * Shows eight account slots of either the recorder or the client table and changes them through
 * dialogs. SetAccountMode() selects the table, and every later read, caption and write follows
 * m_mode. Handlers take rows 1 to 8 and convert them to slots 0 to 7. Accepted changes go straight
 * into the model, and showIds() then brings the ID cells up to date. Rows 1 and 2 need a recorder
 * administrator's password before their account is replaced or deleted.
 */
#include "corvo_hd/system/CConfig_System_Account.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/system/CConfig_Account_Confirm.h"
#include "corvo_hd/system/CConfig_Account_Perm.h"
#include "corvo_hd/system/CConfig_Account_Perm_Client.h"
#include "corvo_hd/system/CConfig_Account_User.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

CConfig_System_Account::CConfig_System_Account(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setFixedSize(474, 237);
    constexpr int X = 10, Y = 4, H = 25;
    // The IDs are not consecutive, so they are listed and not computed from the row.
    const int delIds[Rows] = {4152, 4153, 4154, 4155, 4156, 4157, 4303, 4304};
    for (int k = 0; k < Rows; ++k) {
        // Rows 0 and 1 read ADMIN1 and ADMIN2; rows 2 to 7 read USER1 to USER6.
        const QString label = k < 2 ? QStringLiteral("ADMIN%1").arg(k + 1) : QStringLiteral("USER%1").arg(k - 1);
        CImageButton *l = CellStyle::Make(this, 4274 + k, label, QRect(X, Y + k * H, 100, H), CellStyle::Header);
        l->setEnabled(false);
        l->SetCorners(k == 0, k == Rows - 1, 0, 0, 0);
        id[size_t(k)] = CellStyle::Make(this, 4287 + k, QString(), QRect(X + 100, Y + k * H, 140, H), CellStyle::Value);
        perm[size_t(k)] = CellStyle::Make(this, 4295 + k, tr("PERM"), QRect(X + 240, Y + k * H, 100, H), CellStyle::Value);
        del[size_t(k)] = CellStyle::Make(this, delIds[k], tr("DEL"), QRect(X + 340, Y + k * H, 95, H), CellStyle::Value);
        for (CImageButton *b : {id[size_t(k)], perm[size_t(k)], del[size_t(k)]})
            b->SetCorners(0, 0, 0, 0, 0);
        del[size_t(k)]->SetCorners(0, 0, k == 0, k == Rows - 1, 0);
        const int row = k + 1;
        connect(id[size_t(k)], &QPushButton::clicked, this, [this, row] { OnId(row); });
        if (k >= 2)
            connect(perm[size_t(k)], &QPushButton::clicked, this, [this, row] { OnPerm(row); });
        connect(del[size_t(k)], &QPushButton::clicked, this, [this, row] { OnDel(row); });
    }
    // Administrator permissions cannot be edited, and ADMIN1 cannot be deleted from its button.
    // The delete button of ADMIN2 depends on the mode and is left to SetAccountMode().
    perm[0]->setEnabled(false);
    perm[1]->setEnabled(false);
    del[0]->setEnabled(false);
}

void CConfig_System_Account::SetAccountMode(AccountRules::Mode mode)
{
    for (CImageButton *b : {perm[0], perm[1], del[0]}) {
        CellStyle::Apply(b, CellStyle::Header);
        b->SetCorners(0, 0, 0, 0, 0);
    }
    const bool recorder = mode == AccountRules::Recorder;
    // ADMIN2 can be deleted only in the recorder table.
    CellStyle::Apply(del[1], recorder ? CellStyle::Value : CellStyle::Header);
    del[1]->SetCorners(0, 0, 0, 0, 0);
    del[1]->setEnabled(recorder);
    // The mode must be stored before showIds(), which reads it to choose the table.
    m_mode = mode;
    showIds();
}

void CConfig_System_Account::showIds()
{
    for (int k = 0; k < Rows; ++k) {
        id[size_t(k)]->setText(AccountRules::Id(model(), m_mode, k));
        id[size_t(k)]->update();
    }
    update();
}

QString CConfig_System_Account::rowCaption(const char *format, int row) const
{
    // Row 3 in recorder mode turns "ADD : %1(%2)" into "ADD : 3(DVR)".
    return QString::fromLatin1(format).arg(row).arg(m_mode == AccountRules::Recorder ? QLatin1String("DVR") : QLatin1String("NET"));
}

// The password checked is a recorder administrator's even while client accounts are shown. Each
// call opens a new dialog, so an earlier confirmation does not carry over.
bool CConfig_System_Account::confirmAdmin()
{
    CConfig_Account_Confirm confirm(model());
    return PickerRunner::Run(confirm) == PickerDialog::Ok;
}

void CConfig_System_Account::OnId(int row)
{
    const int slot = row - 1;
    if (slot < 0 || slot >= Rows)
        return;
    const QString caption = rowCaption("ADD : %1(%2)", row);
    if (row <= 2 && !confirmAdmin())
        return;
    // Only an empty slot asks this question. For an account in use the entry dialog opens
    // directly, and OK replaces the account.
    if (AccountRules::Id(model(), m_mode, slot) == QLatin1String("NONE")
        && PickerRunner::Message(this, QMessageBox::Question, caption, tr("Are you sure you want to make account ?"),
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    CConfig_Account_User user;
    if (PickerRunner::Run(user) == PickerDialog::Ok)
        AccountRules::Store(model(), m_mode, slot, user.id, user.password);
    // This runs after Cancel as well as OK; by now Store() has already hashed what it needs.
    user.DropPassword();
    showIds();
}

void CConfig_System_Account::OnPerm(int row)
{
    const int slot = row - 1;
    // The administrator slots are refused here too, because the method is public and can be called
    // without the button.
    if (slot < 2 || slot >= Rows)
        return;
    if (m_mode == AccountRules::Recorder) {
        CConfig_Account_Perm dialog;
        dialog.bits = model().dvrUsers[size_t(slot)].perm;
        if (PickerRunner::Run(dialog) == PickerDialog::Ok)
            model().dvrUsers[size_t(slot)].perm = dialog.bits;
        return;
    }
    // The dialog works on copies of the five fields, so Cancel leaves the account as it was. They
    // are set before Run() because OnInitDialog() builds the check boxes from them.
    auto &c = model().clientUsers[size_t(slot)];
    CConfig_Account_Perm_Client dialog(model().sysinfo.maxChan);
    dialog.view = c.view;
    dialog.perm = c.perm;
    dialog.ptz = c.ptz;
    dialog.play = c.play;
    dialog.backup = c.backup;
    if (PickerRunner::Run(dialog) != PickerDialog::Ok)
        return;
    c.view = dialog.view;
    c.perm = dialog.perm;
    c.ptz = dialog.ptz;
    c.play = dialog.play;
    c.backup = dialog.backup;
}

void CConfig_System_Account::OnDel(int row)
{
    const int slot = row - 1;
    if (slot < 0 || slot >= Rows || AccountRules::Id(model(), m_mode, slot) == QLatin1String("NONE"))
        return;
    // The order of the tests matters: rows 3 to 8 go straight to the question, while rows 1 and 2
    // reach it only after the password is confirmed.
    if ((row > 2 || confirmAdmin())
        && PickerRunner::Message(this, QMessageBox::Question, rowCaption("DEL : %1(%2)", row),
                                 tr("Are you sure you want to delete ?"), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
        AccountRules::Reset(model(), m_mode, slot);
    showIds();
}

void CConfig_System_Account::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
}

} // namespace corvo
