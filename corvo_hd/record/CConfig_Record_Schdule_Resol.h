#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// The recording resolution of each channel, stepped through three sizes; a high-definition camera shows
// its fixed format and takes no click.
class CConfig_Record_Schdule_Resol : public EventRowsPage
{
    Q_OBJECT
public:
    CConfig_Record_Schdule_Resol(ConfigModel &model, QWidget *parent);

    // The text of a channel's resolution ("?" for a value of no size) and whether the cell takes clicks.
    static QString Text(int modelCode, int cameraType, int resolution, bool *enabled = nullptr);
    static int Next(int resolution);

    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;
};

} // namespace corvo
