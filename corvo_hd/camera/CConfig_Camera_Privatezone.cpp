/*
 * Shows where privacy zones apply, their colour and, four cameras at a time, whether each camera
 * has a zone. There is no separate commit: the handlers write to the model and then call FillRows,
 * which rebuilds the captions from it, so scrolling needs no more than a refill. A click on a
 * camera's cell opens an area dialog on the stored corners, and OK saves the corners, the active
 * flag and the grid words made from them.
 */
#include "corvo_hd/camera/CConfig_Camera_Privatezone.h"

#include "corvo_hd/camera/AreaGrid.h"
#include "corvo_hd/camera/CConfig_Camera_Area.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int ZoneX = 40, ZoneY = 87, ZoneLW = 185, ZoneVW = 196, ZoneH = 25;
// The stored privateZoneEnable is the index into this list, so a new entry also needs the limits
// in FillRows and OnEnable changed. Colors is tied to FillRows and OnColor in the same way.
const char *const Enables[3] = {"OFF", "LIVE", "LIVE + PLAYBACK"};
const char *const Colors[4] = {"BLACK", "WHITE", "GRAY", "BLUE"};

} // namespace

CConfig_Camera_Privatezone::CConfig_Camera_Privatezone(ConfigPanelState &state, QWidget *parent)
    : CameraPage(state, parent)
{
    const auto header = [this](int id, const QString &text, QRect place) {
        CImageButton *h = CellStyle::Make(this, id, text, place, CellStyle::Header);
        h->setEnabled(false);
        h->SetCorners(0, 0, 0, 0, 0);
        return h;
    };
    header(4200, tr("ZONE ENABLE"), QRect(ZoneX, 10, ZoneLW, ZoneH))->SetCorners(1, 0, 0, 0, 0);
    colorHead = header(4201, tr("ZONE COLOR"), QRect(ZoneX, 10 + ZoneH, ZoneLW, ZoneH));
    colorHead->SetCorners(0, 1, 0, 0, 0);
    enable =
        CellStyle::Make(this, 1611, QStringLiteral("OFF"), QRect(ZoneX + ZoneLW, 10, ZoneVW, ZoneH), CellStyle::Value);
    color = CellStyle::Make(this, 1612, QStringLiteral("BLACK"), QRect(ZoneX + ZoneLW, 10 + ZoneH, ZoneVW, ZoneH),
                            CellStyle::Value);
    enable->SetCorners(0, 0, 1, 0, 0);
    color->SetCorners(0, 0, 0, 1, 0);
    header(4202, tr("CAMERA"), QRect(ZoneX, ZoneY, ZoneLW, ZoneH))->SetCorners(1, 0, 0, 0, 0);
    CImageButton *zoneHead =
        CellStyle::Make(this, 4203, tr("ZONE"), QRect(ZoneX + ZoneLW, ZoneY, ZoneVW, ZoneH), CellStyle::Header);
    zoneHead->SetCorners(0, 0, 1, 0, 0);
    for (int k = 0; k < 4; ++k) {
        const int y = ZoneY + (k + 1) * ZoneH;
        label[size_t(k)] = header(1019 + k, QString::number(k + 1), QRect(ZoneX, y, ZoneLW, ZoneH));
        label[size_t(k)]->SetCorners(0, k == 3, 0, 0, 0);
        zone[size_t(k)] = CellStyle::Make(this, 4225 + k, QStringLiteral("ON"), QRect(ZoneX + ZoneLW, y, ZoneVW, ZoneH),
                                          CellStyle::Value);
        zone[size_t(k)]->SetCorners(0, 0, 0, k == 3, 0);
        connect(zone[size_t(k)], &QPushButton::clicked, this, [this, k] { OnZone(k); });
    }
    makeChannelBar(QRect(ZoneX + ZoneLW + ZoneVW + 2, ZoneY, 16, 5 * ZoneH));
    connect(enable, &QPushButton::clicked, this, &CConfig_Camera_Privatezone::OnEnable);
    connect(color, &QPushButton::clicked, this, &CConfig_Camera_Privatezone::OnColor);
}

