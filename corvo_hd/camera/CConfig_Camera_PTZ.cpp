/*
 * Edits the serial port settings, address and protocol of PTZ cameras in a grid of four cameras at
 * a time. FillRows copies the model into the cells and CommitToModel reads the cells back. The
 * port and ID cells open a picker whose result goes straight into the model, while a protocol
 * chosen in a row's combo box stays in the widget until the next commit. The two clickable headers
 * give one port setting or one protocol to every channel below model().channels().
 */
#include "corvo_hd/camera/CConfig_Camera_PTZ.h"

#include "corvo_hd/panel/ConfigDefaultLists.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CConfig_Combo.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QComboBox>
#include <QPainter>

namespace corvo {

namespace {

// From x = 20 the columns are 53, 125, 125 and 110 wide, so the grid ends at 433 and the channel
// bar starts at 435.
constexpr int PtzX = 20, PtzY = 62, PtzLW = 53, PtzVW = 125, PtzTW = 110, PtzH = 25;

} // namespace

CConfig_Camera_PTZ::CConfig_Camera_PTZ(ConfigPanelState &state, QWidget *parent) : CameraPage(state, parent)
{
    // A recorder that sent no protocol names still has the common ones; the panel keeps them from now on.
    if (state.lists.ptzProtocols.isEmpty())
        state.lists.ptzProtocols = DefaultPtzProtocols().mid(0, 16);
    const auto header = [this](int id, const char *text, int x, int w) {
        CImageButton *h = CellStyle::Make(this, id, tr(text), QRect(x, PtzY, w, PtzH), CellStyle::Header);
        h->SetCorners(0, 0, 0, 0, 0);
        return h;
    };
    header(4200, "CAM", PtzX, PtzLW)->setEnabled(false);
    portAll = header(4201, "PORT +", PtzX + PtzLW, PtzVW);
    header(4202, "ID", PtzX + PtzLW + PtzVW, PtzVW)->setEnabled(false);
    typeAll = header(4203, "TYPE +", PtzX + PtzLW + 2 * PtzVW, PtzTW);
    for (int k = 0; k < 4; ++k) {
        const int y = PtzY + (k + 1) * PtzH;
        label[size_t(k)] =
            CellStyle::Make(this, 1567 + k, QString::number(k + 1), QRect(PtzX, y, PtzLW, PtzH), CellStyle::Header);
        label[size_t(k)]->setEnabled(false);
        label[size_t(k)]->SetCorners(0, k == 3, 0, 0, 0);
        port[size_t(k)] = CellStyle::Make(this, 1315 + k, QStringLiteral("2400-5N1"),
                                          QRect(PtzX + PtzLW, y, PtzVW, PtzH), CellStyle::Value);
        id[size_t(k)] = CellStyle::Make(this, 1592 + k, QString::number(k + 1),
                                        QRect(PtzX + PtzLW + PtzVW, y, PtzVW, PtzH), CellStyle::Value);
        port[size_t(k)]->SetCorners(0, 0, 0, 0, 0);
        id[size_t(k)]->SetCorners(0, 0, 0, 0, 0);
        type[size_t(k)] = new QComboBox(this);
        type[size_t(k)]->setObjectName(QStringLiteral("control%1").arg(1588 + k));
        type[size_t(k)]->setGeometry(PtzX + PtzLW + 2 * PtzVW + 2, y + 2, PtzTW - 4, 21);
        connect(port[size_t(k)], &QPushButton::clicked, this, [this, k] { OnPort(k); });
        connect(id[size_t(k)], &QPushButton::clicked, this, [this, k] { OnId(k); });
    }
    makeChannelBar(QRect(PtzX + PtzLW + 2 * PtzVW + PtzTW + 2, PtzY, 16, 5 * PtzH));
    connect(portAll, &QPushButton::clicked, this, &CConfig_Camera_PTZ::OnPortAll);
    connect(typeAll, &QPushButton::clicked, this, &CConfig_Camera_PTZ::OnTypeAll);
}

SerialCodes CConfig_Camera_PTZ::codes(int camera) const
{
    const auto &c = model().camera.channel[size_t(camera)];
    // The braces fill SerialCodes by position, so this order must match its members.
    return {c.baudRate, c.dataBit, c.parity, c.stopBit};
}

void CConfig_Camera_PTZ::setCodes(int camera, const SerialCodes &s)
{
    auto &c = model().camera.channel[size_t(camera)];
    c.baudRate = s.baud, c.dataBit = s.dataBits, c.parity = s.parity, c.stopBit = s.stopBits;
}

// The scroll position is read from the first row's caption: "5" gives index 4. The upper bound of
// Channels - 4 lets callers add a row from 0 to 3 and stay inside the channel array.
int CConfig_Camera_PTZ::firstShown() const
{
    return qBound(0, label[0]->text().toInt() - 1, ConfigModel::Channels - 4);
}

void CConfig_Camera_PTZ::RefreshFromModel()
{
    // Emptying the list first keeps a second refresh from doubling the entries. The list must be
    // complete before FillRows, which checks each stored type against count().
    for (QComboBox *t : type) {
        t->clear();
        t->addItems(state().lists.ptzProtocols);
    }
    resetChannels();
    FillRows(0);
}

void CConfig_Camera_PTZ::FillRows(int first)
{
    for (int k = 0; k < 4; ++k) {
        const int c = qBound(0, first + k, ConfigModel::Channels - 1);
        const auto &ch = model().camera.channel[size_t(c)];
        label[size_t(k)]->setText(QString::number(c + 1));
        port[size_t(k)]->setText(codes(c).Text(model().cpuTypeSwap));
        id[size_t(k)]->setText(QString::number(ch.panTiltId));
        // A stored type outside the list shows as no selection: with 16 protocols, type 20 gives
        // index -1, and CommitToModel then leaves the 20 alone.
        type[size_t(k)]->setCurrentIndex(ch.panTiltType >= 0 && ch.panTiltType < type[size_t(k)]->count() ? ch.panTiltType : -1);
    }
    update();
}

void CConfig_Camera_PTZ::CommitToModel()
{
    const int first = firstShown();
    for (int k = 0; k < 4; ++k) {
        const int c = first + k;
        auto &ch = model().camera.channel[size_t(c)];
        ch.panTiltId = id[size_t(k)]->text().toInt();
        if (type[size_t(k)]->currentIndex() >= 0)
            ch.panTiltType = type[size_t(k)]->currentIndex();
        // The cpuTypeSwap flag has to be the one FillRows used, so that the caption is read by the
        // rule it was written with.
        setCodes(c, SerialCodes::Parse(port[size_t(k)]->text(), codes(c), model().cpuTypeSwap));
    }
}

void CConfig_Camera_PTZ::OnPort(int row)
{
    // The combo boxes may hold choices that are not in the model yet; without this commit the
    // FillRows at the end would put the old ones back.
    CommitToModel();
    const int c = firstShown() + row;
    CConfig_PTZ_Port picker(model().cpuTypeSwap);
    picker.setCodes(codes(c));
    if (PickerRunner::Run(picker) == PickerDialog::Ok)
        setCodes(c, picker.codes());
    FillRows(firstShown());
}

void CConfig_Camera_PTZ::OnId(int row)
{
    const int c = firstShown() + row;
    CConfig_Number picker;
    picker.title = tr("PTZ ID");
    picker.minimum = 1;
    picker.maximum = 255;
    picker.value = model().camera.channel[size_t(c)].panTiltId;
    if (PickerRunner::Run(picker) == PickerDialog::Ok)
        model().camera.channel[size_t(c)].panTiltId = picker.value;
    FillRows(firstShown());
}

// The picker opens on the first visible camera's settings, and OK copies its result to all
// channels, including those scrolled out of view.
void CConfig_Camera_PTZ::OnPortAll()
{
    const SerialCodes start = codes(firstShown());
    CommitToModel();
    CConfig_PTZ_Port picker(model().cpuTypeSwap);
    picker.setCodes(start);
    if (PickerRunner::Run(picker) == PickerDialog::Ok)
        for (int c = 0; c < model().channels(); ++c)
            setCodes(c, picker.codes());
    FillRows(firstShown());
}

void CConfig_Camera_PTZ::OnTypeAll()
{
    CConfig_Combo picker;
    picker.title = tr("PTZ TYPE");
    // The picker gets the same list as the combo boxes, so its selection can be stored directly as
    // panTiltType.
    picker.setItems(state().lists.ptzProtocols);
    if (PickerRunner::Run(picker) == PickerDialog::Ok)
        for (int c = 0; c < model().channels(); ++c)
            model().camera.channel[size_t(c)].panTiltType = picker.selection;
    FillRows(firstShown());
}

void CConfig_Camera_PTZ::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // Fills the area behind the four rows, 413 by 100 from y = 87; it shows around the combo
    // boxes, which are smaller than their cells.
    p.fillRect(QRect(PtzX, PtzY + PtzH, PtzLW + 2 * PtzVW + PtzTW, 4 * PtzH), ColorRef(0x321c04));
}

} // namespace corvo
