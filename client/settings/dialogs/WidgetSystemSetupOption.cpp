/*
 * Fills the Option page's lists and keeps a member copy of each setting, which the setters write
 * from stored values and the slots from the user's input. Slots update the member first and then
 * emit a signal if its gate is open. Filling a list and setting a selection also run the index
 * slots, which is why the gates start closed. The OSD checkboxes and the font size share one
 * signal, as do automatic connection and sequence time.
 */
#include "client/settings/dialogs/WidgetSystemSetupOption.h"

#include "client/settings/LanguageCatalogues.h"
#include "client/settings/dialogs/Ui_WidgetSystemSetupOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>

// The shown text writes months and minutes both as MM, but in the Qt pattern the case matters: MM
// is the month, mm the minute. The shown texts must stay unique, because the slot finds the
// pattern by them.
const WidgetSystemSetupOption::TimeFormat WidgetSystemSetupOption::kTimeFormats[8] = {
    {"YYYY/MM/DD HH:MM:SS", "yyyy/MM/dd hh:mm:ss"},         {"DD/MM/YYYY HH:MM:SS", "dd/MM/yyyy hh:mm:ss"},
    {"MM/DD/YYYY HH:MM:SS", "MM/dd/yyyy hh:mm:ss"},         {"YYYY/MM/DD HH:MM:SS.ZZZ", "yyyy/MM/dd hh:mm:ss.zzz"},
    {"DD/MM/YYYY HH:MM:SS.ZZZ", "dd/MM/yyyy hh:mm:ss.zzz"}, {"MM/DD/YYYY HH:MM:SS.ZZZ", "MM/dd/yyyy hh:mm:ss.zzz"},
    {"HH:MM:SS", "hh:mm:ss"},                               {"HH:MM:SS.ZZZ", "hh:mm:ss.zzz"},
};

WidgetSystemSetupOption::WidgetSystemSetupOption(QWidget *parent, const QString &programFolder)
    : QWidget(parent), m_ui(std::make_unique<Ui_WidgetSystemSetupOption>()) {
  m_ui->setupUi(this);
  // With these hidden, the event alarm option changes only through SetEventAlarmOption.
  m_ui->label_12->hide();
  m_ui->checkBox_Beef->hide();
  m_ui->checkBox_EnablePopup->hide();
  // Ten sizes, so index i stands for size 8 + i. SetOSDFontSize and the font size slot both rely
  // on this and must change with the list. The slots are already connected, so adding the first
  // item to the empty box runs the slot and sets the size to 8; the closed gate keeps that quiet.
  for (int size = 8; size <= 17; ++size) {
    m_ui->comboBox_FontSize->addItem(QString::number(size));
  }
  for (const TimeFormat &f : kTimeFormats) {
    m_ui->comboBox_DateTime->addItem(QLatin1String(f.shown));
  }
  // The seconds are stored as item data as well, so setters and slots work with numbers instead of
  // parsing the text.
  for (int s : {5, 10, 15, 30}) {
    m_ui->comboBox_EventDuration->addItem(QString::number(s), s);
  }
  for (int s : {4, 6, 8, 10, 15, 30}) {
    m_ui->comboBox_SequenceTime->addItem(QString::number(s), s);
  }
  m_ui->comboBox_Language->clear();
  const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
  m_ui->comboBox_Language->addItems(settings::LanguageCatalogues::names(folder));
}

WidgetSystemSetupOption::~WidgetSystemSetupOption() = default;

// One bit per checkbox, read from the widgets: device name and date/time checked, the others not,
// gives 1 | 8 = 9.
uint WidgetSystemSetupOption::OsdMask() const {
  return (m_ui->checkBox_DeviceName->isChecked() ? 1u : 0u) | (m_ui->checkBox_CameraName->isChecked() ? 2u : 0u) |
         (m_ui->checkBox_CameraStatus->isChecked() ? 4u : 0u) | (m_ui->checkBox_DateTime->isChecked() ? 8u : 0u);
}

void WidgetSystemSetupOption::EmitOsd() {
  // SetOSDFontSize alone opens this gate, so clicks on the OSD checkboxes are not reported before
  // it has run.
  if (m_osdGate) {
    emit sig_OSDOptionChange(OsdMask(), uint(m_fontSize));
  }
}

void WidgetSystemSetupOption::SetLanguage(const QString &language) {
  m_language = language;
  // An unknown name gives index -1, which clears the selection. The gate opens after this line, so
  // the first call emits nothing.
  m_ui->comboBox_Language->setCurrentIndex(m_ui->comboBox_Language->findText(language, Qt::MatchExactly));
  m_languageGate = true;
}

void WidgetSystemSetupOption::SetOSDFontSize(int size) {
  if (size >= 8 && size <= 17) {
    m_fontSize = size;
    // Size 14 selects index 6. If that changes the selection, the slot works out 8 + 6 = 14 again,
    // so member and list agree.
    m_ui->comboBox_FontSize->setCurrentIndex(size - 8);
  } else {
    // Not a size of the list: the page works with 12 and shows it, rather than a size it cannot report.
    m_fontSize = 12;
    m_ui->comboBox_FontSize->setCurrentIndex(12 - 8);
  }
  m_osdGate = true;
}

void WidgetSystemSetupOption::SetDisplayDeviceTitle(bool b) {
  m_deviceTitle = b;
  // setChecked does not emit clicked, so the slot does not run and nothing is reported; the other
  // checkbox setters rely on this too.
  m_ui->checkBox_DeviceName->setChecked(b);
}

