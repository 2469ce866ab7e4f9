/*
 * Edits the two dwell times of the monitor sequence and which cameras take part in it. A camera
 * takes part when its channel's order equals its own index, and -1 takes it out. The button
 * captions hold the working values: FillRows writes them from the model and CommitToModel parses
 * them back, so a change made in the model alone has to reach the captions before the next commit
 * or it is overwritten.
 */
#include "corvo_hd/camera/CConfig_Camera_Seq.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int SeqX = 40, SeqY = 87, SeqLW = 185, SeqVW = 196, SeqH = 25;

} // namespace

CConfig_Camera_Seq::CConfig_Camera_Seq(ConfigPanelState &state, QWidget *parent) : CameraPage(state, parent)
{
    const auto header = [this](int id, const char *text, QRect place) {
        CImageButton *h = CellStyle::Make(this, id, tr(text), place, CellStyle::Header);
        h->setEnabled(false);
        h->SetCorners(0, 0, 0, 0, 0);
        return h;
    };
    header(4200, "PAGE DWELL TIME", QRect(SeqX, 10, SeqLW, SeqH))->SetCorners(1, 0, 0, 0, 0);
    header(4201, "CAM DWELL TIME", QRect(SeqX, 10 + SeqH, SeqLW, SeqH))->SetCorners(0, 1, 0, 0, 0);
    pageDwell =
        CellStyle::Make(this, 1611, QStringLiteral("2 SEC"), QRect(SeqX + SeqLW, 10, SeqVW, SeqH), CellStyle::Value);
    camDwell = CellStyle::Make(this, 1612, QStringLiteral("2 SEC"), QRect(SeqX + SeqLW, 10 + SeqH, SeqVW, SeqH),
                               CellStyle::Value);
    pageDwell->SetCorners(0, 0, 1, 0, 0);
    camDwell->SetCorners(0, 0, 0, 1, 0);
    header(4202, "CAMERA", QRect(SeqX, SeqY, SeqLW, SeqH))->SetCorners(1, 0, 0, 0, 0);
    selectAll = CellStyle::Make(this, 4203, tr("SELECT +"), QRect(SeqX + SeqLW, SeqY, SeqVW, SeqH), CellStyle::Header);
    selectAll->SetCorners(0, 0, 1, 0, 0);
    for (int k = 0; k < 4; ++k) {
        const int y = SeqY + (k + 1) * SeqH;
        // The header helper sends its text through tr, so the row number is set separately.
        label[size_t(k)] = header(1019 + k, "", QRect(SeqX, y, SeqLW, SeqH));
        label[size_t(k)]->setText(QString::number(k + 1));
        label[size_t(k)]->SetCorners(0, k == 3, 0, 0, 0);
        select[size_t(k)] = CellStyle::Make(this, 4225 + k, QStringLiteral("ON"), QRect(SeqX + SeqLW, y, SeqVW, SeqH),
                                            CellStyle::Value);
        select[size_t(k)]->SetCorners(0, 0, 0, k == 3, 0);
        CImageButton *b = select[size_t(k)];
        connect(b, &QPushButton::clicked, this, [this, b] {
            b->setText(b->text() == QLatin1String("ON") ? QStringLiteral("OFF") : QStringLiteral("ON"));
            // The commit reads the caption, so the new text has to be set before it.
            CommitToModel();
            b->update();
        });
    }
    makeChannelBar(QRect(SeqX + SeqLW + SeqVW + 2, SeqY, 16, 5 * SeqH));
    connect(pageDwell, &QPushButton::clicked, this, [this] { OnDwell(true); });
    connect(camDwell, &QPushButton::clicked, this, [this] { OnDwell(false); });
    connect(selectAll, &QPushButton::clicked, this, &CConfig_Camera_Seq::OnSelectAll);
}

// Reads the scroll position from the first row's number: "7" gives 6, and a text that is no number
// ends at 0 through the lower bound. The upper bound keeps the fourth row inside the channel
// array.
int CConfig_Camera_Seq::firstShown() const
{
    return qBound(0, label[0]->text().toInt() - 1, ConfigModel::Channels - 4);
}

void CConfig_Camera_Seq::RefreshFromModel()
{
    resetChannels();
    FillRows(0);
}

void CConfig_Camera_Seq::FillRows(int first)
{
    const auto &cam = model().camera;
    pageDwell->setText(Captions::Seconds(cam.stackDwellTime));
    camDwell->setText(Captions::Seconds(cam.seqCameoDwellSec));
    for (int k = 0; k < 4; ++k) {
        const int c = qBound(0, first + k, ConfigModel::Channels - 1);
        // Only an exact match counts as on: for camera index 3, order 3 shows ON, while -1 or 5
        // shows OFF.
        select[size_t(k)]->setText(cam.channel[size_t(c)].order == c ? QStringLiteral("ON") : QStringLiteral("OFF"));
        label[size_t(k)]->setText(QString::number(c + 1));
    }
    update();
}

void CConfig_Camera_Seq::CommitToModel()
{
    auto &cam = model().camera;
    // Dropping the four characters of " SEC" turns "12 SEC" into 12; chopped needs a caption at
    // least that long.
    cam.stackDwellTime = pageDwell->text().chopped(4).toInt();
    cam.seqCameoDwellSec = camDwell->text().chopped(4).toInt();
    const int first = firstShown();
    for (int k = 0; k < 4; ++k) {
        const int c = first + k;
        cam.channel[size_t(c)].order = select[size_t(k)]->text() == QLatin1String("ON") ? c : -1;
    }
}

void CConfig_Camera_Seq::OnDwell(bool page)
{
    // Brings the model up to date before the picker takes its starting value from it.
    CommitToModel();
    int &value = page ? model().camera.stackDwellTime : model().camera.seqCameoDwellSec;
    CConfig_Number picker;
    picker.title = tr("DVR - SEC");
    picker.minimum = 1;
    picker.maximum = 99;
    picker.value = value;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    // The caption has to follow the model here, because the next CommitToModel reads it and would
    // otherwise restore the old time.
    value = picker.value;
    (page ? pageDwell : camDwell)->setText(Captions::Seconds(value));
}

// One camera in the sequence, visible or not, makes the button clear them all; with none in it,
// every channel gets its own index as order and joins.
void CConfig_Camera_Seq::OnSelectAll()
{
    auto &cam = model().camera;
    bool any = false;
    for (int c = 0; c < model().channels(); ++c)
        any = any || cam.channel[size_t(c)].order == c;
    for (int c = 0; c < model().channels(); ++c)
        cam.channel[size_t(c)].order = any ? -1 : c;
    FillRows(firstShown());
}

void CConfig_Camera_Seq::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    p.fillRect(QRect(SeqX, SeqY + SeqH, SeqLW + SeqVW, 4 * SeqH), ColorRef(0x321c04));
}

} // namespace corvo
