/*
 * Declares the event page widget, which keeps no setting values itself: they live in the logic it
 * refers to. Its signals ask the owner to open the detection zone, FTP and e-mail settings, which
 * the page does not open itself.
 */
#pragma once

#include <QGroupBox>

class EventPageLogic;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QSlider;
struct H264Lists;

// The event page "EventSetup": shows the event logic's view and reports every choice to it.
class EventPage : public QGroupBox
{
    Q_OBJECT
public:
    EventPage(EventPageLogic &logic, QWidget *parent = nullptr);

    void FillLists(const H264Lists &lists);
    // Call after the logic's view has changed by any route other than this page's own widgets.
    void ShowView();

    QComboBox *Combo_MotionChannel() const { return m_motionChannel; }
    QComboBox *Combo_AlarmSensor() const { return m_alarmSensorList; }
    QButtonGroup *AlarmSensor() const { return m_alarmSensor; }
    QButtonGroup *Opt_EventPopup() const { return m_eventPopup; }
    QPushButton *cmdDetectionSetting() const { return m_zone; }
    QPushButton *cmd_FTPSetting() const { return m_ftp; }
    QPushButton *cmd_EmailSetting() const { return m_email; }

signals:
    // Carries the motion channel chosen in the logic's view when the button was clicked.
    void DetectionSettingRequested(int channel);
    void FtpSettingRequested();
    void EmailSettingRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EventPageLogic &m_logic;
    QComboBox *m_motionChannel, *m_popdownMotion, *m_sensor, *m_channelLink, *m_popdownSensor, *m_alarmSensorList,
        *m_alarmMotionList, *m_relay, *m_postAlarm;
    QSlider *m_sensitivity;
    QButtonGroup *m_eventPopup, *m_matrix, *m_trace, *m_sensorType, *m_sensorPopup, *m_alarmSensor, *m_alarmMotion,
        *m_recordFail, *m_recordWarning;
    // Enclosing widgets of the two alarm output groups, used to decide whether focus has left
    // them.
    QWidget *m_alarmSensorFrame = nullptr, *m_alarmMotionFrame = nullptr;
    QPushButton *m_zone, *m_ftp, *m_email;
};
