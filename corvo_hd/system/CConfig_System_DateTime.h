#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <chrono>

class QComboBox;

namespace corvo {

class CImageButton;
class ConfigPanelState;

// Date format, time zone and daylight saving, date display, the recorder's clock, NTP and holidays.
class CConfig_System_DateTime : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_System_DateTime(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;

    CImageButton *dateFormat = nullptr, *dst = nullptr, *dateDisplay = nullptr, *date = nullptr, *time = nullptr;
    CImageButton *ntp = nullptr, *holidayCount = nullptr, *holidayEdit = nullptr;
    QComboBox *zone = nullptr;

    void OnDateFormat();
    void OnDateDisplay();
    void OnNtp();
    void OnHolidays();

    // How long an NTP request waits for the host; a test shortens it.
    static std::chrono::milliseconds &NtpWaitLimit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showClock(int format);

    ConfigPanelState &m_state;
};

} // namespace corvo
