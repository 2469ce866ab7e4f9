/*
 * Builds the event page as six titled frames, filled row by row with controls whose object names
 * are the keys by which M4PageEditing finds and connects them. The constructor creates the frames
 * with their contents first and places them in a two-column page grid at the end. Nothing is
 * connected or read from the settings here, so renaming a control cuts it off from its handling
 * without a compile error.
 */
#include "fastrig_m4/forms/M4EventPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_m4/forms/M4PageBuild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace M4PageBuild;
using PageControls::Combo;
using PageControls::TextBox;

M4EventPage::M4EventPage(QWidget *parent) : QGroupBox(tr("Event Setup"), parent)
{
    setObjectName(QStringLiteral("EventSetup"));
    FormLanguage::SetTag(this, 103);
    // The design size is stored as properties in twips; this call does not resize the page.
    SetDesignSize(this, 9735, 6855);
    auto *grid = Grid(this);
    const QStringList offOn = {QStringLiteral("OFF"), QStringLiteral("ON")};
    const QStringList noYes = {QStringLiteral("No"), QStringLiteral("Yes")};

    auto *motion = Frame(this, tr("Motion Detection Setting"), 145, "Frame2(0)");
    auto *mg = Grid(motion);
    // Without a caption, column 0 of the row stays empty. This list picks the channel whose
    // sensitivity the slider below shows and changes.
    Row(mg, nullptr, Combo(motion, "Combo_MotionChannel"));
    Row(mg, Caption(motion, tr("Sensitivity"), 153), PageControls::Slider(motion, "Slider_Sensitivity", 7));
    auto *zone = new QPushButton(tr("Setting"), motion);
    // M4PageEditing looks the button up by this exact name to connect its click to the zone
    // dialog.
    zone->setObjectName(QStringLiteral("cmdDetectionSetting"));
    Row(mg, Caption(motion, tr("Detection Zone"), 154), zone);

    auto *sensor = Frame(this, tr("Sensor Setting"), 146, "Frame2(1)");
    auto *sg = Grid(sensor);
    // The position in this list decides which sensor the type options and the channel link below
    // belong to.
    Row(sg, nullptr, Combo(sensor, "Combo_Sensor"));
    Row(sg, Caption(sensor, tr("Sensor Type"), 155), Options(sensor, "SensorType", {QStringLiteral("N.O."), QStringLiteral("N.C.")}));
    // The caption gets a name of its own because M4PageEditing::showSensor shows and hides it
    // together with Combo_ChannelLink.
    Row(sg, Caption(sensor, tr("Channel Link"), 160, "Label2(44)"), Combo(sensor, "Combo_ChannelLink"));

    auto *alarm = Frame(this, tr("Alarm Output"), 147, "Frame2(2)");
    auto *ag = Grid(alarm);
    // The list in column 1 picks a sensor, and the OFF/ON pair in column 2 shows and sets the
    // state of that one. The motion row below works the same way.
    Row(ag, Caption(alarm, tr("Sensor"), 170), Combo(alarm, "Combo_AlarmSensor"), Options(alarm, "AlarmSensor", offOn));
    Row(ag, Caption(alarm, tr("Motion"), 171), Combo(alarm, "Combo_AlarmMotion"), Options(alarm, "AlarmMotion", offOn));
    Row(ag, Caption(alarm, tr("Relay Time(sec)"), 165), Combo(alarm, "Combo_RelayTime"));
    Row(ag, Caption(alarm, tr("Post Alarm Record(sec)"), 148), Combo(alarm, "Combo_PostAlarmRecord"));

    auto *ftp = Frame(this, tr("FTP Setting"), 149, "Frame2(3)");
    auto *fg = Grid(ftp);
    Row(fg, Caption(ftp, tr("FTP Server Address"), 166), TextBox(ftp, "txtFtpServerIP", 15));
    Row(fg, Caption(ftp, tr("ID"), 167), TextBox(ftp, "txtFtpID", 31));
    Row(fg, Caption(ftp, tr("Password"), 168), TextBox(ftp, "txtFtpPassword", 12, true));
    Row(fg, Caption(ftp, tr("Target Path"), 169), TextBox(ftp, "txtTargetPath", 20));
    Row(fg, Caption(ftp, tr("FTP Length of Image"), 292), Combo(ftp, "Combo_FTPImage"));

    auto *trigger = Frame(this, tr("FTP Trigger Setting"), 150, "Frame2(4)");
    auto *tg = Grid(trigger);
    // One channel list serves both option arrays below: choosing a channel sets the sensor and the
    // motion option together.
    Row(tg, nullptr, Combo(trigger, "Combo_FTPTrigger_Channel"));
    Row(tg, Caption(trigger, tr("Sensor"), 170), Options(trigger, "FTPTrigger_Sensor", offOn));
    Row(tg, Caption(trigger, tr("Motion"), 171), Options(trigger, "FTPTrigger_Motion", offOn));

    auto *mail = Frame(this, tr("E-Mail Setting"), 151, "Frame2(5)");
    auto *eg = Grid(mail);
    auto *addresses = new QPushButton(tr("E-Mail Address Setting"), mail);
    addresses->setObjectName(QStringLiteral("cmd_EMailAddressSetting"));
    FormLanguage::SetTag(addresses, 291);
    // The button is placed directly so that it spans all three columns. Because cell (0,0) is then
    // taken, the next Row call goes to row 1 instead of row 0.
    eg->addWidget(addresses, 0, 0, 1, 3);
    Row(eg, Caption(mail, tr("Send(Period)"), 172), Combo(mail, "Combo_EmailSend"));
    Row(eg, Caption(mail, tr("Prohibition Setting"), 293), Options(mail, "Prohibition", noYes));
    Row(eg, Caption(mail, tr("Start Hour"), 294), Combo(mail, "Combo_ProhibitionStart"));
    Row(eg, Caption(mail, tr("End Hour"), 295), Combo(mail, "Combo_ProhibitionEnd"));
    Row(eg, Caption(mail, tr("SMTP Server Address"), 174), TextBox(mail, "txtSMTPServerIP", 15));
    Row(eg, Caption(mail, tr("Authentication"), 229), Options(mail, "Authentication", noYes));
    Row(eg, Caption(mail, tr("Password"), 168), TextBox(mail, "txtAuthenticationPassword", 12, true));

    grid->addWidget(motion, 0, 0);
    grid->addWidget(sensor, 1, 0);
    grid->addWidget(alarm, 2, 0);
    grid->addWidget(trigger, 3, 0);
    // The FTP frame spans rows 0 and 1 and the mail frame rows 2 and 3, so the two of them stand
    // beside the four frames of the left column.
    grid->addWidget(ftp, 0, 1, 2, 1);
    grid->addWidget(mail, 2, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}
