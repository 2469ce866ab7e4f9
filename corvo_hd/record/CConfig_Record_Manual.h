#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// Frame rate, quality and audio of manual recording per channel; every click writes the model.
class CConfig_Record_Manual : public EventRowsPage
{
    Q_OBJECT
public:
    enum Column { Fps, Quality, Audio };

    CConfig_Record_Manual(ConfigModel &model, QWidget *parent);

    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;

private:
    bool pickFps(int &stored);
};

} // namespace corvo
