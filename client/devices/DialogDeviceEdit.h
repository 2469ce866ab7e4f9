#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class Ui_DialogDeviceEdit;
struct DEVICEINFO;
struct GROUPINFO;

// The editor of one recorder: group, device type, name, address, ports, account, dual-stream mode, enabled
// cameras and event view. It edits no list: the caller fills it, runs it and reads the values back.
class DialogDeviceEdit : public QDialog {
  Q_OBJECT

public:
  static constexpr int kCloseOK = 1;
  static constexpr int kCloseAddGroup = 2;

  explicit DialogDeviceEdit(QWidget *parent = nullptr);
  ~DialogDeviceEdit() override;

  // The caller's lists; only the device list is read, by the duplicate-name check. Both must outlive exec().
  void SetListInfo(const QList<GROUPINFO> *groups, const QList<DEVICEINFO> *devices);
  void AddComboGroupName(int groupId, const QString &name);
  void SetCurrentGroup(int groupId, const QString &name);
  void SetEditMode(int mode);
  void SetDeviceName(ushort deviceId, const QString &name);
  void SetModelType(int modelType);
  void SetUserID(const QString &user);
  void SetAddress(const QString &address);
  void SetPassword(const QString &password);
  void SetLivePort(int port);
  void SetEventPort(int port);
  void SetDualStreamMode(int mode);
  void SetEnableEventView(int flag);
  void SetEnableCameraMask(uint mask);

  int GetCloseType() const { return m_closeType; }
  int GetGroupID() const;
  int GetModelType() const;
  QString GetDeviceName() const;
  QString GetAddress() const;
  QString GetUserID() const;
  QString GetPassword() const { return m_password; }
  int GetLivePort() const;
  int GetEventPort() const;
  int GetDualStreamMode() const { return m_dualStreamMode; }
  int GetEnableEventView() const { return m_eventView; }
  uint GetEnableCameraMask() const { return m_cameraMask; }

  // Any channel box clicked; connected to each box by the dialog (no object carries its name).
  void on_checkBox_Channel();

  // Runs modally, or hands the dialog to the installed DialogRunner (tests).
  int exec() override;

public slots:
  void on_radioButton_EventView_Off_clicked();
  void on_radioButton_EventView_On_clicked();
  void on_lineEdit_DeviceName_textEdited(QString strText);
  void on_checkBox_CheckAll_clicked(bool checked);
  void on_pushButton_AddGroup_clicked();
  void on_comboBox_DeviceType_currentIndexChanged(int index);
  void on_radioButton_DualStream_Auto_clicked();
  void on_radioButton_DualStream_Main_clicked();
  void on_radioButton_DualStream_Network_clicked();
  void on_pushButton_Cancel_clicked();
  void on_pushButton_OK_clicked();

protected:
  void changeEvent(QEvent *event) override;

private:
  // The port row, account and dual-stream defaults of a model type; again marks the second pass that
  // SetModelType makes after the combo changed.
  void applyTypeDefaults(int modelType, bool again);
  void showSecondPort(bool shown, const QString &label);
  void showDualStreamMode();
  void showCameraMask();
  void warn(const QString &text);

  std::unique_ptr<Ui_DialogDeviceEdit> ui;
  const QList<DEVICEINFO> *m_devices = nullptr;
  int m_editMode = 0;
  ushort m_deviceId = 0xFFFF;
  int m_modelType = 0;
  int m_dualStreamMode = 0;
  int m_eventView = 0;
  uint m_cameraMask = 0xFFFF;
  int m_closeType = 0;
  QString m_password;
  // The field shows only a masked head of a stored password; only a field the operator typed in replaces it.
  bool m_passwordTyped = false;
  bool m_secondPortShown = false;
  // A type without a second port keeps the stored one: the spin box cannot hold the 0 such records carry.
  int m_hiddenEventPort = 0;
  // A stored port that its box cannot show as it is (0 lies below the box's range) comes back unchanged
  // until the box's value changes: an edit that touched nothing must not turn a Web Port 0 into 1.
  struct GivenPort {
    bool kept = false;
    int port = 0;
  };
  GivenPort m_givenLivePort;
  GivenPort m_givenEventPort;
  QString m_secondPortLabel;
};
