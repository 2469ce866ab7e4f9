/*
 * Builds the system page in two columns: names, password, key lock, buzzers and language on the
 * left, clock, disk and auxiliary ports on the right. Related controls sit in frames with a grid
 * of their own, and the frames are stacked in the grid of their column. M4PageRefresh::System
 * later finds the controls by the object names given here, so names and indexes must stay the same
 * on both sides.
 */
#include "fastrig_m4/forms/M4SystemPage.h"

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
using PageControls::TextBox;

namespace {

// Gives the control array form of a name: "Combo_AuxPortActiveIn" with 1 becomes
// "Combo_AuxPortActiveIn(1)", the same text the refresh builds for its lookup.
QByteArray indexed(const char *name, int k) { return QByteArray(name) + '(' + QByteArray::number(k) + ')'; }

} // namespace

M4SystemPage::M4SystemPage(QWidget *parent) : QGroupBox(tr("System Setup"), parent)
{
    setObjectName(QStringLiteral("SystemSetup"));
    FormLanguage::SetTag(this, 107);
    SetDesignSize(this, 9735, 6855);
    auto *grid = Grid(this);
    // The position in the list is the option index, so a stored 0 shows OFF and a stored 1 shows
    // ON.
    const QStringList offOn = {QStringLiteral("OFF"), QStringLiteral("ON")};

    auto *left = new QWidget(this);
    auto *lg = Grid(left);
    lg->setContentsMargins(0, 0, 0, 0);
    // Typing stops at 12 characters, while the refresh reads the name with a length of 13.
    // M4WidgetSurface::SetText raises the limit when a stored text is longer than the box allows.
    Row(lg, Caption(left, tr("DVR Name"), 192), TextBox(left, "txtDVRName", 12));
    Row(lg, Caption(left, tr("DVR ID"), 313), TextBox(left, "txtDVRID", 3), Caption(left, QStringLiteral("(0~255)")));

    auto *password = Frame(left, tr("System Password"), 193, "Frame6(0)");
    auto *pg = Grid(password);
    Row(pg, Caption(password, tr("Password"), 201), TextBox(password, "txtSystemPassword", 6, true));
    Row(pg, Caption(password, tr("Record Stop")), Options(password, "PasswordRecordStop", offOn));
    Row(pg, Caption(password, tr("Menu Enter")), Options(password, "PasswordMenuEnter", offOn));
    Row(pg, Caption(password, tr("System Off")), Options(password, "PasswordSystemOff", offOn));
    // The frame takes the next free row and spans three columns, since the DVR ID row above uses a
    // third one for its range.
    lg->addWidget(password, lg->rowCount(), 0, 1, 3);
    Row(lg, Caption(left, tr("Auto Key Lock"), 206), Combo(left, "Combo_Autokeylock"));

    auto *buzzer = Frame(left, tr("Buzzer"), 195, "Frame6(2)");
    auto *bg = Grid(buzzer);
    Row(bg, Caption(buzzer, tr("Sensor"), 170), Options(buzzer, "BuzzerSensor", offOn));
    Row(bg, Caption(buzzer, tr("Motion"), 171), Options(buzzer, "BuzzerMotion", offOn));
    Row(bg, Caption(buzzer, tr("Video Loss"), 216), Options(buzzer, "BuzzerVideoLoss", offOn));
    lg->addWidget(buzzer, lg->rowCount(), 0, 1, 3);
    Row(lg, Caption(left, tr("Language"), 196), Combo(left, "Combo_Language"));

    auto *right = new QWidget(this);
    auto *rg = Grid(right);
    rg->setContentsMargins(0, 0, 0, 0);
    auto *clock = Frame(right, tr("Time/Date"), 194, "Frame6(1)");
    auto *cg = Grid(clock);
    // Option 0 is the 24 hour format and option 1 the 12 hour format; swapping the captions would
    // change the meaning of the stored byte.
    Row(cg, Caption(clock, tr("Time Format"), 210), Options(clock, "TimeFormat", {QStringLiteral("24"), QStringLiteral("12")}));
    Row(cg, Caption(clock, tr("Date Format"), 211), Combo(clock, "Combo_DateFormat"));
    Row(cg, Caption(clock, tr("Daylight Saving")), Options(clock, "DayLightSavingTime", offOn));
    // Month and day share one row, the month first.
    Row(cg, Caption(clock, tr("Start (M/D)")), Combo(clock, "Combo_StartDateM"), Combo(clock, "Combo_StartDateD"));
    Row(cg, Caption(clock, tr("End (M/D)")), Combo(clock, "Combo_EndDateM"), Combo(clock, "Combo_EndDateD"));
    Row(cg, Caption(clock, tr("Apply Hour")), Combo(clock, "Combo_ApplyHour"));
    rg->addWidget(clock, 0, 0);

    auto *hdd = Frame(right, tr("Hdd Setup"), 198, "Frame6(3)");
    auto *hg = Grid(hdd);
    Row(hg, Caption(hdd, tr("Write Mode"), 218), Options(hdd, "HddWriteMode", {QStringLiteral("Once"), QStringLiteral("Overwrite")}));
    Row(hg, Caption(hdd, tr("Forced deletion (days ago)"), 298), Combo(hdd, "Combo_Forced_Deletion"));
    rg->addWidget(hdd, 1, 0);

    // In a group box title a single ampersand marks a shortcut key, so it is doubled to show one.
    auto *aux = Frame(right, tr("Aux port && RS485"), 199, "Frame6(4)");
    auto *xg = Grid(aux);
    xg->addWidget(Caption(aux, tr("Active"), 224), 0, 1);
    xg->addWidget(Caption(aux, tr("Function"), 225), 0, 2);
    // Row 0 holds the column heads, so the inputs take rows 1 and 2. Captions count from 1 and
    // control names from 0: "In 1" belongs to the index 0.
    for (int k = 0; k < 2; ++k) {
        xg->addWidget(Caption(aux, tr("In %1").arg(k + 1)), 1 + k, 0);
        // The temporary byte array lives until the end of the whole statement, so the pointer
        // stays valid during the call to Combo.
        xg->addWidget(Combo(aux, indexed("Combo_AuxPortActiveIn", k).constData()), 1 + k, 1);
        xg->addWidget(Combo(aux, indexed("Combo_AuxPortFuctionIn", k).constData()), 1 + k, 2);
    }
    // The outputs follow at rows 3 to 5; another input would need this start moved.
    for (int k = 0; k < 3; ++k) {
        xg->addWidget(Caption(aux, tr("Out %1").arg(k + 1)), 3 + k, 0);
        xg->addWidget(Combo(aux, indexed("Combo_AuxPortActiveOut", k).constData()), 3 + k, 1);
        xg->addWidget(Combo(aux, indexed("Combo_AuxPortFuctionOut", k).constData()), 3 + k, 2);
    }
    rg->addWidget(aux, 2, 0);
    // Row 3 is the first one below the three frames and takes the spare height; the left column
    // does the same below its last row.
    rg->setRowStretch(3, 1);
    lg->setRowStretch(lg->rowCount(), 1);

    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    // Equal stretch factors share out the spare width evenly between the two columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}
