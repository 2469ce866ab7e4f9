#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>
#include <chrono>

namespace corvo {

class CImageButton;
class ConfigPanelState;

// The recorder's disks from the host's storage block: number, type, size, recording status and the
// (disabled) install cell of each of eight rows.
class CConfig_System_Disk : public ConfigPage
{
    Q_OBJECT
public:
    static constexpr int Rows = 8;

    CConfig_System_Disk(ConfigPanelState &state, QWidget *parent);

    void RefreshFromModel() override;
    // Asks the host to format disk `disk` and waits for its answer. A panel hosted by the transfer tool
    // posts nothing: that host never answers a format request.
    void RequestFormat(int disk);

    std::array<CImageButton *, Rows> type{}, size{}, status{}, install{};

    static std::chrono::milliseconds &FormatWaitLimit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfigPanelState &m_state;
};

} // namespace corvo
