/*
 * Shows one ON/OFF cell per channel and keeps clicks in the cell text until they are committed.
 * OnCell flips the text, CommitToModel turns the texts of the four rows into audioRecord values,
 * and OnScrolled commits before it fills the rows anew. OnHeader works differently: it writes the
 * model for all channels at once.
 */
#include "corvo_hd/record/CConfig_Record_AudioSetup.h"

#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"

namespace corvo {

namespace {

constexpr int AudioNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int AudioRecordIds[4] = {4241, 4242, 4243, 4244};

} // namespace

CConfig_Record_AudioSetup::CConfig_Record_AudioSetup(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(20, 60), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4200, tr("CAMERA"), AudioNumbers, 116);
    addColumn(4201, tr("RECORD +"), AudioRecordIds, 298);
    finishGrid();
}

void CConfig_Record_AudioSetup::showRow(int r, int c)
{
    columns[0][r]->setText(EventRules::Flag(model().record.channel[size_t(c)].audioRecord));
}

void CConfig_Record_AudioSetup::CommitToModel()
{
    for (int r = 0; r < 4; ++r) {
        int &v = model().record.channel[size_t(channelOf(r))].audioRecord;
        v = Captions::FromOnOff(columns[0][r]->text(), v);
    }
}

void CConfig_Record_AudioSetup::OnScrolled(int first)
{
    // The commit must come first: the cells still hold the edits of the old position, and filling
    // the rows would overwrite them.
    CommitToModel();
    FillRows(first);
}

void CConfig_Record_AudioSetup::OnCell(int, int r)
{
    CImageButton *b = columns[0][r];
    // A text that is neither ON nor OFF stays as it is.
    if (b->text() == QLatin1String("OFF"))
        b->setText(QStringLiteral("ON"));
    else if (b->text() == QLatin1String("ON"))
        b->setText(QStringLiteral("OFF"));
    b->update();
}

void CConfig_Record_AudioSetup::OnHeader(int)
{
    // The model value of the first row on view decides for all channels: 0 becomes 1, anything
    // else becomes 0.
    const int to = model().record.channel[size_t(channelOf(0))].audioRecord == 0 ? 1 : 0;
    for (int c = 0; c < model().channels(); ++c)
        model().record.channel[size_t(c)].audioRecord = to;
    FillRows(channelOf(0));
}

} // namespace corvo
