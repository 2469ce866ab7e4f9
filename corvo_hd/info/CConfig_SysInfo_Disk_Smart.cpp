/*
 * Shows a modal table of disk size, bad sectors, temperature and health, one row per disk
 * position. Everything is written in the constructor from the storage it is given, which is not
 * kept, so the table stays as it was when opened. CANCEL is the only button it adds.
 */
#include "corvo_hd/info/CConfig_SysInfo_Disk_Smart.h"

#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/ColorRef.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int SmartX = 14, SmartY = 14, SmartNoW = 70, SmartW = 110, SmartH = 25;

} // namespace

CConfig_SysInfo_Disk_Smart::CConfig_SysInfo_Disk_Smart(const InfoTexts::Storage &storage, QWidget *parent)
    : PickerDialog(parent)
{
    setObjectName(QStringLiteral("CConfig_SysInfo_Disk_Smart"));
    setWindowTitle(tr("HDD INFORMATION"));
    // Gives 28 + 70 + 440 = 538 pixels across and 14 + 225 + 56 = 295 down. The nine lines include
    // the header, and the last 56 pixels hold the button.
    setFixedSize(SmartX * 2 + SmartNoW + Columns * SmartW, SmartY + SmartH * 9 + 56);
    InfoCells::Label(this, 4286, tr("NO."), QRect(SmartX, SmartY, SmartNoW, SmartH));
    const int headerIds[Columns] = {4287, 4288, 4289, 4290};
    const char *headers[Columns] = {"SIZE", "BAD SECTOR", "TEMP.", "S.M.A.R.T"};
    // The ID of the top cell in each column; the row number is added going down, so SIZE in the
    // third row is 4554. The columns start 8 apart, so more than eight rows would make IDs
    // collide.
    const int firstIds[Columns] = {4552, 4544, 4536, 4528};
    for (int c = 0; c < Columns; ++c)
        InfoCells::Label(this, headerIds[c], tr(headers[c]),
                         QRect(SmartX + SmartNoW + SmartW * c, SmartY, SmartW, SmartH));
    // Runs over every position, not just the disks present, so SmartRow has to answer for empty
    // ones as well.
    for (int r = 0; r < InfoTexts::MaxDisks; ++r) {
        const int y = SmartY + SmartH * (r + 1);
        InfoCells::Label(this, 4274 + r, QStringLiteral("HDD%1").arg(r + 1), QRect(SmartX, y, SmartNoW, SmartH));
        const auto texts = InfoTexts::SmartRow(storage, r);
        for (int c = 0; c < Columns; ++c) {
            CImageButton *v = cell[size_t(r)][size_t(c)] = InfoCells::Value(
                this, firstIds[c] + r, QRect(SmartX + SmartNoW + SmartW * c, y, SmartW, SmartH), InfoCells::GreyFace);
            v->setText(texts[size_t(c)]);
        }
    }
    auto *cancel = new CImageButton(tr("CANCEL"), this);
    cancel->setObjectName(QStringLiteral("button2"));
    cancel->LoadBitmaps(4019, 4020, 4019, 4019);
    // Measured from the bottom right corner, so the fixed size has to be set first: 538 - 86 = 452
    // and 295 - 44 = 251.
    cancel->setGeometry(width() - 86, height() - 44, 72, 33);
    connect(cancel, &QPushButton::clicked, this, &PickerDialog::reject);
}

void CConfig_SysInfo_Disk_Smart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ColorRef(0x623010));
}

} // namespace corvo
