/*
 * Lets a user enter or change one recorder's settings and hands them back through getters; no list
 * is written here. The setters depend on order: the edit mode comes first, then the model type,
 * whose defaults overwrite ports, account and dual-stream mode, and then the stored values.
 * Picking a type in the combo runs the same defaults routine. The OK slot checks the fields and
 * settles which password counts, while the add-group button skips both, so the close type tells
 * the two accepted endings apart.
 */
#include "client/devices/DialogDeviceEdit.h"

#include "client/devices/DeviceTypeList.h"
#include "client/devices/DevicesLog.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/Ui_DialogDeviceEdit.h"
#include "client/logs/DialogMessageBox.h"
#include "client/net/DeviceInfo.h"
#include "client/net/ModelType.h"
#include "client/net/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int kMaxShownName = 20;
constexpr int kShownPasswordHead = 10;
constexpr uint kAllCameras = 0xFFFF;

}  // namespace

DialogDeviceEdit::DialogDeviceEdit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui_DialogDeviceEdit>()) {
  ui->setupUi(this);
  showSecondPort(false, QString());
  for (QRadioButton *b : {ui->radioButton_DualStream_Auto, ui->radioButton_DualStream_Main,
                          ui->radioButton_DualStream_Network}) {
    b->setEnabled(true);
  }
  ui->radioButton_DualStream_Auto->setChecked(true);
  for (QCheckBox *box : ui->checkBox_Ch) {
    // The slot hangs on clicked, which setChecked does not emit, so showing a mask from code never
    // feeds back into m_cameraMask.
    box->setChecked(true);
    connect(box, &QCheckBox::clicked, this, &DialogDeviceEdit::on_checkBox_Channel);
  }
  ui->checkBox_CheckAll->setChecked(true);
  // textEdited fires for the user's typing but not for setText or clear, so filling in a stored
  // password leaves the flag false.
  connect(ui->lineEdit_Password, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
  // Typing and a new type's defaults both move the boxes; from then on they hold the port.
  connect(ui->spinBox_Port1, &QSpinBox::valueChanged, this, [this] { m_givenLivePort = {}; });
  connect(ui->spinBox_Port2, &QSpinBox::valueChanged, this, [this] { m_givenEventPort = {}; });
  for (const DeviceTypeEntry &e : DeviceTypeList::Entries()) {
    ui->comboBox_DeviceType->addItem(QString::fromLatin1(e.text), e.modelType);
  }
  ui->radioButton_EventView_Off->setChecked(true);
  resize(470, 510);
}

DialogDeviceEdit::~DialogDeviceEdit() = default;

int DialogDeviceEdit::exec() {
  if (const auto &runner = DialogRunner<DialogDeviceEdit>::current()) {
    return runner(*this);
  }
  return QDialog::exec();
}

// ---- Setters ----

void DialogDeviceEdit::SetListInfo(const QList<GROUPINFO> *, const QList<DEVICEINFO> *devices) { m_devices = devices; }

void DialogDeviceEdit::AddComboGroupName(int groupId, const QString &name) {
  qCDebug(lcDevices) << "AddComboGroupName ID = " << groupId << name;
  ui->comboBox_GroupName->addItem(name, groupId);
}

// The id is ignored: the entry is found by its trimmed name, case included, and without a match
// the combo keeps its current entry.
void DialogDeviceEdit::SetCurrentGroup(int, const QString &name) {
  const int index = ui->comboBox_GroupName->findText(name.trimmed(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) {
    ui->comboBox_GroupName->setCurrentIndex(index);
  }
}

void DialogDeviceEdit::SetEditMode(int mode) {
  if (mode == 1) {
    setWindowTitle(tr("Device Edit"));
  } else if (mode == 0) {
    setWindowTitle(tr("Device Add"));
  }
  m_editMode = mode;
}

// The id lets the duplicate check in the OK slot skip the device's own record; without this call
// it stays 0xFFFF.
void DialogDeviceEdit::SetDeviceName(ushort deviceId, const QString &name) {
  m_deviceId = deviceId;
  ui->lineEdit_DeviceName->setText(name.trimmed());
}

void DialogDeviceEdit::SetModelType(int modelType) {
  m_modelType = modelType;
  ui->radioButton_DualStream_Auto->setEnabled(true);
  m_dualStreamMode = 0;
  // An unlisted type moves neither the combo nor the ports and account.
  const int index = ui->comboBox_DeviceType->findData(modelType);
  if (index < 0) {
    return;
  }
  ui->comboBox_DeviceType->setCurrentIndex(index);   // a new entry runs the type's defaults once
  // setCurrentIndex emits nothing when the entry is already current, so this explicit pass makes
  // sure the defaults are applied in that case too.
  applyTypeDefaults(modelType, true);
}

void DialogDeviceEdit::SetUserID(const QString &user) { ui->lineEdit_User->setText(user.trimmed()); }

void DialogDeviceEdit::SetAddress(const QString &address) { ui->lineEdit_Address->setText(address.trimmed()); }

// The full password stays in m_password while the field gets at most ten characters. A
// 14-character password shows 10, and OK without typing still returns all 14.
void DialogDeviceEdit::SetPassword(const QString &password) {
  m_password = password;
  m_passwordTyped = false;
  if (!password.isEmpty()) {
    ui->lineEdit_Password->setText(password.left(kShownPasswordHead));
  }
}

void DialogDeviceEdit::SetLivePort(int port) {
  ui->spinBox_Port1->setValue(port);
  // This must follow setValue, whose valueChanged handler clears the kept port. A stored 0 then
  // comes back as 0 from GetLivePort although the box shows its lowest value.
  m_givenLivePort = {true, port};
}

void DialogDeviceEdit::SetEventPort(int port) {
  // Kept separately because GetEventPort returns this value, not the box, while the second port
  // row is hidden.
  m_hiddenEventPort = port;
  ui->spinBox_Port2->setValue(port);
  m_givenEventPort = {true, port};
}

void DialogDeviceEdit::SetDualStreamMode(int mode) {
  // A Pellam device has no Auto mode here, so 0 becomes 2 (Main), as in the type defaults. This
  // reads m_modelType, so the type must be set first.
  m_dualStreamMode = (m_modelType == DEVICE_SERIES_PELLAM && mode == 0) ? 2 : mode;
  showDualStreamMode();
}

void DialogDeviceEdit::SetEnableEventView(int flag) {
  m_eventView = flag != 0 ? 1 : 0;
  ui->radioButton_EventView_On->setChecked(flag != 0);
  ui->radioButton_EventView_Off->setChecked(flag == 0);
}

void DialogDeviceEdit::SetEnableCameraMask(uint mask) {
  m_cameraMask = mask;
  showCameraMask();
}

// ---- Getters ----

int DialogDeviceEdit::GetGroupID() const {
  const QVariant data = ui->comboBox_GroupName->currentData();
  return data.isValid() ? data.toInt() : 0;
}

int DialogDeviceEdit::GetModelType() const { return ui->comboBox_DeviceType->currentData().toInt(); }

QString DialogDeviceEdit::GetDeviceName() const { return ui->lineEdit_DeviceName->text().trimmed(); }

QString DialogDeviceEdit::GetAddress() const { return ui->lineEdit_Address->text().trimmed(); }

QString DialogDeviceEdit::GetUserID() const { return ui->lineEdit_User->text().trimmed(); }

int DialogDeviceEdit::GetLivePort() const {
  return m_givenLivePort.kept ? m_givenLivePort.port : ui->spinBox_Port1->value();
}

int DialogDeviceEdit::GetEventPort() const {
  if (!m_secondPortShown) {
    return m_hiddenEventPort;
  }
  return m_givenEventPort.kept ? m_givenEventPort.port : ui->spinBox_Port2->value();
}

// ---- Type defaults ----

void DialogDeviceEdit::showSecondPort(bool shown, const QString &label) {
  // This flag, not the widgets' visibility, decides what GetEventPort returns, whether OK checks
  // the second port and whether its label is translated again.
  m_secondPortShown = shown;
  if (shown) {
    m_secondPortLabel = label;
    ui->label_Port2->setText(label);
  }
  ui->label_Port2->setVisible(shown);
  ui->spinBox_Port2->setVisible(shown);
}

// Runs for a type picked in the combo (again false) and once more from SetModelType (again true).
// Account fields are treated differently by edit mode and pass, so the mode must already be set.
void DialogDeviceEdit::applyTypeDefaults(int modelType, bool again) {
  m_modelType = modelType;
  ui->radioButton_DualStream_Auto->setEnabled(true);
  m_dualStreamMode = 0;
  const bool adding = m_editMode == 0;
  switch (modelType) {
  case DEVICE_SERIES_VISION:
    showSecondPort(true, tr("Event Port"));
    ui->spinBox_Port1->setValue(2700);
    // The second pass in add mode leaves the event port box as it stands; in edit mode both passes
    // write 2300.
    if (!(again && adding)) {
      ui->spinBox_Port2->setValue(2300);
    }
    break;
  case DEVICE_SERIES_PELLAM:
    showSecondPort(false, QString());
    ui->spinBox_Port1->setValue(80);
    break;
  case DEVICE_SERIES_MB40NN:
  case DEVICE_SERIES_NVR:
  case DEVICE_SERIES_MC60NN:
    showSecondPort(true, tr("Web Port"));
    ui->spinBox_Port1->setValue(9010);
    ui->spinBox_Port2->setValue(80);
    break;
  case DEVICE_SERIES_VELMAR:
    showSecondPort(false, QString());
    ui->spinBox_Port1->setValue(8000);
    break;
  case DEVICE_SERIES_BRENIK:
    showSecondPort(false, QString());
    ui->spinBox_Port1->setValue(7000);
    break;
  default:
    // A type without a case leaves the port row and account alone.
    return;
  }
  if (adding) {
    ui->lineEdit_User->setText(modelType == DEVICE_SERIES_VISION ? QStringLiteral("admin") : QStringLiteral("ADMIN"));
    ui->lineEdit_Password->clear();
    // Name and address are emptied only on the pass made by SetModelType, so a user who changes
    // the type while adding keeps what was typed there.
    if (again) {
      ui->lineEdit_DeviceName->clear();
      ui->lineEdit_Address->clear();
    }
  } else if (again && modelType == DEVICE_SERIES_VISION) {
    // While editing, only SetModelType resets the account, which is why stored user and password
    // must be set after it. A type chosen by hand keeps both fields.
    ui->lineEdit_User->setText(QStringLiteral("admin"));
    ui->lineEdit_Password->clear();
  }
  // A new type starts in Auto; the buttons follow the kept mode so they never disagree with it.
  ui->radioButton_DualStream_Auto->setChecked(true);
  if (modelType == DEVICE_SERIES_PELLAM) {
    ui->radioButton_DualStream_Main->setChecked(true);
    m_dualStreamMode = 2;
    ui->radioButton_DualStream_Auto->setEnabled(false);
  }
}

// Mode numbers do not follow the button order: 0 is Auto, 1 is Network, 2 is Main. Another number
// leaves the buttons as they are.
void DialogDeviceEdit::showDualStreamMode() {
  switch (m_dualStreamMode) {
  case 0: ui->radioButton_DualStream_Auto->setChecked(true); break;
  case 1: ui->radioButton_DualStream_Network->setChecked(true); break;
  case 2: ui->radioButton_DualStream_Main->setChecked(true); break;
  default: break;
  }
}

// Bit i belongs to box i: mask 5 ticks the first and third boxes. The all box is ticked only when
// the mask equals 0xFFFF exactly.
void DialogDeviceEdit::showCameraMask() {
  for (int i = 0; i < int(ui->checkBox_Ch.size()); ++i) {
    ui->checkBox_Ch[i]->setChecked((m_cameraMask >> i) & 1u);
  }
  ui->checkBox_CheckAll->setChecked(m_cameraMask == kAllCameras);
}

// ---- Slots ----

void DialogDeviceEdit::on_comboBox_DeviceType_currentIndexChanged(int index) {
  // A combo without a current entry reports -1, which has no type to look up.
  if (index < 0) {
    return;
  }
  applyTypeDefaults(ui->comboBox_DeviceType->itemData(index).toInt(), false);
}

void DialogDeviceEdit::on_radioButton_EventView_Off_clicked() { m_eventView = 0; }

void DialogDeviceEdit::on_radioButton_EventView_On_clicked() { m_eventView = 1; }

void DialogDeviceEdit::on_lineEdit_DeviceName_textEdited(QString strText) {
  if (strText.size() > kMaxShownName) {
    // Cutting with setText does not emit textEdited, so the slot is not entered again. Pasting 25
    // characters leaves the first 20.
    ui->lineEdit_DeviceName->setText(strText.left(kMaxShownName));
  }
}

void DialogDeviceEdit::on_checkBox_CheckAll_clicked(bool checked) {
  m_cameraMask = checked ? kAllCameras : 0;
  showCameraMask();
}

void DialogDeviceEdit::on_checkBox_Channel() {
  // The mask is rebuilt from all boxes rather than by flipping one bit: with boxes 0 and 2 ticked
  // it is 1 | 4 = 5.
  uint mask = 0;
  for (int i = 0; i < int(ui->checkBox_Ch.size()); ++i) {
    if (ui->checkBox_Ch[i]->isChecked()) {
      mask |= 1u << i;
    }
  }
  m_cameraMask = mask;
  ui->checkBox_CheckAll->setChecked(mask == kAllCameras);
}

void DialogDeviceEdit::on_pushButton_AddGroup_clicked() {
  // Accepts without checking any field, so a caller has to look at GetCloseType before using the
  // values.
  m_closeType = kCloseAddGroup;
  accept();
}

void DialogDeviceEdit::on_radioButton_DualStream_Auto_clicked() { m_dualStreamMode = 0; }

void DialogDeviceEdit::on_radioButton_DualStream_Main_clicked() { m_dualStreamMode = 2; }

void DialogDeviceEdit::on_radioButton_DualStream_Network_clicked() { m_dualStreamMode = 1; }

void DialogDeviceEdit::on_pushButton_Cancel_clicked() { reject(); }

void DialogDeviceEdit::warn(const QString &text) {
  DialogMessageBox box(this);
  box.SetMessage(text);
  box.exec();
}

void DialogDeviceEdit::on_pushButton_OK_clicked() {
  // A name of blanks would be stored empty: a device no one could find or delete again.
  const QString name = ui->lineEdit_DeviceName->text().trimmed();
  // A port of 0 the list entry already held and the operator left alone goes back as it came.
  const bool noLivePort = ui->spinBox_Port1->value() == 0 && !m_givenLivePort.kept;
  // A hidden second port is not checked, since types without one have nothing to enter.
  const bool noSecondPort = m_secondPortShown && ui->spinBox_Port2->value() == 0 && !m_givenEventPort.kept;
  if (name.isEmpty() || ui->lineEdit_Address->text().isEmpty() || ui->lineEdit_User->text().isEmpty()
      || ui->lineEdit_Password->text().isEmpty() || noLivePort || noSecondPort) {
    warn(tr("Please enter the required information"));
    return;
  }
  if (m_devices) {
    for (const DEVICEINFO &d : *m_devices) {
      // The device's own record is skipped so that an unchanged name passes, and a record with an
      // empty name is an unused slot.
      if (d.wDeviceID == m_deviceId || d.szDeviceName[0] == '\0') {
        continue;
      }
      if (TextField::Get(d.szDeviceName, sizeof d.szDeviceName).trimmed() == name) {
        warn(tr("Device name has been duplicated."));
        return;
      }
    }
  }
  // The field may hold just the head of a stored password, so its text is taken only if the user
  // typed in it or no password was stored.
  if (m_passwordTyped || m_password.isEmpty()) {
    m_password = ui->lineEdit_Password->text();
  }
  m_closeType = kCloseOK;
  accept();
}

void DialogDeviceEdit::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    const QString title = windowTitle();
    ui->retranslateUi(this);
    // Translating the form may replace the title, so the one chosen by SetEditMode is put back.
    setWindowTitle(title);
    if (m_secondPortShown) {
      // The label is built again with tr() from the type, because the stored text is in the former
      // language. Only Vision has an event port; the other types showing this row have a web port.
      ui->label_Port2->setText(m_modelType == DEVICE_SERIES_VISION ? tr("Event Port") : tr("Web Port"));
    }
  }
  QDialog::changeEvent(event);
}
