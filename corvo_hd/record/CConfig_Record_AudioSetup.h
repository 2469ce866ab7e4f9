#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// Audio recording per channel. A row click changes only its text; the rows on view reach the model when
// the list scrolls and on SAVE.
class CConfig_Record_AudioSetup : public EventRowsPage
{
    Q_OBJECT
public:
    CConfig_Record_AudioSetup(ConfigModel &model, QWidget *parent);

    void CommitToModel() override;
    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;
    void OnScrolled(int first) override;
};

} // namespace corvo
