/*
 * Sets up a controller on each of the two serial inputs, with the same widgets and code for both,
 * indexed by port. The combo boxes store their index as the model's value, while the line cell
 * stores its settings as text that is parsed back on commit. RefreshFromModel rebuilds the
 * controller lists and the enabled state, whereas showModel only puts values into existing
 * widgets. Choices in the boxes reach the model through CommitToModel, which therefore has to run
 * before anything shows the model again.
 */
#include "corvo_hd/network/CConfig_Network_Serial.h"

#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QComboBox>
#include <QPainter>

namespace corvo {

namespace {

constexpr int SerialX = 10, SerialW = 175, SerialH = 25;
// Each block is a header and three rows, 100 pixels high. The first ends at 112, which leaves 26
// pixels before the second.
constexpr int SerialTop[2] = {12, 138};
constexpr quint32 SerialGreyFace = 0x887d70;

} // namespace

CConfig_Network_Serial::CConfig_Network_Serial(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(470, 276);
    const int headerIds[2] = {4200, 4203};
    // Indexed by port, then row. The ids are not consecutive, since 4203 belongs to the second
    // header.
    const int labelIds[2][3] = {{4201, 4202, 4204}, {4205, 4206, 4207}};
    const char *headers[2] = {"RS-232 INPUT SETUP", "RS-485 INPUT SETUP"};
    const char *labels[3] = {"SERIAL TYPE", "MODEL", "PORT"};
    const int modeIds[2] = {1635, 1636}, controllerIds[2] = {1637, 1638}, lineIds[2] = {4071, 4073};
    for (int p = 0; p < 2; ++p) {
        CImageButton *h = CellStyle::Make(this, headerIds[p], tr(headers[p]),
                                          QRect(SerialX, SerialTop[p], SerialW + 260, SerialH), CellStyle::Header);
        h->setEnabled(false);
        h->textAlign = 0;
        h->SetCorners(1, 0, 1, 0, 0);
        for (int r = 0; r < 3; ++r) {
            CImageButton *l =
                CellStyle::Make(this, labelIds[p][r], tr(labels[r]),
                                QRect(SerialX, SerialTop[p] + (r + 1) * SerialH, SerialW, SerialH), CellStyle::Header);
            l->setEnabled(false);
            l->textAlign = 0;
            l->SetCorners(0, r == 2, 0, 0, 0);
        }
        mode[size_t(p)] = new QComboBox(this);
        mode[size_t(p)]->setObjectName(QStringLiteral("control%1").arg(modeIds[p]));
        // The order is part of the stored format: the index is saved as the mode, so NONE must
        // stay 0 and EXTERNAL CONTROLLER 1.
        mode[size_t(p)]->addItems({QStringLiteral("NONE"), QStringLiteral("EXTERNAL CONTROLLER")});
        mode[size_t(p)]->setGeometry(SerialX + 177, SerialTop[p] + SerialH + 2, 256, 21);
        controller[size_t(p)] = new QComboBox(this);
        controller[size_t(p)]->setObjectName(QStringLiteral("control%1").arg(controllerIds[p]));
        controller[size_t(p)]->setGeometry(SerialX + 177, SerialTop[p] + 2 * SerialH + 2, 256, 21);
        line[size_t(p)] =
            CellStyle::Make(this, lineIds[p], QString(),
                            QRect(SerialX + SerialW, SerialTop[p] + 3 * SerialH, 260, SerialH), CellStyle::Value);
        const auto port = Port(p);
        // The activated signal comes only from a choice by the user, not from setCurrentIndex.
        // That is why RefreshFromModel has to style the lines itself.
        connect(mode[size_t(p)], &QComboBox::activated, this, [this, port](int entry) { OnModeChanged(port, entry); });
        connect(line[size_t(p)], &QPushButton::clicked, this, [this, port] { OnPort(port); });
    }
}

// Gathers the four line settings of one port, so that the rest of the page need not know that the
// model keeps them in separate fields for each port.
SerialCodes CConfig_Network_Serial::codes(Port port) const
{
    const auto &n = model().network;
    if (port == Rs232)
        return {n.baudRate232, n.dataBit232, n.parity232, n.stopBit232};
    return {n.baudRate485, n.dataBit485, n.parity485, n.stopBit485};
}

void CConfig_Network_Serial::setCodes(Port port, const SerialCodes &c)
{
    auto &n = model().network;
    if (port == Rs232) {
        n.baudRate232 = c.baud, n.dataBit232 = c.dataBits, n.parity232 = c.parity, n.stopBit232 = c.stopBits;
        return;
    }
    n.baudRate485 = c.baud, n.dataBit485 = c.dataBits, n.parity485 = c.parity, n.stopBit485 = c.stopBits;
}

// Puts the model's values into the boxes and cells without touching the list contents or the
// enabled state. Each index is passed through Selectable with the number of entries the box has at
// that moment.
void CConfig_Network_Serial::showModel()
{
    const auto &n = model().network;
    mode[0]->setCurrentIndex(NetworkRules::Selectable(n.rs232Mode, mode[0]->count()));
    mode[1]->setCurrentIndex(NetworkRules::Selectable(n.rs485Mode, mode[1]->count()));
    controller[0]->setCurrentIndex(NetworkRules::Selectable(n.ctlrModel232, controller[0]->count()));
    controller[1]->setCurrentIndex(NetworkRules::Selectable(n.ctlrModel485, controller[1]->count()));
    for (int p = 0; p < 2; ++p) {
        line[size_t(p)]->setText(codes(Port(p)).Text(model().cpuTypeSwap));
        line[size_t(p)]->update();
    }
}

// A port without a controller has neither a model nor line settings to choose, so both widgets
// follow the flag. The mode box stays enabled, as it is the way back.
void CConfig_Network_Serial::styleLine(Port port, bool enabled)
{
    CImageButton *cell = line[size_t(port)];
    if (enabled)
        CellStyle::Apply(cell, CellStyle::Value);
    else
        cell->SetFlatColors(0x9c5931, SerialGreyFace, 0xf7691f, 0x321c04);
    cell->SetCorners(0, 0, 0, 1, 0);
    cell->setEnabled(enabled);
    controller[size_t(port)]->setEnabled(enabled);
}

void CConfig_Network_Serial::RefreshFromModel()
{
    showModel();
    QStringList &names = m_state.lists.controllers;
    // The filtered list is stored back into the shared state, so the indexes in the boxes and
    // those in the shared list mean the same entry.
    names = NetworkRules::UsableList(names, true);
    for (QComboBox *c : controller) {
        c->clear();
        c->addItems(names);
    }
    const auto &n = model().network;
    const int modes[2] = {n.rs232Mode, n.rs485Mode};
    // Only modes 0 and 1 have a style. With any other stored value the cell and the controller box
    // stay as they were.
    for (int p = 0; p < 2; ++p)
        if (modes[p] == 0 || modes[p] == 1)
            styleLine(Port(p), modes[p] == 1);
    // Needed although showModel has already set these boxes: clear() dropped their selection, and
    // only now do they have the entries to select from.
    controller[0]->setCurrentIndex(NetworkRules::Selectable(n.ctlrModel232, controller[0]->count()));
    controller[1]->setCurrentIndex(NetworkRules::Selectable(n.ctlrModel485, controller[1]->count()));
    update();
}

void CConfig_Network_Serial::OnModeChanged(Port port, int entry)
{
    if (entry == 0 || entry == 1)
        styleLine(port, entry == 1);
}

// Stores both ports. Since the cells hold only text, the line settings are parsed back with the
// port's current codes and the same swap flag that was used to write the text.
void CConfig_Network_Serial::CommitToModel()
{
    auto &n = model().network;
    int *targets[4] = {&n.rs232Mode, &n.rs485Mode, &n.ctlrModel232, &n.ctlrModel485};
    QComboBox *lists[4] = {mode[0], mode[1], controller[0], controller[1]};
    for (int i = 0; i < 4; ++i)
        if (lists[i]->currentIndex() >= 0)
            *targets[i] = lists[i]->currentIndex();
    for (int p = 0; p < 2; ++p)
        setCodes(Port(p), SerialCodes::Parse(line[size_t(p)]->text(), codes(Port(p)), model().cpuTypeSwap));
}

// Edits the line settings of one port. The commit saves the choices made in the boxes, because
// showModel at the end reloads them from the model and would otherwise reset them. It runs before
// the picker opens, so those choices are in the model even after a cancel.
void CConfig_Network_Serial::OnPort(Port port)
{
    CConfig_PTZ_Port picker(model().cpuTypeSwap);
    picker.title = tr("PORT");
    picker.setCodes(codes(port));
    CommitToModel();
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    setCodes(port, picker.codes());
    showModel();
}

// Commits first, so that the model handed to SaveSystemInfo holds what the page shows.
void CConfig_Network_Serial::OnEnter()
{
    CommitToModel();
    m_state.workingCopy().SaveSystemInfo(model(), m_state.workingCopy().tempIniPath());
}

// Skips the commit, so choices still in the boxes are left behind when the model is loaded from
// the temporary file.
void CConfig_Network_Serial::OnEscape()
{
    m_state.workingCopy().LoadWorkingCopy(model(), m_state.workingCopy().tempIniPath());
}

void CConfig_Network_Serial::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // Covers the two combo box rows of each block, for the first one from (185, 37) to (445, 87).
    // The PORT row below is filled by its own button.
    for (int t : SerialTop)
        p.fillRect(QRect(QPoint(SerialX + SerialW, t + SerialH), QPoint(SerialX + SerialW + 260, t + 3 * SerialH)),
                   ColorRef(0x321c04));
}

} // namespace corvo
