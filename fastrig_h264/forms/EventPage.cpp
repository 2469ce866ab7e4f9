/*
 * Builds the event page's widgets and wires them to the logic object, which holds the values to
 * show. A user's choice goes from a widget signal to the matching Choose method; list choices then
 * redraw the page through ShowView, because a new channel or sensor brings other values with it.
 * The constructor neither fills the lists nor shows values, so FillLists and ShowView have to
 * follow it. Focus changes matter too: leaving one of the two alarm output groups tells the logic
 * to spread a choice made for the "all" entry.
 */
#include "fastrig_h264/forms/EventPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_h264/forms/EventPageLogic.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

using namespace PageControls;

namespace {

// The index only goes into the object name, as in "EventSetupFrame(2)". A textId of 0 leaves the
// frame without a language tag, so its title stays as passed.
QGroupBox *eventFrame(QWidget *parent, int index, const QString &title, int textId)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QStringLiteral("EventSetupFrame(%1)").arg(index));
    if (textId)
        FormLanguage::SetTag(f, textId);
    return f;
}

// Puts a label in column 0 and the option frame in column 1 of the given row. The group is
// returned for signals and display; frameOut hands back the enclosing widget when the caller must
// hide it or test focus against it.
QButtonGroup *offOn(QGridLayout *g, QWidget *parent, int row, const char *name, const QString &label, int textId,
                    QWidget **frameOut = nullptr, const QStringList &captions = {"OFF", "ON"})
{
    QLabel *l = Label(parent, label, textId);
    g->addWidget(l, row, 0);
    QWidget *f = nullptr;
    QButtonGroup *group = Options(parent, name, captions, &f);
    g->addWidget(f, row, 1);
    if (frameOut)
        *frameOut = f;
    return group;
}

} // namespace

