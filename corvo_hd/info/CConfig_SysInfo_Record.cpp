/*
 * Builds a read-only grid once and afterwards only replaces its texts: a schedule line on top, a
 * header row, then one row per channel of the visible group. RefreshFromModel and FillRows set the
 * strings, which come from InfoTexts, so this page decides placement and InfoTexts decides
 * wording. FillRows asks hasDisk first, because without a disk the schedule and settings read "-"
 * while the camera numbers stay.
 */
#include "corvo_hd/info/CConfig_SysInfo_Record.h"

#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int RecX = 10, RecY = 40, RecH = 25;
// Each column starts where the one before it ends: x is 10, 80, 200 and 325, and the last ends at
// 450, level with the schedule value's right edge. A change to one width must move the columns
// after it.
constexpr int ColX[CConfig_SysInfo_Record::Columns] = {RecX, RecX + 70, RecX + 190, RecX + 315};
constexpr int ColW[CConfig_SysInfo_Record::Columns] = {70, 120, 125, 125};

} // namespace

CConfig_SysInfo_Record::CConfig_SysInfo_Record(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setObjectName(QStringLiteral("CConfig_SysInfo_Record"));
    setFixedSize(470, 276);
    CImageButton *scheduleLabel = InfoCells::Label(this, 4560, tr("SCHEDULE"), QRect(RecX, RecY, 190, RecH));
    scheduleLabel->SetCorners(1, 1, 0, 0, 0);
    schedule = InfoCells::Value(this, 4565, QRect(RecX + 190, RecY, 250, RecH), InfoCells::GreyFace);
    schedule->SetCorners(0, 0, 1, 1, 0);
    const int headerIds[Columns] = {4561, 4562, 4563, 4564};
    const char *headers[Columns] = {"CAM", "RESOLUTION", "TIME", "EVENT"};
    const int y0 = RecY + RecH + 10;
    for (int c = 0; c < Columns; ++c) {
        CImageButton *h = InfoCells::Label(this, headerIds[c], tr(headers[c]), QRect(ColX[c], y0, ColW[c], RecH));
        h->SetCorners(c == 0, 0, c == Columns - 1, 0, 0);
    }
    const int ids[ChannelPager::Rows][Columns] = {
        {1019, 4566, 4229, 1027}, {1020, 4567, 4230, 1028}, {1021, 1031, 1025, 1029}, {1022, 1032, 1026, 1030}};
    for (int k = 0; k < ChannelPager::Rows; ++k) {
        const int y = y0 + RecH * (k + 1);
        for (int c = 0; c < Columns; ++c) {
            const QRect r(ColX[c], y, ColW[c], RecH);
            cell[size_t(k)][size_t(c)] = c == 0 ? InfoCells::Label(this, ids[k][c], QString(), r)
                                                : InfoCells::Value(this, ids[k][c], r, InfoCells::GreyFace);
        }
    }
    cell[ChannelPager::Rows - 1][0]->SetCorners(0, 1, 0, 0, 0);
    makeChannelBar(QRect(RecX + 442, y0, 17, RecH * 5)); // beside the grid, inside the page
}

bool CConfig_SysInfo_Record::hasDisk() const
{
    // The block is decoded again on each call, so the answer follows m_state.storageInfo. A block
    // too short for one whole disk entry counts as no disk, whatever count it claims.
    return InfoTexts::Storage::FromBlock(m_state.storageInfo).diskCount != 0;
}

void CConfig_SysInfo_Record::RefreshFromModel()
{
    resetChannels();
    FillRows(0);
}

// Takes the zero-based channel of the top row: with first 4, row k = 2 shows channel 6, labelled
// 7.
void CConfig_SysInfo_Record::FillRows(int first)
{
    const bool disk = hasDisk();
    schedule->setText(InfoTexts::Schedule(model().sysinfo.resIndex, disk));
    for (int k = 0; k < ChannelPager::Rows; ++k) {
        const auto texts = InfoTexts::RecordRow(model(), first + k, disk);
        for (int c = 0; c < Columns; ++c)
            cell[size_t(k)][size_t(c)]->setText(texts[size_t(c)]);
    }
    update();
}

void CConfig_SysInfo_Record::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    const int y0 = RecY + RecH + 10;
    p.fillRect(QRect(QPoint(RecX, y0), QPoint(RecX + 440, y0 + RecH * 5)), ColorRef(0x321c04));
}

} // namespace corvo
