/*
 * Sets up the spot monitor outputs, one column each, with their cameras, default camera, split,
 * sequence, interval and popup. FillRows redraws all columns from the model and ignores its
 * argument, as nothing scrolls here. Most clicks change the model and then refill the page,
 * whereas a popup click changes only its caption, which CommitToModel picks up later. The split
 * and sequence modes also decide which other cells of a column can be used.
 */
#include "corvo_hd/camera/CConfig_Camera_Spot.h"

#include "corvo_hd/camera/CameraRules.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CConfig_Channel.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int SpotX = 20, SpotY = 40, SpotLW = 100, SpotVW = 109, SpotH = 25;

} // namespace

QString CConfig_Camera_Spot::FourOrMoreText() { return tr("You must select four or more channels"); }

CConfig_Camera_Spot::CConfig_Camera_Spot(ConfigPanelState &state, QWidget *parent) : CameraPage(state, parent)
{
    const auto header = [this](int id, const QString &text, QRect place) {
        CImageButton *h = CellStyle::Make(this, id, text, place, CellStyle::Header);
        h->setEnabled(false);
        h->SetCorners(0, 0, 0, 0, 0);
        return h;
    };
    header(4200, QStringLiteral(" "), QRect(SpotX, SpotY, SpotLW, SpotH))->SetCorners(1, 0, 0, 0, 0);
    const int rowIds[6] = {4204, 4208, 4209, 4205, 4206, 4207};
    const char *rows[6] = {"CAMERA", "DEFAULT", "SPLIT", "SEQUENCE", "INTERVAL", "POPUP"};
    for (int r = 0; r < 6; ++r)
        header(rowIds[r], tr(rows[r]), QRect(SpotX, SpotY + (r + 1) * SpotH, SpotLW, SpotH))
            ->SetCorners(0, r == 5, 0, 0, 0);
    // ids, captions and cells share the row order of the headings in rows, so a row that is added
    // or moved has to change in all of them and in rowIds.
    const int ids[6][Outputs] = {{1019, 1020, 1021}, {1028, 1029, 1030}, {1031, 1032, 1033},
                                 {4218, 4219, 4220}, {1607, 1608, 1609}, {1025, 1026, 1027}};
    const char *captions[6] = {"ON", "-", "1", "ON", "2 SEC", "ON"};
    std::array<CImageButton *, Outputs> *cells[6] = {&camera, &defaultCamera, &split, &sequence, &interval, &popup};
    for (int k = 0; k < Outputs; ++k) {
        const int x = SpotX + SpotLW + k * SpotVW;
        head[size_t(k)] = header(4201 + k, QStringLiteral("SPOT%1").arg(k + 1), QRect(x, SpotY, SpotVW, SpotH));
        head[size_t(k)]->SetCorners(0, 0, k == Outputs - 1, 0, 0);
        for (int r = 0; r < 6; ++r) {
            CImageButton *b = (*cells[r])[size_t(k)] =
                CellStyle::Make(this, ids[r][k], QString::fromLatin1(captions[r]),
                                QRect(x, SpotY + (r + 1) * SpotH, SpotVW, SpotH), CellStyle::Value);
            b->SetCorners(0, 0, 0, r == 5 && k == Outputs - 1, 0);
        }
        connect(camera[size_t(k)], &QPushButton::clicked, this, [this, k] { OnCamera(k); });
        connect(defaultCamera[size_t(k)], &QPushButton::clicked, this, [this, k] { OnDefault(k); });
        connect(split[size_t(k)], &QPushButton::clicked, this, [this, k] { OnSplit(k); });
        connect(sequence[size_t(k)], &QPushButton::clicked, this, [this, k] { OnSequence(k); });
        connect(interval[size_t(k)], &QPushButton::clicked, this, [this, k] { OnInterval(k); });
        CImageButton *p = popup[size_t(k)];
        connect(p, &QPushButton::clicked, this, [p] {
            p->setText(p->text() == QLatin1String("OFF") ? QStringLiteral("ON") : QStringLiteral("OFF"));
            p->update();
        });
    }
    // The first output's default camera cannot be changed by a click: FillRows does not enable
    // this cell again, and OnDefault ignores output 0 as well.
    defaultCamera[0]->setEnabled(false);
}

// Keeps the column loops within the outputs whatever spotCount holds: -1 gives 0, and a count
// above Outputs gives Outputs.
int CConfig_Camera_Spot::shown() const { return qBound(0, model().spotCount, Outputs); }

// Switches a cell between usable and unusable looks and clears its corner flags. That suits the
// default camera and interval cells, since the only value cell with a corner flag is in the POPUP
// row.
void CConfig_Camera_Spot::face(CImageButton *b, bool enabled)
{
    if (enabled)
        CellStyle::Apply(b, CellStyle::Value);
    else
        b->SetFlatColors(0x9c5931, 0x887d70, 0xf7691f, 0x321c04);
    b->SetCorners(0, 0, 0, 0, 0);
    b->setEnabled(enabled);
}

