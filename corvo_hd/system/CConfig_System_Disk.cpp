/*
 * Lists the recorder's disks in an eight-row table and runs the dialogue with the host that
 * formats one of them. The constructor builds the grid column by column and keeps the cells that
 * change, and RefreshFromModel rewrites those from the storage block held in the panel state.
 * RequestFormat confirms, posts the request, opens the progress popup and then waits with the
 * window disabled. The page has no edits to commit.
 */
#include "corvo_hd/system/CConfig_System_Disk.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/system/CDlgStorageInit.h"
#include "corvo_hd/system/DiskTable.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/PageBackground.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr quint32 DiskGreyFace = 0x887d70, DiskValueFace = 0xbb8367;

// A new face resets the corners: every grey cell is square but the table's bottom-right one.
void face(CImageButton *b, quint32 colour, bool roundBottomRight = false)
{
    b->SetFlatColors(0x9c5931, colour, 0xf7691f, 0x321c04);
    b->SetCorners(0, 0, 0, roundBottomRight, 0);
}

} // namespace

// One static limit shared by all instances; assigning through the reference changes the next wait.
std::chrono::milliseconds &CConfig_System_Disk::FormatWaitLimit()
{
    static std::chrono::milliseconds limit = HostWait::DiskFormatLimit;
    return limit;
}

CConfig_System_Disk::CConfig_System_Disk(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(470, 285);
    constexpr int X = 10, Y = 12, H = 25;
    const int widths[5] = {50, 90, 100, 120, 90};
    const char *headers[5] = {"NO.", "TYPE", "SIZE", "STATUS", "INSTALL"};
    // The control ids are not consecutive, after 4214 comes 4223 for instance, so they are listed
    // row by row.
    const int typeIds[Rows] = {4211, 4212, 4213, 4214, 4223, 4224, 4225, 4226};
    const int installIds[Rows] = {4282, 4283, 4284, 4285, 4219, 4220, 4221, 4222};
    int x = X;
    for (int c = 0; c < 5; ++c) {
        CImageButton *h = CellStyle::Make(this, 4200 + c, tr(headers[c]), QRect(x, Y, widths[c], H), CellStyle::Header);
        h->setEnabled(false);
        h->SetCorners(c == 0, 0, c == 4, 0, 0);
        // The header takes the first band, so row 0 starts at y = 12 + 25 = 37 and row 7 at y =
        // 212.
        for (int r = 0; r < Rows; ++r) {
            const QRect place(x, Y + (r + 1) * H, widths[c], H);
            CImageButton *cell = nullptr;
            switch (c) {
            case 0:
                cell = CellStyle::Make(this, 4274 + r, QString::number(r + 1), place, CellStyle::Header);
                cell->SetCorners(0, r == Rows - 1, 0, 0, 0);
                break;
            case 1:
                cell = type[size_t(r)] = CellStyle::Make(this, typeIds[r], QStringLiteral("HDD"), place, CellStyle::Value);
                break;
            case 2:
                cell = size[size_t(r)] = CellStyle::Make(this, 4228 + r, QStringLiteral("N / A"), place, CellStyle::Value);
                break;
            case 3:
                cell = status[size_t(r)] = CellStyle::Make(this, 4237 + r, QStringLiteral("N / A"), place, CellStyle::Value);
                break;
            default:
                cell = install[size_t(r)] = CellStyle::Make(this, installIds[r], QStringLiteral("NONE"), place, CellStyle::Value);
                cell->SetCorners(0, 0, 0, r == Rows - 1, 0);
                // The row is captured by value, so each button keeps its own; the disk passed on
                // counts from 0 while the NO. column counts from 1.
                connect(cell, &QPushButton::clicked, this, [this, r] { RequestFormat(r); });
                break;
            }
            if (c > 0 && c < 4)
                cell->SetCorners(0, 0, 0, 0, 0);
            cell->setEnabled(false);
        }
        x += widths[c];
    }
}

void CConfig_System_Disk::RefreshFromModel()
{
    const auto rows = DiskTable::FromBlock(m_state.storageInfo);
    for (int r = 0; r < Rows; ++r) {
        const DiskTable::Row &row = rows[size_t(r)];
        type[size_t(r)]->setText(row.type);
        size[size_t(r)]->setText(row.size);
        status[size_t(r)]->setText(row.status);
        install[size_t(r)]->setText(row.install);
        for (CImageButton *b : {type[size_t(r)], size[size_t(r)], status[size_t(r)]})
            face(b, DiskGreyFace);
        // Setting a face also resets the corners, so the last row has to ask for its rounded
        // corner again on each refresh.
        face(install[size_t(r)], DiskGreyFace, r == Rows - 1);
        // Must follow the grey pass above, which would otherwise paint over the highlight of a
        // disk that is present.
        if (row.present)
            face(type[size_t(r)], DiskValueFace);
        install[size_t(r)]->setEnabled(false);
    }
    update();
}

void CConfig_System_Disk::RequestFormat(int disk)
{
    ConfigModel &m = model();
    // Checked before the question, so nobody is asked to confirm a format that could not be sent.
    if (m.toolHosted == 1 || !HostExists(m.toolHosted, HostRequestEvent::FormatDisk))
        return;
    if (PickerRunner::Message(this, QMessageBox::Question, tr("HDD Initialize"), tr("Are you sure you want to format disk?"),
                              QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // A post that returns 0 ends here, before the popup is shown or the window is disabled.
    if (PostHostRequest(m.toolHosted, HostRequestEvent::FormatDisk, disk) == 0)
        return;
    QWidget *panel = window()->parentWidget() ? window()->parentWidget() : window();
    CDlgStorageInit *popup = CDlgStorageInit::ForPanel(panel);
    popup->SetProgress(0);
    window()->setEnabled(false);
    m.hostWaitFlag = 1;
    // On a timeout the flag is lowered here and -1 makes the popup report failure and hide. After
    // an answer this method leaves the popup alone; it stays up until SetProgress receives 100 or
    // -1.
    if (!HostWait::Wait(FormatWaitLimit())) {
        m.hostWaitFlag = 0;
        PickerRunner::Message(this, QMessageBox::Warning, tr("HDD Initialize"), HostWait::NoAnswerText());
        popup->SetProgress(-1);
    }
    // Both outcomes of the wait must reach this line, so do not return early once the window has
    // been disabled.
    window()->setEnabled(true);
}

void CConfig_System_Disk::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
}

} // namespace corvo
