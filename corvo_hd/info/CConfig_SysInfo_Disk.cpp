/*
 * Shows the recording period, disk space and overwrite setting as six label and value rows, with a
 * button that opens the disk health table. The storage figures are decoded from the raw block in
 * the shared panel state, and only the overwrite setting comes from the model. The block is
 * decoded again for the health table, so neither view depends on a copy kept by the other.
 */
#include "corvo_hd/info/CConfig_SysInfo_Disk.h"

#include "corvo_hd/info/CConfig_SysInfo_Disk_Smart.h"
#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/PageBackground.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int DiskX = 17, DiskY = 20, DiskW = 217, DiskH = 25;

} // namespace

// The state is held by reference and has to outlive the page, which reads it again on each refresh
// and button click.
CConfig_SysInfo_Disk::CConfig_SysInfo_Disk(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setObjectName(QStringLiteral("CConfig_SysInfo_Disk"));
    setFixedSize(470, 276);
    const char *captions[Rows] = {"EARLIEST RECORD", "LATEST RECORD",   "DISK CAPACITY",
                                  "USED SPACE",      "AVAILABLE SPACE", "HDD OVERWRITE"};
    for (int r = 0; r < Rows; ++r) {
        const QRect cell(DiskX, DiskY + DiskH * r, DiskW, DiskH);
        label[size_t(r)] = InfoCells::Label(this, 4200 + r, tr(captions[r]), cell, true);
        // The value cell is the label's rectangle moved right by its own width, from x 17 to 234,
        // so the two columns touch.
        value[size_t(r)] = InfoCells::Value(this, 4319 + r, cell.translated(DiskW, 0), InfoCells::GreyFace);
    }
    label[0]->SetCorners(1, 0, 0, 0, 0);
    label[Rows - 1]->SetCorners(0, 1, 0, 0, 0);
    value[0]->SetCorners(0, 0, 1, 0, 0);
    value[Rows - 1]->SetCorners(0, 0, 0, 1, 0);
    // Placed 10 pixels below the sixth row, at y = 20 + 150 + 10 = 180.
    hddInformation = InfoCells::Value(this, 1551, QRect(DiskX + 7, DiskY + DiskH * Rows + 10, 150 + 14, DiskH + 5),
                                      InfoCells::GreyFace, false, true);
    hddInformation->setText(tr("HDD INFORMATION"));
    hddInformation->SetCorners(1, 1, 1, 1, 0);
    connect(hddInformation, &QPushButton::clicked, this, &CConfig_SysInfo_Disk::OnHddInformation);
}

void CConfig_SysInfo_Disk::RefreshFromModel()
{
    const InfoTexts::Storage storage = InfoTexts::Storage::FromBlock(m_state.storageInfo);
    // The texts come in row order, so the captions in the constructor have to keep the same order.
    const auto texts = InfoTexts::DiskValues(storage, model().sysinfo.overwriteOnOff);
    for (int r = 0; r < Rows; ++r)
        value[size_t(r)]->setText(texts[size_t(r)]);
    // Without a disk there is no health table to open, so the button is disabled and its face
    // turns grey to match.
    const bool hasDisk = storage.diskCount != 0;
    hddInformation->SetFlatColors(0x9c5931, hasDisk ? InfoCells::BrownFace : InfoCells::GreyFace, 0xf7691f, 0x321c04);
    hddInformation->setEnabled(hasDisk);
    update();
}

void CConfig_SysInfo_Disk::OnHddInformation()
{
    // Lives on the stack for the length of the modal run. It is built from the state at the moment
    // of the click, which may be newer than the rows behind it.
    CConfig_SysInfo_Disk_Smart smart(InfoTexts::Storage::FromBlock(m_state.storageInfo), this);
    PickerRunner::Run(smart);
}

void CConfig_SysInfo_Disk::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
}

} // namespace corvo
