#pragma once

#include <QWidget>
#include <memory>

class Ui_WidgetSystemSetupOption;

// The Option page of the system setup dialog. The dialog hands it the stored settings through the setters;
// each setter opens the gate of its signal, so the page reports the operator's changes at once but stays
// quiet about the selection changes the setters themselves make.
class WidgetSystemSetupOption : public QWidget {
  Q_OBJECT

public:
  // Shown text and stored pattern of the date/time formats, in list order.
  struct TimeFormat {
    const char *shown;
    const char *pattern;
  };
  static const TimeFormat kTimeFormats[8];

  // The language list comes from "<programFolder>rc/lang/"; an empty folder means the application's.
  explicit WidgetSystemSetupOption(QWidget *parent = nullptr, const QString &programFolder = QString());
  ~WidgetSystemSetupOption() override;

  Ui_WidgetSystemSetupOption *Form() const { return m_ui.get(); }

  QString GetLanguage() const { return m_language; }
  void SetLanguage(const QString &language);
  int GetOSDFontSize() const { return m_fontSize; }
  void SetOSDFontSize(int size);
  bool GetDisplayDeviceTitle() const { return m_deviceTitle; }
  void SetDisplayDeviceTitle(bool b);
  bool GetDisplayCameraTitle() const { return m_cameraTitle; }
  void SetDisplayCameraTitle(bool b);
  bool GetDisplayCameraStatus() const { return m_cameraStatus; }
  void SetDisplayCameraStatus(bool b);
  bool GetDisplayTime() const { return m_time; }
  void SetDisplayTime(bool b);
  QString GetDisplayTimeFormat() const { return m_timeFormat; }
  void SetDisplayTimeFormat(const QString &format);
  int GetDisplayRatio() const { return m_displayRatio; }
  void SetDisplayRatio(int ratio) { m_displayRatio = ratio; }
  bool GetAutoConnection() const { return m_autoConnection; }
  void SetAutoConnection(bool b);
  int GetSequenceSeconds() const { return m_sequence; }
  void SetSequenceSeconds(int seconds);
  int GetEventDurationSeconds() const { return m_eventDuration; }
  void SetEventDurationSeconds(int seconds);
  int GetEventAlarmOption() const { return m_eventAlarm; }
  void SetEventAlarmOption(int option) { m_eventAlarm = option; }

signals:
  bool sig_LanguageChange(QString strLanguage);
  bool sig_OSDOptionChange(uint uiDisplayOSD, uint uiFontSize);
  bool sig_DateTimeOptionChange(QString strDateTimeOption);
  bool sig_OtherOptionChange(uint uiOtherOption, uint uiSequenceTime);
  bool sig_EventAlarmChange(uint uiEventDurationTime, uint uiEventAlarmOption);

private slots:
  void on_comboBox_Language_currentIndexChanged(int index);
  void on_comboBox_FontSize_currentIndexChanged(int index);
  void on_checkBox_DeviceName_clicked(bool checked);
  void on_checkBox_CameraName_clicked(bool checked);
  void on_checkBox_CameraStatus_clicked(bool checked);
  void on_checkBox_DateTime_clicked(bool checked);
  void on_comboBox_DateTime_currentIndexChanged(int index);
  void on_comboBox_EventDuration_currentIndexChanged(int index);
  void on_comboBox_SequenceTime_currentIndexChanged(int index);
  void on_radioButton_AutoOn_clicked(bool checked);
  void on_radioButton_AutoOff_clicked(bool checked);

protected:
  void changeEvent(QEvent *event) override;

private:
  uint OsdMask() const;
  void EmitOsd();

  std::unique_ptr<Ui_WidgetSystemSetupOption> m_ui;
  QString m_language = QStringLiteral("English");
  int m_fontSize = 12;
  bool m_deviceTitle = true;
  bool m_cameraTitle = true;
  bool m_cameraStatus = true;
  bool m_time = true;
  QString m_timeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
  int m_displayRatio = 0;
  bool m_autoConnection = false;
  int m_sequence = 10;
  int m_eventDuration = 10;
  int m_eventAlarm = 0;
  bool m_languageGate = false;
  bool m_osdGate = false;
  bool m_timeGate = false;
  bool m_eventGate = false;
};
