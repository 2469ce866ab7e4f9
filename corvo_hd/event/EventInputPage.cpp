/*
 * Edits, four channels at a time, whether motion, an alarm input or video loss counts as an event,
 * with the level, sensor name or contact type that goes with it. The constructor lays out the
 * columns for one kind; the base grid then sends cell clicks to OnCell and header clicks to
 * OnHeader, and both write to the model at once. Typed sensor names are the exception: they stay
 * in their edit fields until CommitToModel copies them, which FillRows has done before the rows
 * move to other channels.
 */
#include "corvo_hd/event/EventInputPage.h"

#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/LimitedEdit.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"

namespace corvo {

namespace {

constexpr int Active[4] = {4246, 4247, 4248, 4249};
constexpr int Level[4] = {4250, 4251, 4252, 4253};
constexpr int Type[4] = {1344, 1345, 1346, 1347};
constexpr int Cameras[4] = {1019, 1020, 1021, 1022};
constexpr int InputNumbers[4] = {1567, 1568, 1569, 1570};

} // namespace

EventInputPage::EventInputPage(ConfigModel &model, QWidget *parent, Kind kind)
    : EventRowsPage(model, parent, QPoint(14, 52), 4080), m_kind(kind)
{
    switch (kind) {
    case Motion:
        addNumberColumn(4200, tr("CAMERA"), Cameras, 116);
        addColumn(4201, tr("ACTIVE +"), Active, 149);
        addColumn(4202, tr("LEVEL +"), Level, 149);
        break;
    case AlarmIn: {
        addNumberColumn(4200, tr("NO."), InputNumbers, 48);
        addColumn(4201, tr("ACTIVE +"), Active, 129);
        // Kept because m_x moves past this column before the edit fields are placed in it.
        const int nameX = m_x;
        // The name column is built by hand and never enters columns, so for an alarm input
        // columns[0] is ACTIVE and columns[1] is TYPE, the indexes showRow and OnHeader count on.
        CImageButton *nameHead = CellStyle::Make(this, 4202, tr("NAME"), QRect(m_x, m_y, 129, 25), CellStyle::Header);
        nameHead->setEnabled(false);
        nameHead->SetCorners(0, 0, 0, 0, 0);
        m_x += 129;
        for (int r = 0; r < 4; ++r) {
            // Sensor names are plain text to the recorder: any character, eight of them typed at most.
            name[size_t(r)] = new LimitedEdit(NameLength, this);
            name[size_t(r)]->setObjectName(QStringLiteral("control%1").arg(4254 + r));
            name[size_t(r)]->setGeometry(nameX + 2, m_y + (r + 1) * 25 + 2, 125, 21);
        }
        addColumn(4203, tr("TYPE +"), Type, 108);
        break;
    }
    case VideoLoss:
        addNumberColumn(4200, tr("CAMERA"), Cameras, 116);
        addColumn(4201, tr("ACTIVE +"), Active, 298);
        break;
    }
    finishGrid();
}

void EventInputPage::showRow(int r, int c)
{
    const auto &ch = model().event.channel[size_t(c)];
    columns[0][r]->setText(EventRules::OnOff(ch.enable[size_t(m_kind)]));
    if (m_kind == Motion)
        columns[1][r]->setText(EventRules::Level(ch.motionLevel));
    if (m_kind == AlarmIn) {
        name[size_t(r)]->setStoredText(ch.sensorName);
        // Only a stored 1 reads as NO; every other value reads as NC.
        columns[1][r]->setText(ch.sensorInitialState == 1 ? QStringLiteral("NO") : QStringLiteral("NC"));
    }
}

void EventInputPage::FillRows(int first)
{
    // Typed names belong to the rows they were typed in: kept before any refill.
    if (m_rowsShown)
        CommitToModel();
    // The base class moves m_first here. Until then channelOf still answers for the old rows, so
    // the names above have to be kept before this call.
    EventRowsPage::FillRows(first);
    m_rowsShown = true;
}

void EventInputPage::OnScrolled(int first) { FillRows(first); }

void EventInputPage::CommitToModel()
{
    // Before the first fill the fields do not yet hold the model's names, and copying them would
    // overwrite the stored ones.
    if (m_kind != AlarmIn || !m_rowsShown)
        return;
    for (int r = 0; r < 4; ++r)
        model().event.channel[size_t(channelOf(r))].sensorName = name[size_t(r)]->text();
}

void EventInputPage::OnCell(int column, int r)
{
    auto &ch = model().event.channel[size_t(channelOf(r))];
    CImageButton *b = columns[column][r];
    if (column == 0) {
        // The caption decides, not the stored number: a stored 3 shows ON, so a click makes it 0.
        const bool off = b->text() == QLatin1String("OFF");
        ch.enable[size_t(m_kind)] = off ? 1 : 0;
        b->setText(off ? QStringLiteral("ON") : QStringLiteral("OFF"));
    } else if (m_kind == AlarmIn) {
        const bool nc = b->text() == QLatin1String("NC");
        ch.sensorInitialState = nc ? 1 : 0;
        b->setText(nc ? QStringLiteral("NO") : QStringLiteral("NC"));
    } else {
        CConfig_Number picker;
        picker.title = tr("SENSE : %1").arg(channelOf(r) + 1);
        picker.minimum = 1;
        picker.maximum = 5;
        // The model counts levels from 0 and the picker from 1: a stored 2 opens as 3, and picking
        // 5 stores 4.
        picker.value = ch.motionLevel + 1;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        ch.motionLevel = picker.value - 1;
        FillRows(channelOf(0));
        return;
    }
    b->update();
}

void EventInputPage::OnHeader(int column)
{
    auto &channels = model().event.channel;
    const int n = model().channels();
    if (column == 0 || m_kind == AlarmIn) {
        const bool type = column == 1;
        bool anyZero = false;
        // A single 0 turns the whole column to 1, and only a column without any 0 goes to 0: 1, 0,
        // 1 becomes 1, 1, 1, and the next click gives 0, 0, 0.
        for (int c = 0; c < n; ++c)
            anyZero = anyZero || (type ? channels[size_t(c)].sensorInitialState : channels[size_t(c)].enable[size_t(m_kind)]) == 0;
        for (int c = 0; c < n; ++c)
            (type ? channels[size_t(c)].sensorInitialState : channels[size_t(c)].enable[size_t(m_kind)]) = anyZero ? 1 : 0;
    } else {
        CConfig_Number picker;
        picker.title = tr("SENSE : ALL");
        picker.minimum = 1;
        picker.maximum = 5;
        picker.value = 1;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        for (int c = 0; c < n; ++c)
            channels[size_t(c)].motionLevel = picker.value - 1;
    }
    // Starting from the channel in the top row keeps the scroll position while the captions are
    // read again.
    FillRows(channelOf(0));
}

} // namespace corvo
