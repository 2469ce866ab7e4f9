/*
 * Edits how many seconds an event stays on screen for a channel, and two switches that apply to
 * the whole recorder. The seconds sit in a scrolling grid, where a cell changes one channel and
 * the header changes all of them. The switches sit below the grid as plain buttons. Handlers write
 * straight to the model and then refill the page from it.
 */
#include "corvo_hd/event/CConfig_Event_Display.h"

#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"
#include "corvo_hd/widgets/CellStyle.h"

namespace corvo {

namespace {

constexpr int DisplayNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int Seconds[4] = {4263, 4264, 1613, 1614};

} // namespace

CConfig_Event_Display::CConfig_Event_Display(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(30, 10), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4202, tr("CAMERA"), DisplayNumbers, 217);
    addColumn(4203, tr("DISPLAY +"), Seconds, 196);
    finishGrid();
    // Five lines of 25 pixels, the header and four rows, plus a gap of 18 put the switches 143
    // pixels below the top of the grid.
    const int y = m_y + 5 * 25 + 18;
    const auto label = [this](int id, const QString &text, int row) {
        CImageButton *l = CellStyle::Make(this, id, text, QRect(30, m_y + 5 * 25 + 18 + row * 25, 217, 25), CellStyle::Header);
        // The labels are buttons for their looks only; disabling them stops clicks.
        l->setEnabled(false);
        l->SetCorners(row == 0, row == 1, 0, 0, 0);
    };
    label(4200, tr("EVENT ICON"), 0);
    label(4201, tr("EVENT POPUP"), 1);
    icon = CellStyle::Make(this, 1615, QStringLiteral("ON"), QRect(30 + 217, y, 216, 25), CellStyle::Value);
    popup = CellStyle::Make(this, 1616, QStringLiteral("OFF"), QRect(30 + 217, y + 25, 216, 25), CellStyle::Value);
    icon->SetCorners(0, 0, 1, 0, 0);
    popup->SetCorners(0, 0, 0, 1, 0);
    connect(icon, &QPushButton::clicked, this, &CConfig_Event_Display::OnIcon);
    connect(popup, &QPushButton::clicked, this, &CConfig_Event_Display::OnPopup);
}

void CConfig_Event_Display::showRow(int r, int c)
{
    columns[0][r]->setText(Captions::Seconds(model().event.channel[size_t(c)].eventSec));
}

void CConfig_Event_Display::FillRows(int first)
{
    // The base class fills the rows; the two switches belong to no row and are set here.
    EventRowsPage::FillRows(first);
    icon->setText(EventRules::Flag(model().event.eventMessage));
    popup->setText(EventRules::Flag(model().event.eventPopup));
}

void CConfig_Event_Display::OnCell(int, int r)
{
    // A row is only a position on screen, so it must be turned into a channel before the model is
    // touched.
    const int c = channelOf(r);
    CConfig_Number picker;
    picker.title = tr("DISPLAY : %1 - SEC").arg(c + 1);
    picker.minimum = 1;
    picker.maximum = 100;
    picker.value = model().event.channel[size_t(c)].eventSec;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    model().event.channel[size_t(c)].eventSec = picker.value;
    // Passing the channel of row 0 refills from the same place, so the scroll position stays.
    FillRows(channelOf(0));
}

void CConfig_Event_Display::OnHeader(int)
{
    CConfig_Number picker;
    picker.title = tr("DISPLAY - SEC");
    picker.minimum = 1;
    picker.maximum = 100;
    // The picker starts from the first channel's value, even if others differ; OK then overwrites
    // them all, while cancelling changes nothing.
    picker.value = model().event.channel[0].eventSec;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    for (int c = 0; c < model().channels(); ++c)
        model().event.channel[size_t(c)].eventSec = picker.value;
    FillRows(channelOf(0));
}

void CConfig_Event_Display::OnIcon()
{
    // Whatever is not 1 counts as off: 1 becomes 0, and 0 or any other value becomes 1.
    model().event.eventMessage = model().event.eventMessage == 1 ? 0 : 1;
    FillRows(channelOf(0));
}

void CConfig_Event_Display::OnPopup()
{
    // Same rule as for the icon, so a value outside 0 and 1 turns into 1.
    model().event.eventPopup = model().event.eventPopup == 1 ? 0 : 1;
    FillRows(channelOf(0));
}

} // namespace corvo
