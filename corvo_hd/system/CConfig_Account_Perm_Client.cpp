/*
 * Edits four channel masks as rows of check boxes, one row per Group and one box per channel. The
 * caller fills the mask fields, OnInitDialog() turns bits into checks, and OnOK() turns checks
 * back into bits. The group number ties together the row, the widget IDs and the field that mask()
 * returns.
 */
#include "corvo_hd/system/CConfig_Account_Perm_Client.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/system/AccountRules.h"

#include <QCheckBox>
#include <QLabel>

namespace corvo {

// The clamped count bounds the loops over rows of 16 boxes, so ConfigModel::Channels must not
// exceed 16.
CConfig_Account_Perm_Client::CConfig_Account_Perm_Client(int maxChan, QWidget *parent)
    : PickerDialog(parent), m_maxChan(qBound(0, maxChan, ConfigModel::Channels))
{
    setWindowTitle(tr("PERMISSION"));
    setFixedSize(640, 220);
    const char *labels[4] = {QT_TR_NOOP("LIVE :"), QT_TR_NOOP("PLAYBACK :"), QT_TR_NOOP("BACKUP :"), QT_TR_NOOP("PTZ :")};
    const int firstId[4] = {1309, 1341, 1357, 1325};
    const int allId[4] = {4570, 4572, 4573, 4571};
    for (int g = 0; g < 4; ++g) {
        const int y = 12 + g * 40;
        auto *label = new QLabel(tr(labels[g]), this);
        label->setGeometry(10, y, 80, 24);
        for (int c = 0; c < 16; ++c) {
            QCheckBox *b = box[size_t(g)][size_t(c)] = new QCheckBox(QString::number(c + 1), this);
            b->setObjectName(QStringLiteral("control%1").arg(firstId[g] + c));
            b->setGeometry(90 + c * 30, y, 30, 24);
        }
        all[size_t(g)] = new QPushButton(tr("ALL"), this);
        all[size_t(g)]->setObjectName(QStringLiteral("control%1").arg(allId[g]));
        all[size_t(g)]->setGeometry(580, y, 50, 24);
        // The group index is captured by value because the loop variable is gone by the time of a
        // click.
        connect(all[size_t(g)], &QPushButton::clicked, this, [this, g] { OnAll(Group(g)); });
    }
    addOkCancel(tr("Ok"), tr("Cancel"));
}

int &CConfig_Account_Perm_Client::mask(Group group)
{
    switch (group) {
    case Live:
        return view;
    case Playback:
        return play;
    case Backup:
        return backup;
    case Ptz:
        break;
    }
    // Ptz leaves the switch to end here, which gives every path a reference to return.
    return ptz;
}

// The cast only shares the switch in mask(); the field is read and not changed.
int CConfig_Account_Perm_Client::maskOf(Group group) const { return const_cast<CConfig_Account_Perm_Client *>(this)->mask(group); }

void CConfig_Account_Perm_Client::OnInitDialog()
{
    for (int g = 0; g < 4; ++g)
        for (int c = 0; c < 16; ++c) {
            QCheckBox *b = box[size_t(g)][size_t(c)];
            b->setEnabled(c < m_maxChan);
            // Bit 0 is channel 1, so a mask of 5 checks channels 1 and 3.
            b->setChecked((maskOf(Group(g)) >> c) & 1);
        }
}

void CConfig_Account_Perm_Client::OnAll(Group group)
{
    auto &boxes = box[size_t(group)];
    bool any = false;
    for (int c = 0; c < m_maxChan; ++c)
        any = any || boxes[size_t(c)]->isChecked();
    // One checked box is enough to clear the row; only a fully empty row is filled.
    for (int c = 0; c < m_maxChan; ++c)
        boxes[size_t(c)]->setChecked(!any);
}

void CConfig_Account_Perm_Client::OnOK()
{
    for (int g = 0; g < 4; ++g) {
        int bits = 0;
        for (int c = 0; c < m_maxChan; ++c)
            if (box[size_t(g)][size_t(c)]->isChecked())
                bits |= 1 << c;
        mask(Group(g)) = bits;
    }
    // The summary is derived after all masks are stored, so the perm value the caller passed in
    // does not survive OK.
    perm = AccountRules::ClientSummary(play, backup);
}

} // namespace corvo
