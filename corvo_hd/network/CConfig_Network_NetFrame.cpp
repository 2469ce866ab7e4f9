/*
 * Shows the network frame rate of four cameras at a time and changes it for one camera or for all.
 * The camera labels double as the scroll position: FillRows writes them, and firstShown reads them
 * back to find the model entry behind a row. A rate goes from the model into the picker and
 * returns only when the picker is confirmed, after which the rows are filled again at the same
 * position. There is no separate commit step, and a refresh discards rates that were not saved.
 */
#include "corvo_hd/network/CConfig_Network_NetFrame.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CConfig_Rec.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/FrameRates.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

// Three columns and the scroll bar within the 470-pixel page.
constexpr int FrameX = 74, FrameY = 60, FrameCW = 100, FrameVW = 130, FrameH = 25;

} // namespace

CConfig_Network_NetFrame::CConfig_Network_NetFrame(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(470, 276);
    CImageButton *cam =
        CellStyle::Make(this, 4200, tr("CAMERA"), QRect(FrameX, FrameY, FrameCW, FrameH), CellStyle::Header);
    cam->setEnabled(false);
    cam->SetCorners(1, 0, 0, 0, 0);
    // Unlike the other headers this one stays enabled, since clicking it sets the rate of all
    // cameras.
    fpsAll =
        CellStyle::Make(this, 4201, tr("FPS +"), QRect(FrameX + FrameCW, FrameY, FrameVW, FrameH), CellStyle::Header);
    fpsAll->SetCorners(0, 0, 0, 0, 0);
    CImageButton *q = CellStyle::Make(this, 4202, tr("QUALITY +"),
                                      QRect(FrameX + FrameCW + FrameVW, FrameY, FrameVW, FrameH), CellStyle::Header);
    q->setEnabled(false);
    q->SetCorners(0, 0, 1, 0, 0);
    const int cameraIds[4] = {1019, 1020, 1021, 1022}, fpsIds[4] = {4229, 4230, 1025, 1026};
    for (int r = 0; r < 4; ++r) {
        const int y = FrameY + (r + 1) * FrameH;
        camera[size_t(r)] = CellStyle::Make(this, cameraIds[r], QString::number(r + 1),
                                            QRect(FrameX, y, FrameCW, FrameH), CellStyle::Header);
        camera[size_t(r)]->setEnabled(false);
        camera[size_t(r)]->SetCorners(0, r == 3, 0, 0, 0);
        fps[size_t(r)] = CellStyle::Make(this, fpsIds[r], QStringLiteral("0"),
                                         QRect(FrameX + FrameCW, y, FrameVW, FrameH), CellStyle::Value);
        fps[size_t(r)]->SetCorners(0, 0, 0, 0, 0);
        quality[size_t(r)] = CellStyle::Make(this, 1027 + r, QStringLiteral("-"),
                                             QRect(FrameX + FrameCW + FrameVW, y, FrameVW, FrameH), CellStyle::Value);
        quality[size_t(r)]->setEnabled(false);
        quality[size_t(r)]->SetCorners(0, 0, 0, r == 3, 0);
        // The lambda keeps the row, not a camera number. Which camera it means depends on the
        // scroll position and is worked out in OnFps at the time of the click.
        connect(fps[size_t(r)], &QPushButton::clicked, this, [this, r] { OnFps(r); });
    }
    // The columns end at x = 434, so the bar takes 436 to 452 and is as high as the header and
    // four rows together.
    makeChannelBar(QRect(FrameX + FrameCW + 2 * FrameVW + 2, FrameY, 16, 5 * FrameH));
    connect(fpsAll, &QPushButton::clicked, this, &CConfig_Network_NetFrame::OnFpsAll);
}

void CConfig_Network_NetFrame::RefreshFromModel()
{
    // Unsaved rates are dropped: the page shows what the working copy holds.
    m_state.workingCopy().Discard(model(), ConfigCategory::Network);
    resetChannels();
    FillRows(0);
}

// Shows four cameras starting at the zero-based index first. Labels count from 1, so first = 4
// gives the labels 5 to 8. The clamp keeps the array index valid when the range would run past the
// last channel.
void CConfig_Network_NetFrame::FillRows(int first)
{
    for (int r = 0; r < 4; ++r) {
        const int c = qBound(0, first + r, ConfigModel::Channels - 1);
        camera[size_t(r)]->setText(QString::number(c + 1));
        fps[size_t(r)]->setText(FrameRates::Shown(model().network.netFrameFPS[size_t(c)]));
        camera[size_t(r)]->update();
        fps[size_t(r)]->update();
    }
}

// Turns the top label back into an index: "5" gives 4. The upper limit of Channels - 4 ensures
// that adding a row from 0 to 3 never passes the last array entry.
int CConfig_Network_NetFrame::firstShown() const
{
    return qBound(0, camera[0]->text().toInt() - 1, ConfigModel::Channels - 4);
}

// Runs the rate picker, starting from the value passed in. The caller's variable changes only on
// Ok, so a false result means that nothing has to be undone.
bool CConfig_Network_NetFrame::pickFps(int &frameRate)
{
    CConfig_Rec picker(model());
    picker.title = tr("FPS");
    picker.mode = 1;
    picker.frameRate = frameRate;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return false;
    frameRate = picker.frameRate;
    return true;
}

// The position is read once before the picker opens and used for reading, writing and refilling,
// so all three concern the same camera.
void CConfig_Network_NetFrame::OnFps(int row)
{
    const int first = firstShown();
    int rate = model().network.netFrameFPS[size_t(first + row)];
    if (!pickFps(rate))
        return;
    model().network.netFrameFPS[size_t(first + row)] = rate;
    FillRows(first);
}

// Offers the lowest stored rate as the starting value: 25, 12 and 30 open the picker at 12. On Ok
// every camera within channels() gets the chosen rate, even those that were higher.
void CConfig_Network_NetFrame::OnFpsAll()
{
    // Start value for the minimum search, which is also what the picker gets if no camera has a
    // lower rate.
    int rate = 99;
    for (int c = 0; c < model().channels(); ++c)
        rate = qMin(rate, model().network.netFrameFPS[size_t(c)]);
    if (!pickFps(rate))
        return;
    for (int c = 0; c < model().channels(); ++c)
        model().network.netFrameFPS[size_t(c)] = rate;
    FillRows(firstShown());
}

void CConfig_Network_NetFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // Covers the four camera rows across all three columns, starting just below the header.
    p.fillRect(QRect(FrameX, FrameY + FrameH, FrameCW + 2 * FrameVW, 4 * FrameH), ColorRef(0x321c04));
}

} // namespace corvo