// Turns the first row's number back into a channel index, so "3" gives 2. With a result of at most
// Channels - 4, OnZone can add its row and still index a real channel.
int CConfig_Camera_Privatezone::firstShown() const
{
    return qBound(0, label[0]->text().toInt() - 1, ConfigModel::Channels - 4);
}

void CConfig_Camera_Privatezone::RefreshFromModel()
{
    resetChannels();
    // On model code 7 both the colour button and its heading disappear; the stored colour is left
    // as it is.
    const bool colours = model().modelCode != 7;
    color->setVisible(colours);
    colorHead->setVisible(colours);
    FillRows(0);
}

void CConfig_Camera_Privatezone::FillRows(int first)
{
    const auto &cam = model().camera;
    // A value outside the list leaves the button's previous caption in place instead of reading
    // past the array.
    if (cam.privateZoneEnable >= 0 && cam.privateZoneEnable < 3)
        enable->setText(QString::fromLatin1(Enables[cam.privateZoneEnable]));
    if (cam.privateZoneColor >= 0 && cam.privateZoneColor < 4)
        color->setText(QString::fromLatin1(Colors[cam.privateZoneColor]));
    for (int k = 0; k < 4; ++k) {
        const int c = qBound(0, first + k, ConfigModel::Channels - 1);
        zone[size_t(k)]->setText(cam.channel[size_t(c)].privateActive != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        label[size_t(k)]->setText(QString::number(c + 1));
    }
    update();
}

void CConfig_Camera_Privatezone::OnEnable()
{
    int &v = model().camera.privateZoneEnable;
    // Steps through 0, 1, 2 and back to 0. A negative stored value or one above 2 also restarts at
    // 0, so the result fits Enables.
    v = v + 1 > 2 || v < 0 ? 0 : v + 1;
    FillRows(firstShown());
}

void CConfig_Camera_Privatezone::OnColor()
{
    int &v = model().camera.privateZoneColor;
    v = v + 1 > 3 || v < 0 ? 0 : v + 1;
    FillRows(firstShown());
}

void CConfig_Camera_Privatezone::OnZone(int row)
{
    const int c = firstShown() + row;
    auto &ch = model().camera.channel[size_t(c)];
    CConfig_Camera_Area area(model(), this);
    area.imagePath = model().sysinfo.imagePath[size_t(c)];
    area.cameraIndex = c;
    area.left = ch.privatePosXIni;
    area.top = ch.privatePosYIni;
    area.right = ch.privatePosXEnd;
    area.bottom = ch.privatePosYEnd;
    if (PickerRunner::Run(area) == PickerDialog::Ok) {
        ch.privatePosXIni = area.left;
        ch.privatePosYIni = area.top;
        ch.privatePosXEnd = area.right;
        ch.privatePosYEnd = area.bottom;
        // Four zero corners stand for no zone, so the camera's flag is cleared and the grid words
        // are not recomputed.
        if (area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0) {
            ch.privateActive = 0;
        } else {
            ch.privateActive = 1;
            // Only the low byte counts, and it is read as signed: 0x1FF is cut to 0xFF, which
            // gives -1.
            const int type = qint8(model().sysinfo.cameraType[size_t(c)] & 0xFF);
            const AreaGrid grid = AreaGrid::For(model().modelCode, type, model().general.videoFormat);
            const auto words = grid.rowWords(area.left, area.top, area.right, area.bottom);
            // privateZone must have room for every word rowWords returns, as std::copy does not
            // check the size of its target.
            std::copy(words.begin(), words.end(), ch.privateZone.begin());
        }
    }
    FillRows(firstShown());
}

void CConfig_Camera_Privatezone::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    p.fillRect(QRect(ZoneX, ZoneY + ZoneH, ZoneLW + ZoneVW, 4 * ZoneH), ColorRef(0x321c04));
}

} // namespace corvo
