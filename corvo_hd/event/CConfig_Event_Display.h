#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// How long each channel's event stays on the recorder's screen, and the event icon and pop-up switches.
class CConfig_Event_Display : public EventRowsPage
{
    Q_OBJECT
public:
    CConfig_Event_Display(ConfigModel &model, QWidget *parent);

    void FillRows(int first) override;
    void OnCell(int column, int row) override;
    void OnHeader(int column) override;
    void OnIcon();
    void OnPopup();

    CImageButton *icon = nullptr, *popup = nullptr;

protected:
    void showRow(int row, int channel) override;
};

} // namespace corvo