// The page keeps a reference to the logic, and its signal handlers use it, so the logic must
// outlive the page.
EventPage::EventPage(EventPageLogic &logic, QWidget *parent) : QGroupBox(tr("Event Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("EventSetup"));
    FormLanguage::SetTag(this, 103);
    auto *grid = new QGridLayout(this);

    QGroupBox *motion = eventFrame(this, 0, tr("Motion Detection Setting"), 145);
    auto *mg = new QGridLayout(motion);
    mg->addWidget(Label(motion, tr("Channel"), 110), 0, 0);
    m_motionChannel = Combo(motion, "Combo_MotionChannel");
    mg->addWidget(m_motionChannel, 0, 1);
    mg->addWidget(Label(motion, tr("Sensitivity"), 153), 1, 0);
    m_sensitivity = new QSlider(Qt::Horizontal, motion);
    m_sensitivity->setObjectName(QStringLiteral("Slider_Sensitivity"));
    // The same 0 to 7 range is the limit the logic applies when it reads a stored sensitivity;
    // change both together.
    m_sensitivity->setRange(0, 7);
    m_sensitivity->setPageStep(5);
    m_sensitivity->setTickInterval(1);
    m_sensitivity->setTickPosition(QSlider::TicksBelow);
    mg->addWidget(m_sensitivity, 1, 1);
    mg->addWidget(Label(motion, tr("Detection Zone"), 154), 2, 0);
    m_zone = new QPushButton(tr("Setting"), motion);
    m_zone->setObjectName(QStringLiteral("cmdDetectionSetting"));
    mg->addWidget(m_zone, 2, 1);
    m_eventPopup = offOn(mg, motion, 3, "Opt_EventPopup", tr("Event Popup"), 300);
    mg->addWidget(Label(motion, tr("Event Popdown"), 299), 4, 0);
    m_popdownMotion = Combo(motion, "Combo_EventPopdown_Motion");
    mg->addWidget(m_popdownMotion, 4, 1);
    m_matrix = offOn(mg, motion, 5, "Opt_MatrixEventPopup", tr("Matrix Event Popup"), 315);
    QWidget *traceFrame = nullptr;
    m_trace = offOn(mg, motion, 6, "Opt_MotionTrace", tr("Motion Trace"), 301, &traceFrame);
    // The motion trace row is built but hidden. The group stays alive because ShowView and the
    // signal wiring still use it, and the label has to be fetched from the grid since offOn does
    // not return it.
    traceFrame->hide();
    mg->itemAtPosition(6, 0)->widget()->hide();
    grid->addWidget(motion, 0, 0);

    QGroupBox *sensor = eventFrame(this, 1, tr("Sensor Setting"), 146);
    auto *sg = new QGridLayout(sensor);
    sg->addWidget(Label(sensor, tr("Sensor"), 170), 0, 0);
    m_sensor = Combo(sensor, "Combo_Sensor");
    sg->addWidget(m_sensor, 0, 1);
    // The nullptr skips the unneeded frame so that the captions after it can be replaced.
    m_sensorType = offOn(sg, sensor, 1, "SensorType", tr("Sensor Type"), 155, nullptr, {"N.O.", "N.C."});
    sg->addWidget(Label(sensor, tr("Channel Link"), 160), 2, 0);
    m_channelLink = Combo(sensor, "Combo_ChannelLink");
    sg->addWidget(m_channelLink, 2, 1);
    m_sensorPopup = offOn(sg, sensor, 3, "Opt_EventPopupSensor", tr("Event Popup"), 300);
    sg->addWidget(Label(sensor, tr("Event Popdown"), 299), 4, 0);
    m_popdownSensor = Combo(sensor, "Combo_EventPopdown_Sensor");
    sg->addWidget(m_popdownSensor, 4, 1);
    grid->addWidget(sensor, 0, 1);

    QGroupBox *alarm = eventFrame(this, 2, QStringLiteral("Alarm In/Output"), 0);
    auto *ag = new QGridLayout(alarm);
    ag->addWidget(Label(alarm, tr("Sensor"), 170), 0, 0);
    m_alarmSensorList = Combo(alarm, "Combo_AlarmSensor");
    ag->addWidget(m_alarmSensorList, 0, 1);
    // The frame is kept because eventFilter needs it to tell whether focus is still inside this
    // group.
    m_alarmSensor = offOn(ag, alarm, 1, "AlarmSensor", tr("Alarm Output"), 147, &m_alarmSensorFrame);
    ag->addWidget(Label(alarm, tr("Motion"), 171), 2, 0);
    m_alarmMotionList = Combo(alarm, "Combo_AlarmMotion");
    ag->addWidget(m_alarmMotionList, 2, 1);
    m_alarmMotion = offOn(ag, alarm, 3, "AlarmMotion", tr("Alarm Output"), 147, &m_alarmMotionFrame);
    m_recordFail = offOn(ag, alarm, 4, "AlarmRecordFail", tr("Record Fail"), 305);
    m_recordWarning = offOn(ag, alarm, 5, "AlarmRecordWarning", tr("Record Warning"), 306);
    ag->addWidget(Label(alarm, tr("Relay Time(sec)"), 165), 6, 0);
    m_relay = Combo(alarm, "Combo_RelayTime");
    ag->addWidget(m_relay, 6, 1);
    grid->addWidget(alarm, 1, 0);

    auto *rest = new QWidget(this);
    auto *rg = new QGridLayout(rest);
    rg->addWidget(Label(rest, tr("Post Alarm Record(sec)"), 148), 0, 0);
    m_postAlarm = Combo(rest, "Combo_PostAlarmRecord");
    rg->addWidget(m_postAlarm, 0, 1);
    m_ftp = new QPushButton(tr("FTP Setting"), rest);
    m_ftp->setObjectName(QStringLiteral("cmd_FTPSetting"));
    rg->addWidget(m_ftp, 1, 0, 1, 2);
    m_email = new QPushButton(tr("E-Mail Setting"), rest);
    m_email->setObjectName(QStringLiteral("cmd_EmailSetting"));
    rg->addWidget(m_email, 2, 0, 1, 2);
    rg->setRowStretch(3, 1);
    grid->addWidget(rest, 1, 1);
    connect(m_ftp, &QPushButton::clicked, this, &EventPage::FtpSettingRequested);
    connect(m_email, &QPushButton::clicked, this, &EventPage::EmailSettingRequested);

    // The channel is read from the view at the moment of the click, so the signal carries the
    // current channel and not the one from construction time.
    connect(m_zone, &QPushButton::clicked, this,
            [this] { emit DetectionSettingRequested(m_logic.view().motionChannel); });
    EventPageLogic *l = &m_logic;
    // Uses activated, which Qt emits for user choices only, so setting an index from code does not
    // store anything. The redraw afterwards is needed because, for example, picking another sensor
    // also changes its type, channel link and popup.
    auto onList = [this](QComboBox *box, void (EventPageLogic::*handler)(int)) {
        connect(box, &QComboBox::activated, this, [this, handler](int k) {
            (m_logic.*handler)(k);
            ShowView();
        });
    };
    // idClicked likewise fires for clicks and not for setChecked. No redraw follows, since the
    // clicked button already shows the new state and no other field depends on it.
    auto onOptions = [this](QButtonGroup *group, void (EventPageLogic::*handler)(int)) {
        connect(group, &QButtonGroup::idClicked, this, [this, handler](int k) { (m_logic.*handler)(k); });
    };
    onList(m_motionChannel, &EventPageLogic::ChooseMotionChannel);
    onList(m_popdownMotion, &EventPageLogic::ChoosePopdownMotion);
    onList(m_sensor, &EventPageLogic::ChooseSensor);
    onList(m_channelLink, &EventPageLogic::ChooseChannelLink);
    onList(m_popdownSensor, &EventPageLogic::ChoosePopdownSensor);
    onList(m_alarmSensorList, &EventPageLogic::ChooseAlarmSensorEntry);
    onList(m_alarmMotionList, &EventPageLogic::ChooseAlarmMotionEntry);
    onList(m_relay, &EventPageLogic::ChooseRelayTime);
    onList(m_postAlarm, &EventPageLogic::ChoosePostAlarm);
    onOptions(m_eventPopup, &EventPageLogic::ChooseEventPopup);
    onOptions(m_matrix, &EventPageLogic::ChooseMatrixPopup);
    onOptions(m_trace, &EventPageLogic::ChooseMotionTrace);
    onOptions(m_sensorType, &EventPageLogic::ChooseSensorType);
    onOptions(m_sensorPopup, &EventPageLogic::ChooseSensorPopup);
    onOptions(m_alarmSensor, &EventPageLogic::ChooseAlarmSensor);
    onOptions(m_alarmMotion, &EventPageLogic::ChooseAlarmMotion);
    onOptions(m_recordFail, &EventPageLogic::ChooseRecordFail);
    onOptions(m_recordWarning, &EventPageLogic::ChooseRecordWarning);
    // Unlike the signals above, valueChanged also fires when code moves the slider, which is why
    // ShowView blocks it.
    connect(m_sensitivity, &QSlider::valueChanged, this, [l](int v) { l->MoveSensitivity(v); });
    // The filter sits on the buttons and not on their frames, because it is the buttons that
    // receive the focus events.
    for (QAbstractButton *b : m_alarmSensor->buttons() + m_alarmMotion->buttons())
        b->installEventFilter(this);
}

// Only the alarm sensor and alarm motion buttons are watched, so a button outside the first group
// belongs to the second. The event is passed on and never swallowed.
bool EventPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const bool sensor = m_alarmSensor->buttons().contains(static_cast<QAbstractButton *>(watched));
        QWidget *frame = sensor ? m_alarmSensorFrame : m_alarmMotionFrame;
        // The group is left when the focus goes outside its two options.
        QTimer::singleShot(0, this, [this, sensor, frame] {
            // Run from the event loop, after the focus change has finished, so this sees the new
            // owner. Moving from OFF to ON within one frame therefore does not count as leaving.
            // With no focus widget, as when the application loses focus, the group does count as
            // left.
            QWidget *now = QApplication::focusWidget();
            if (now && frame->isAncestorOf(now))
                return;
            if (sensor)
                m_logic.LeaveAlarmSensor();
            else
                m_logic.LeaveAlarmMotion();
        });
    }
    return QGroupBox::eventFilter(watched, event);
}