void CConfig_Camera_Spot::FillRows(int)
{
    for (int k = 0; k < Outputs; ++k) {
        const bool present = k < shown();
        for (auto *cells : {&head, &camera, &defaultCamera, &split, &sequence, &interval, &popup})
            (*cells)[size_t(k)]->setVisible(present);
        if (!present)
            continue;
        const auto &s = model().spot[size_t(k)];
        sequence[size_t(k)]->setText(s.rotateMode != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        // Past the first output, a default camera can be chosen only while neither split nor
        // sequence is 1.
        if (k > 0)
            face(defaultCamera[size_t(k)], !(s.splitMode == 1 || s.rotateMode == 1));
        face(interval[size_t(k)], s.rotateMode != 0);
        interval[size_t(k)]->setText(Captions::Seconds(s.rotateRemainSec));
        popup[size_t(k)]->setText(s.popupEnable != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        defaultCamera[size_t(k)]->setText(s.rotateChanId >= 0 ? QString::number(s.rotateChanId + 1) : QStringLiteral("-"));
        split[size_t(k)]->setText(s.splitMode != 0 ? QStringLiteral("4") : QStringLiteral("1"));
        camera[size_t(k)]->setText(CameraRules::SpotText(s.chanBit));
        // This has to come after the general captions above, as it replaces two of them when no
        // camera is chosen. The dash makes the next commit store -1 as the default camera.
        if (s.chanBit == 0) {
            camera[size_t(k)]->setText(QStringLiteral("OFF"));
            defaultCamera[size_t(k)]->setText(QStringLiteral("-"));
        }
    }
    update();
}

void CConfig_Camera_Spot::CommitToModel()
{
    // Stops at shown() because FillRows does not fill the columns beyond it; their constructor
    // captions, such as "2 SEC", would otherwise end up in the model.
    for (int k = 0; k < shown(); ++k) {
        auto &s = model().spot[size_t(k)];
        s.rotateMode = Captions::FromOnOff(sequence[size_t(k)]->text(), s.rotateMode);
        s.popupEnable = Captions::FromOnOff(popup[size_t(k)]->text(), s.popupEnable);
        s.rotateRemainSec = interval[size_t(k)]->text().chopped(4).toInt();
        const QString d = defaultCamera[size_t(k)]->text();
        s.rotateChanId = d == QLatin1String("-") ? -1 : d.toInt() - 1;
    }
}

void CConfig_Camera_Spot::OnCamera(int k)
{
    // Saves popup clicks, which so far exist only as captions, before FillRows draws from the
    // model again.
    CommitToModel();
    auto &s = model().spot[size_t(k)];
    CConfig_Channel picker(model().sysinfo.maxChan);
    picker.title = CameraRules::SpotTitle(k, s.splitMode);
    picker.channelMask = s.chanBit;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    // In split mode a choice of three cameras brings the warning and chanBit keeps its old value;
    // four or more are stored.
    if (s.splitMode == 1 && CameraRules::Cameras(picker.channelMask) < 4) {
        PickerRunner::Message(this, QMessageBox::Warning, picker.title, FourOrMoreText());
        return;
    }
    s.chanBit = picker.channelMask;
    FillRows(0);
}

void CConfig_Camera_Spot::OnDefault(int k)
{
    if (k == 0)
        return;
    auto &s = model().spot[size_t(k)];
    s.rotateChanId = CameraRules::NextDefault(s.chanBit, s.rotateChanId);
    FillRows(0);
}

void CConfig_Camera_Spot::OnSplit(int k)
{
    auto &s = model().spot[size_t(k)];
    // Only 1 switches back to 0, so any other stored value becomes 1. FillRows then updates the
    // default camera cell, which depends on this mode.
    s.splitMode = s.splitMode == 1 ? 0 : 1;
    FillRows(0);
}

void CConfig_Camera_Spot::OnSequence(int k)
{
    auto &s = model().spot[size_t(k)];
    // The refill does more than change the caption: it also enables or disables the interval cell
    // and, past the first output, the default camera cell.
    s.rotateMode = s.rotateMode == 1 ? 0 : 1;
    FillRows(0);
}

void CConfig_Camera_Spot::OnInterval(int k)
{
    // Puts the displayed interval and any popup clicks into the model, so the picker starts from
    // the shown value and the refill keeps the clicks.
    CommitToModel();
    auto &s = model().spot[size_t(k)];
    CConfig_Number picker;
    picker.title = tr("INTERVAL : %1 - SEC").arg(k + 1);
    picker.minimum = 1;
    picker.maximum = 256;
    picker.value = s.rotateRemainSec;
    if (PickerRunner::Run(picker) == PickerDialog::Ok)
        s.rotateRemainSec = picker.value;
    FillRows(0);
}

void CConfig_Camera_Spot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
}

} // namespace corvo
