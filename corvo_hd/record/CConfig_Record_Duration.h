#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// Seconds of pre-event and post-event recording per channel; picker results go into the model at once.
class CConfig_Record_Duration : public EventRowsPage
{
    Q_OBJECT
public:
    enum Column { Pre, Post };

    CConfig_Record_Duration(ConfigModel &model, QWidget *parent);

    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;

private:
    int &value(int column, int channel);
};

} // namespace corvo
