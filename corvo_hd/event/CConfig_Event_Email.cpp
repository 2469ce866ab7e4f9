/*
 * Lets the user tick the mail addresses that belong to one event action, as a bit mask over the
 * model's address list. The caller sets camera and addressMask before the dialog starts.
 * OnInitDialog() then ties boxes to addresses through slotAddress, which the other methods use to
 * skip idle boxes. The mask changes only in OnOK().
 */
#include "corvo_hd/event/CConfig_Event_Email.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <QCheckBox>

namespace corvo {

CConfig_Event_Email::CConfig_Event_Email(const ConfigModel &model, QWidget *parent)
    : PickerDialog(parent), m_model(model)
{
    setWindowTitle(tr("Event Email"));
    setFixedSize(330, 250);
    for (int k = 0; k < Boxes; ++k) {
        box[size_t(k)] = new QCheckBox(this);
        box[size_t(k)]->setObjectName(QStringLiteral("control%1").arg(4576 + k));
        box[size_t(k)]->setGeometry(14, 40 + k * 28, 300, 24);
        connect(box[size_t(k)], &QCheckBox::clicked, this, &CConfig_Event_Email::OnBox);
    }
    allBox = new QCheckBox(tr("All"), this);
    allBox->setObjectName(QStringLiteral("control4575"));
    allBox->setGeometry(14, 10, 120, 24);
    addOkCancel(tr("Ok"), tr("Cancel"));
    connect(allBox, &QCheckBox::clicked, this, &CConfig_Event_Email::OnAll);
}

void CConfig_Event_Email::OnInitDialog()
{
    setWindowTitle(camera == 99 ? tr("Camera") : tr("Camera - %1").arg(camera + 1));
    // -1 marks a box without an address.
    slotAddress.fill(-1);
    for (QCheckBox *b : box)
        b->hide();
    // a walks the address list and k the boxes in use. With only addresses 0 and 2 filled, box 0
    // stands for address 0 and box 1 for address 2, labelled 1 and 2. At most Boxes addresses may
    // be filled.
    int k = 0;
    for (int a = 0; a < ConfigModel::EmailAddresses; ++a) {
        const QString &address = m_model.network.emailAddress[size_t(a)];
        if (address.isEmpty())
            continue;
        QCheckBox *b = box[size_t(k)];
        b->setText(QStringLiteral("%1 : %2").arg(k + 1).arg(address));
        b->setChecked((addressMask >> a) & 1);
        b->show();
        slotAddress[size_t(k)] = a;
        ++k;
    }
    OnBox();
}

void CConfig_Event_Email::OnAll(bool ticked)
{
    // setChecked() does not emit clicked, so this does not call OnBox() again.
    for (int k = 0; k < Boxes; ++k)
        if (slotAddress[size_t(k)] >= 0)
            box[size_t(k)]->setChecked(ticked);
}

void CConfig_Event_Email::OnBox()
{
    // Stays true when no box is in use, so "All" is then ticked.
    bool all = true;
    for (int k = 0; k < Boxes; ++k)
        if (slotAddress[size_t(k)] >= 0 && !box[size_t(k)]->isChecked())
            all = false;
    allBox->setChecked(all);
}

void CConfig_Event_Email::OnOK()
{
    int mask = 0;
    // Bits follow the address, not the box: ticked addresses 0 and 2 give 1 + 4 = 5.
    for (int k = 0; k < Boxes; ++k)
        if (slotAddress[size_t(k)] >= 0 && box[size_t(k)]->isChecked())
            mask |= 1 << slotAddress[size_t(k)];
    addressMask = mask;
}

} // namespace corvo
