/*
 * Shows and steps the recording resolution of each channel. Text decides from the model code and
 * camera type whether the size can be chosen and which wording applies, and showRow puts that text
 * and enabled state into the cell. OnCell and OnHeader advance the stored size with Next and fill
 * the rows again.
 */
#include "corvo_hd/record/CConfig_Record_Schdule_Resol.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"

namespace corvo {

namespace {

constexpr int ResolNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int Cells[4] = {4222, 4223, 1025, 1026};

} // namespace

CConfig_Record_Schdule_Resol::CConfig_Record_Schdule_Resol(ConfigModel &model, QWidget *parent)
    : EventRowsPage(model, parent, QPoint(20, 60), 4078)
{
    setFixedSize(470, 276);
    addNumberColumn(4200, tr("CAMERA"), ResolNumbers, 217);
    addColumn(4201, tr("RESOLUTION +"), Cells, 196);
    finishGrid();
}

QString CConfig_Record_Schdule_Resol::Text(int modelCode, int cameraType, int resolution, bool *enabled)
{
    static const char *const Model7[4] = {"", "CIF", "D1", "960H"};
    static const char *const Standard[4] = {"", "STD(CIF)", "HIGH(Half D1)", "HIGHEST(D1)"};
    static const char *const HighDefinition[4] = {"", "1280 X 720p", "1920 X 1080i", "1920 X 1080p"};
    // Model code 7 makes the size selectable whatever the camera type. For other models only type
    // 0 does, and types 1 to 3 name a fixed format.
    const bool standard = modelCode == 7 || cameraType == 0;
    if (enabled)
        *enabled = standard;
    if (!standard)
        return cameraType >= 1 && cameraType <= 3 ? QString::fromLatin1(HighDefinition[cameraType]) : QStringLiteral("?");
    if (resolution < 0 || resolution > 3)
        return QStringLiteral("?");
    // The same number reads differently by model: 2 is "D1" for code 7 and "HIGH(Half D1)"
    // otherwise.
    return QString::fromLatin1(modelCode == 7 ? Model7[resolution] : Standard[resolution]);
}

// A value of no size becomes the first size at the first click.
int CConfig_Record_Schdule_Resol::Next(int resolution) { return resolution >= 0 && resolution < 3 ? resolution + 1 : 1; }

void CConfig_Record_Schdule_Resol::showRow(int r, int c)
{
    bool enabled = true;
    // The low byte is read as signed, so 255 becomes -1; unless the model code is 7, such a type
    // shows "?" in a disabled cell.
    const int type = qint8(model().sysinfo.cameraType[size_t(c)] & 0xFF);
    columns[0][r]->setText(Text(model().modelCode, type, model().record.channel[size_t(c)].cameraResol, &enabled));
    columns[0][r]->setEnabled(enabled);
}

void CConfig_Record_Schdule_Resol::OnCell(int, int r)
{
    int &v = model().record.channel[size_t(channelOf(r))].cameraResol;
    v = Next(v);
    FillRows(channelOf(0));
}

void CConfig_Record_Schdule_Resol::OnHeader(int)
{
    const int n = model().channels();
    // Without channels the index n - 1 below would be -1.
    if (n == 0)
        return;
    // The last channel decides for all: if it holds 2, every channel gets 3, and the next click
    // wraps them to 1. Channels showing a fixed format have the number stored as well.
    const int to = Next(model().record.channel[size_t(n - 1)].cameraResol);
    for (int c = 0; c < n; ++c)
        model().record.channel[size_t(c)].cameraResol = to;
    FillRows(channelOf(0));
}

} // namespace corvo