void WidgetSystemSetupOption::SetDisplayCameraTitle(bool b) {
  m_cameraTitle = b;
  m_ui->checkBox_CameraName->setChecked(b);
}

void WidgetSystemSetupOption::SetDisplayCameraStatus(bool b) {
  m_cameraStatus = b;
  m_ui->checkBox_CameraStatus->setChecked(b);
}

void WidgetSystemSetupOption::SetDisplayTime(bool b) {
  m_time = b;
  m_ui->checkBox_DateTime->setChecked(b);
  // A format can be chosen only while the time is displayed; the checkbox slot does the same.
  m_ui->comboBox_DateTime->setEnabled(b);
  m_timeGate = true;
}

void WidgetSystemSetupOption::SetDisplayTimeFormat(const QString &format) {
  // A pattern that is not in the table is still kept in the member, while the list stays on its
  // current entry.
  m_timeFormat = format;
  for (const TimeFormat &f : kTimeFormats) {
    if (format == QLatin1String(f.pattern)) {
      m_ui->comboBox_DateTime->setCurrentIndex(m_ui->comboBox_DateTime->findText(QLatin1String(f.shown)));
      break;
    }
  }
  m_timeGate = true;
}

void WidgetSystemSetupOption::SetAutoConnection(bool b) {
  m_autoConnection = b;
  (b ? m_ui->radioButton_AutoOn : m_ui->radioButton_AutoOff)->setChecked(true);
}

void WidgetSystemSetupOption::SetSequenceSeconds(int seconds) {
  m_sequence = seconds;
  const int i = m_ui->comboBox_SequenceTime->findData(seconds);
  // 10 seconds selects index 3. A value not in the list, such as 7, stays in m_sequence and leaves
  // the selection as it was.
  if (i >= 0) {
    m_ui->comboBox_SequenceTime->setCurrentIndex(i);
  }
}

void WidgetSystemSetupOption::SetEventDurationSeconds(int seconds) {
  m_eventDuration = seconds;
  const int i = m_ui->comboBox_EventDuration->findData(seconds);
  if (i >= 0) {
    m_ui->comboBox_EventDuration->setCurrentIndex(i);
  }
  // The same gate serves sig_OtherOptionChange, so changes of sequence time and automatic
  // connection go unreported until the event duration has been set.
  m_eventGate = true;
}

void WidgetSystemSetupOption::on_comboBox_Language_currentIndexChanged(int) {
  m_language = m_ui->comboBox_Language->currentText();
  if (m_languageGate) {
    emit sig_LanguageChange(m_language);
  }
}

void WidgetSystemSetupOption::on_comboBox_FontSize_currentIndexChanged(int index) {
  // Index 3 gives size 11; -1, when nothing is selected, keeps the last size.
  if (index >= 0 && index <= 9) {
    m_fontSize = 8 + index;
  }
  EmitOsd();
}

void WidgetSystemSetupOption::on_checkBox_DeviceName_clicked(bool checked) {
  m_deviceTitle = checked;
  EmitOsd();
}

void WidgetSystemSetupOption::on_checkBox_CameraName_clicked(bool checked) {
  m_cameraTitle = checked;
  EmitOsd();
}

void WidgetSystemSetupOption::on_checkBox_CameraStatus_clicked(bool checked) {
  m_cameraStatus = checked;
  EmitOsd();
}

void WidgetSystemSetupOption::on_checkBox_DateTime_clicked(bool checked) {
  m_time = checked;
  m_ui->comboBox_DateTime->setEnabled(checked);
  EmitOsd();
}

void WidgetSystemSetupOption::on_comboBox_DateTime_currentIndexChanged(int) {
  const QString shown = m_ui->comboBox_DateTime->currentText();
  // Maps the shown text back to its pattern; without a match the stored pattern stays.
  for (const TimeFormat &f : kTimeFormats) {
    if (shown == QLatin1String(f.shown)) {
      m_timeFormat = QLatin1String(f.pattern);
    }
  }
  if (m_timeGate) {
    emit sig_DateTimeOptionChange(m_timeFormat);
  }
}

void WidgetSystemSetupOption::on_comboBox_EventDuration_currentIndexChanged(int) {
  // With nothing selected the item data is invalid and converts to 0.
  m_eventDuration = m_ui->comboBox_EventDuration->currentData().toInt();
  if (m_eventGate) {
    emit sig_EventAlarmChange(uint(m_eventDuration), uint(m_eventAlarm));
  }
}

void WidgetSystemSetupOption::on_comboBox_SequenceTime_currentIndexChanged(int) {
  m_sequence = m_ui->comboBox_SequenceTime->currentData().toInt();
  if (m_eventGate) {
    // The signal carries both settings, so the unchanged one is sent from its member.
    emit sig_OtherOptionChange(m_autoConnection ? 1u : 0u, uint(m_sequence));
  }
}

void WidgetSystemSetupOption::on_radioButton_AutoOn_clicked(bool) {
  // clicked fires for the user's clicks, not for the setChecked in SetAutoConnection, and also
  // when the button was already on.
  m_autoConnection = true;
  if (m_eventGate) {
    emit sig_OtherOptionChange(1u, uint(m_sequence));
  }
}

void WidgetSystemSetupOption::on_radioButton_AutoOff_clicked(bool) {
  m_autoConnection = false;
  if (m_eventGate) {
    emit sig_OtherOptionChange(0u, uint(m_sequence));
  }
}

void WidgetSystemSetupOption::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    // New captions are enough: the list items are not translated, and refilling the lists would
    // run the slots again.
    m_ui->retranslateUi(this);
  }
  QWidget::changeEvent(event);
}
