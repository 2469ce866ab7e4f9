/*
 * Edits the pre and post recording seconds of each channel through a number picker. Both click
 * handlers use value() to reach the right field, seed the picker from it and write the result back
 * only on Ok. A cell click changes one channel, a header click changes all of them, and then the
 * rows are filled again from the model.
 */
#include "corvo_hd/record/CConfig_Record_Duration.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"

namespace corvo {

namespace {

constexpr int DurationNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int PreIds[4] = {4233, 4234, 4235, 4236};
constexpr int PostIds[4] = {4237, 4238, 4239, 4240};
// Both arrays are indexed by Column: Pre allows 0 to 10 seconds, Post 1 to 100.
constexpr int Minimum[2] = {0, 1}, Maximum[2] = {10, 100};

} // namespace

CConfig_Record_Duration::CConfig_Record_Duration(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(20, 60), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4200, tr("CAMERA"), DurationNumbers, 116);
    // The recorder's own caption, misspelt as it is.
    addColumn(4201, tr("PRE REOCRD +"), PreIds, 149);
    addColumn(4202, tr("POST RECORD +"), PostIds, 149);
    finishGrid();
}

// Returns a reference into the model, so the same call serves for reading and for assigning. Any
// column other than Pre means the post duration.
int &CConfig_Record_Duration::value(int column, int c)
{
    auto &ch = model().record.channel[size_t(c)];
    return column == Pre ? ch.preDuration : ch.postDuration;
}

void CConfig_Record_Duration::showRow(int r, int c)
{
    columns[Pre][r]->setText(Captions::Seconds(value(Pre, c)));
    columns[Post][r]->setText(Captions::Seconds(value(Post, c)));
}

void CConfig_Record_Duration::OnCell(int column, int r)
{
    const int c = channelOf(r);
    CConfig_Number picker;
    picker.title = (column == Pre ? tr("PRE RECORD : %1 - SEC") : tr("POST RECORD : %1 - SEC")).arg(c + 1);
    picker.minimum = Minimum[column];
    picker.maximum = Maximum[column];
    picker.value = value(column, c);
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    value(column, c) = picker.value;
    // Passing the channel of row 0 keeps the list at its present scroll position.
    FillRows(channelOf(0));
}

void CConfig_Record_Duration::OnHeader(int column)
{
    CConfig_Number picker;
    picker.title = column == Pre ? tr("PRE RECORD - SEC") : tr("POST RECORD - SEC");
    picker.minimum = Minimum[column];
    picker.maximum = Maximum[column];
    // The first row on view supplies the starting number. With channel 5 on top, its seconds are
    // offered, and Ok gives the chosen number to all channels, including those out of view.
    picker.value = value(column, channelOf(0));
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    for (int c = 0; c < model().channels(); ++c)
        value(column, c) = picker.value;
    FillRows(channelOf(0));
}

} // namespace corvo
