#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

namespace corvo {

class CImageButton;

// The recorder's alarm outputs present in the configuration, one on/off value each.
class CConfig_System_AlarmOut : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_System_AlarmOut(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void OnSignalAll();

    CImageButton *signalAll = nullptr;
    std::array<CImageButton *, 4> number{}, value{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList shownCaptions() const;
};

} // namespace corvo