// Replaces the list contents only; the current choices come from ShowView, so call that
// afterwards.
void EventPage::FillLists(const H264Lists &lists)
{
    SetItems(m_motionChannel, lists.channels);
    SetItems(m_popdownMotion, lists.eventPopdowns);
    SetItems(m_popdownSensor, lists.eventPopdowns);
    SetItems(m_sensor, lists.sensors);
    SetItems(m_channelLink, lists.channelLinks);
    // These two lists need one entry more than there are channels: the logic treats entry n() as
    // "all", so with 4 channels the entries are 0 to 4.
    SetItems(m_alarmSensorList, lists.sensorsAll);
    SetItems(m_alarmMotionList, lists.channelsAll);
    SetItems(m_relay, lists.relayTimes);
    SetItems(m_postAlarm, lists.postAlarms);
    // The buttons are disabled one by one because a QButtonGroup is not a widget and has no
    // enabled state of its own.
    for (QAbstractButton *b : m_matrix->buttons())
        b->setEnabled(lists.matrixEnabled);
}

// Copies the logic's view into the widgets without storing anything. It does not reread the
// settings, so after they change from outside, the logic's Refresh has to run first.
void EventPage::ShowView()
{
    const EventPageLogic::View &v = m_logic.view();
    Show(m_motionChannel, v.motionChannel);
    // A negative sensitivity means there is no value to show, and the slider stays where it is.
    if (v.sensitivity >= 0) {
        // Without the blocker, setValue would reach MoveSensitivity and write to the settings
        // merely because the page was redrawn.
        const QSignalBlocker quiet(m_sensitivity);
        m_sensitivity->setValue(v.sensitivity);
    }
    Show(m_eventPopup, v.eventPopup);
    Show(m_trace, v.motionTrace);
    Show(m_popdownMotion, v.popdownMotion);
    Show(m_matrix, v.matrixPopup);
    Show(m_sensor, v.sensor);
    Show(m_sensorType, v.sensorType);
    Show(m_channelLink, v.channelLink);
    Show(m_sensorPopup, v.sensorPopup);
    Show(m_popdownSensor, v.popdownSensor);
    Show(m_alarmSensorList, v.alarmSensorEntry);
    Show(m_alarmSensor, v.alarmSensor);
    Show(m_alarmMotionList, v.alarmMotionEntry);
    Show(m_alarmMotion, v.alarmMotion);
    Show(m_relay, v.relayTime);
    Show(m_recordFail, v.recordFail);
    Show(m_recordWarning, v.recordWarning);
    Show(m_postAlarm, v.postAlarm);
}
