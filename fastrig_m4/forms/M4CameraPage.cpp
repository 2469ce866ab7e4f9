/*
 * Builds the camera page's controls once, in the constructor: a strip on top, the channel frame
 * with the PTZ frame inside it on the left, and the picture and loop-through frames on the right.
 * It connects no signals and fills in no settings. The names given to the text boxes have to stay
 * equal to those in the kRules table of M4TextBoxes.
 */
#include "fastrig_m4/forms/M4CameraPage.h"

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

M4CameraPage::M4CameraPage(QWidget *parent) : QGroupBox(tr("Camera Setup"), parent)
{
    setObjectName(QStringLiteral("CameraSetup"));
    FormLanguage::SetTag(this, 101);
    SetDesignSize(this, 9135, 5775);
    auto *grid = Grid(this);

    auto *top = new QWidget(this);
    auto *tg = Grid(top);
    // Without its own margins the strip lines up with the frames below it.
    tg->setContentsMargins(0, 0, 0, 0);
    tg->addWidget(Caption(top, tr("Sequence Time(sec)"), 119, "Label0(14)"), 0, 0);
    tg->addWidget(Combo(top, "Combo_Sequencetime"), 0, 1);
    tg->addWidget(Caption(top, QStringLiteral("SPOT"), 0, "Label0(15)"), 0, 2, Qt::AlignRight);
    tg->addWidget(Combo(top, "Combo_Spot"), 0, 3);
    // The empty fifth column takes the spare width, which keeps the four controls together on the
    // left.
    tg->setColumnStretch(4, 1);
    grid->addWidget(top, 0, 0, 1, 2);

    auto *channel = Frame(this, tr("Channel"), 110, "Frame0(0)");
    auto *cg = Grid(channel);
    Row(cg, nullptr, Combo(channel, "Combo_CameraSetup_Channel"));
    // The limit of 12 here, and of 3 for the PTZ ID, repeats maxLength in kRules; change both
    // together.
    Row(cg, Caption(channel, tr("Camera Name"), 111), PageControls::TextBox(channel, "txtCameraName", 12));
    Row(cg, Caption(channel, tr("Covert"), 297), Options(channel, "Covert", {QStringLiteral("OFF"), QStringLiteral("ON")}));

    auto *ptz = Frame(channel, tr("PTZ Setup"), 112, "Frame0(1)");
    auto *pg = Grid(ptz);
    Row(pg, Caption(ptz, tr("Model No."), 120), Combo(ptz, "Combo_PTZModelNo"));
    Row(pg, Caption(ptz, tr("PTZ ID"), 121), PageControls::TextBox(ptz, "txtPTZID", 3),
        Caption(ptz, QStringLiteral("(0~255)")));
    const QStringList noYes = {QStringLiteral("NO"), QStringLiteral("YES")};
    Row(pg, Caption(ptz, tr("Pan"), 123), Options(ptz, "PAN", noYes));
    Row(pg, Caption(ptz, tr("Tilt"), 124), Options(ptz, "TILT", noYes));
    Row(pg, Caption(ptz, tr("Zoom"), 125), Options(ptz, "ZOOM", noYes));
    Row(pg, Caption(ptz, tr("Focus"), 126), Options(ptz, "FOCUS", noYes));
    Row(pg, Caption(ptz, tr("Baud Rate"), 128), Combo(ptz, "Combo_BaudRate"));
    // rowCount() is read after the channel rows are in, so the PTZ frame lands below them; it
    // spans three columns to use the frame's full width.
    cg->addWidget(ptz, cg->rowCount(), 0, 1, 3);
    // Spans rows 1 and 2, beside the picture frame in row 1 and the loop-through frame in row 2.
    grid->addWidget(channel, 1, 0, 2, 1);

    auto *picture = Frame(this, tr("Picture Setting"), 113, "Frame0(2)");
    auto *picg = Grid(picture);
    Row(picg, Caption(picture, tr("Contrast"), 114), PageControls::Slider(picture, "Slider_Contrast", 15));
    Row(picg, Caption(picture, tr("Brightness"), 115), PageControls::Slider(picture, "Slider_Brightness", 15));
    Row(picg, Caption(picture, tr("Hue"), 116), PageControls::Slider(picture, "Slider_Hue", 15));
    grid->addWidget(picture, 1, 1);

    auto *loop = Frame(this, tr("Loop Through Setup"), 0, "Frame0(4)");
    auto *lg = Grid(loop);
    Row(lg, Caption(loop, tr("Channel"), 110), Combo(loop, "Combo_LoopThrough_Channel"));
    Row(lg, Caption(loop, tr("Impedance")), Combo(loop, "Combo_LoopThrough_Impedance"));
    // Top alignment keeps the frame at its own height when the channel frame makes the row taller.
    grid->addWidget(loop, 2, 1, Qt::AlignTop);
    // Row 3 is empty and takes the spare height, while the equal column stretches share out spare
    // width evenly.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}
