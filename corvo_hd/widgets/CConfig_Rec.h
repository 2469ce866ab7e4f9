#pragma once

#include "corvo_hd/widgets/PickerRunner.h"
#include "corvo_hd/widgets/QualityCodes.h"

class QComboBox;
class QLabel;

namespace corvo {

struct ConfigModel;

// A frame rate and a picture quality (mode 0), or a frame rate alone (mode 1). A list left untouched
// returns the value it opened with, so a value the lists do not hold is kept.
class CConfig_Rec : public PickerDialog
{
    Q_OBJECT
public:
    explicit CConfig_Rec(const ConfigModel &model, QWidget *parent = nullptr);

    QString title;
    int mode = 0;
    int frameRate = 0;
    int quality = 0;
    QComboBox *fpsList = nullptr;     // 4231
    QComboBox *qualityList = nullptr; // 4232

    void OnInitDialog() override;

protected:
    void OnOK() override;

private:
    int m_videoFormat;
    QualityCodes m_quality;
    QLabel *m_fpsLabel = nullptr, *m_qualityLabel = nullptr;
    bool m_fpsTouched = false, m_qualityTouched = false;
};

} // namespace corvo
