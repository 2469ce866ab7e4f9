/*
 * Builds the playback page as three captioned rows, whose object names are the keys
 * M4PageRefresh::Playback uses to fill them.
 */
#include "fastrig_m4/forms/M4PlaybackPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_m4/forms/M4PageBuild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace M4PageBuild;
using PageControls::Combo;

M4PlaybackPage::M4PlaybackPage(QWidget *parent) : QGroupBox(tr("Playback Setup"), parent)
{
    setObjectName(QStringLiteral("PlayBackSetup"));
    FormLanguage::SetTag(this, 104);
    SetDesignSize(this, 5055, 2055);
    auto *grid = Grid(this);
    Row(grid, Caption(this, tr("Channel"), 110), Combo(this, "Combo_Playback_Channel"));
    Row(grid, Caption(this, tr("Starting Point"), 175), Combo(this, "Combo_StartPoint"));
    Row(grid, Caption(this, tr("Audio"), 132), Options(this, "PlaybackAudio", {QStringLiteral("OFF"), QStringLiteral("ON")}));
    // The stretch goes to the first row after the last one used, so spare height collects below
    // the controls instead of spreading the rows apart.
    grid->setRowStretch(grid->rowCount(), 1);
}
