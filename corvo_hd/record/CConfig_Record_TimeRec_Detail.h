#pragma once

#include "corvo_hd/event/EventRowsPage.h"

#include <array>

namespace corvo {

// Frame rate and quality of the three record profiles, for time and for event recording, per channel.
class CConfig_Record_TimeRec_Detail : public EventRowsPage
{
    Q_OBJECT
public:
    enum Column { Time, Event };

    CConfig_Record_TimeRec_Detail(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void OnProfile(int profile);
    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

    int profile = 0;
    std::array<CImageButton *, 3> tab{};

protected:
    void showRow(int row, int channel) override;

private:
    bool pick(const QString &title, int &fps, int &quality);
};

} // namespace corvo
