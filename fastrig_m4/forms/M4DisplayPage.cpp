/*
 * Builds the display page as a single grid, with a caption and its control added row by row from
 * top to bottom. It only creates the controls: no stored value is read and no signal is connected
 * here.
 */
#include "fastrig_m4/forms/M4DisplayPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_m4/forms/M4PageBuild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace M4PageBuild;

M4DisplayPage::M4DisplayPage(QWidget *parent) : QGroupBox(tr("Display Setup"), parent)
{
    setObjectName(QStringLiteral("DisplaySetup"));
    FormLanguage::SetTag(this, 105);
    SetDesignSize(this, 5055, 3255);
    auto *grid = Grid(this);
    const QStringList offOn = {QStringLiteral("OFF"), QStringLiteral("ON")};
    Row(grid, Caption(this, tr("Camera Name"), 111), Options(this, "Display_CameraName", offOn));
    Row(grid, Caption(this, tr("Time/Date"), 176), Options(this, "Display_TimeDate", offOn));
    Row(grid, Caption(this, tr("HDD Status"), 177), Options(this, "DisplayHDD", offOn));
    Row(grid, Caption(this, tr("Borders"), 178), Options(this, "Display_Borders", offOn));
    Row(grid, Caption(this, tr("Alpha Blending")), PageControls::Slider(this, "Slider_AlphaBlending", 7));
    Row(grid, Caption(this, tr("VGA Setting"), 226), PageControls::Combo(this, "Combo_VGA"));
    // Has to follow the last Row call, since rowCount() then names the first unused row;
    // stretching it keeps the controls together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}
