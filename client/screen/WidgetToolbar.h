/*
 * Offers a row of twelve buttons and two level meters, and ties button states to the user's
 * rights. The named state setters all pass through SetButtonChecked or SetButtonEnabled, so the
 * check of the rights sits in one place. The rights start out as not granted, so the authority
 * calls have to come before the state calls that depend on them. Buttons and rights are kept in
 * two arrays indexed directly by the enum values.
 */
#pragma once

#include <QDialog>
#include <array>

class QAudioDisplay;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;

// The strip of buttons across the top of the main window's right pane. It is passive: the main window
// connects each button's clicked() to its action and drives the states; the tool bar only remembers the
// user's rights so that no state call can re-enable a button the user may not use.
class WidgetToolbar : public QDialog {
  Q_OBJECT

public:
  // Buttons in the order they stand in the row.
  enum Button {
    ConnectAll,
    DisconnectAll,
    SystemSetup,
    DeviceManager,
    AudioControl,
    MicControl,
    ImageSave,
    AVISave,
    ScheduleBackup,
    RemoteSearch,
    RemoteSetup,
    RemoteBackup,
    // Stands last because its value, 12, is the size of m_buttons; a new button goes before it. It
    // is not a button and must not be passed to Btn().
    ButtonCount
  };
  // There are fewer rights than buttons, so some buttons share one. RightCount sizes m_rights in
  // the same way.
  enum Right { SetupRight, LiveRight, RemoteSearchRight, RemoteSetupRight, BackupRight, RecordDataRight, RightCount };

  explicit WidgetToolbar(QWidget *parent = nullptr);

  // The index is not checked. A state set directly on the returned pointer goes past the rights,
  // so change states through the setters below.
  QPushButton *Btn(Button b) const { return m_buttons[b]; }
  static Right GoverningRight(Button b);
  bool HasRight(Right r) const { return m_rights[r]; }
  // Change a button's state only while its right is granted.
  void SetButtonChecked(Button b, bool checked);
  // No member keeps a refused state, so a caller has to repeat the call once the right is granted.
  void SetButtonEnabled(Button b, bool enabled);

  QPushButton *GetBtnConnectAll() const { return Btn(ConnectAll); }
  QPushButton *GetBtnDisconnectAll() const { return Btn(DisconnectAll); }
  QPushButton *GetBtnSystemSetup() const { return Btn(SystemSetup); }
  QPushButton *GetBtnDeviceManager() const { return Btn(DeviceManager); }
  QPushButton *GetBtnAudioControl() const { return Btn(AudioControl); }
  QPushButton *GetBtnMicControl() const { return Btn(MicControl); }
  QPushButton *GetBtnImageSave() const { return Btn(ImageSave); }
  QPushButton *GetBtnAVISave() const { return Btn(AVISave); }
  QPushButton *GetBtnScheduleBackup() const { return Btn(ScheduleBackup); }
  QPushButton *GetBtnRemoteSearch() const { return Btn(RemoteSearch); }
  QPushButton *GetBtnRemoteSetup() const { return Btn(RemoteSetup); }
  QPushButton *GetBtnRemoteBackup() const { return Btn(RemoteBackup); }

  // In Qt, checking a button from code emits toggled() but not clicked(), so showing a state this
  // way does not start the action connected to the click.
  void SetConnectAllChecked(bool b) { SetButtonChecked(ConnectAll, b); }
  void SetConnectAllEnabled(bool b) { SetButtonEnabled(ConnectAll, b); }
  void SetDisconnectAllChecked(bool b) { SetButtonChecked(DisconnectAll, b); }
  void SetDisconnectAllEnabled(bool b) { SetButtonEnabled(DisconnectAll, b); }
  void SetSystemSetupChecked(bool b) { SetButtonChecked(SystemSetup, b); }
  void SetSystemSetupEnabled(bool b) { SetButtonEnabled(SystemSetup, b); }
  void SetDeviceManagerChecked(bool b) { SetButtonChecked(DeviceManager, b); }
  void SetDeviceManagerEnabled(bool b) { SetButtonEnabled(DeviceManager, b); }
  void SetAudioChecked(bool b) { SetButtonChecked(AudioControl, b); }
  void SetAudioEnabled(bool b) { SetButtonEnabled(AudioControl, b); }
  void SetMicChecked(bool b) { SetButtonChecked(MicControl, b); }
  void SetMicEnabled(bool b) { SetButtonEnabled(MicControl, b); }
  void SetImageSaveChecked(bool b) { SetButtonChecked(ImageSave, b); }
  void SetImageSaveEnabled(bool b) { SetButtonEnabled(ImageSave, b); }
  void SetAVISaveChecked(bool b) { SetButtonChecked(AVISave, b); }
  void SetAVISaveEnabled(bool b) { SetButtonEnabled(AVISave, b); }
  void SetScheduleBackupChecked(bool b) { SetButtonChecked(ScheduleBackup, b); }
  void SetScheduleBackupEnabled(bool b) { SetButtonEnabled(ScheduleBackup, b); }
  void SetRemoteSearchChecked(bool b) { SetButtonChecked(RemoteSearch, b); }
  void SetRemoteSearchEnabled(bool b) { SetButtonEnabled(RemoteSearch, b); }
  void SetRemoteSetupChecked(bool b) { SetButtonChecked(RemoteSetup, b); }
  void SetRemoteSetupEnabled(bool b) { SetButtonEnabled(RemoteSetup, b); }
  void SetRemoteBackupChecked(bool b) { SetButtonChecked(RemoteBackup, b); }
  void SetRemoteBackupEnabled(bool b) { SetButtonEnabled(RemoteBackup, b); }

  // Until its authority call grants it, a right counts as missing, since m_rights begins all
  // false.
  void SetSetupAuthority(bool b);
  void SetLiveAuthority(bool b);
  void SetRemoteSearchAuthority(bool b);
  void SetRemoteSetupAuthority(bool b);
  void SetBackupAuthority(bool b);
  void SetRecordDataAuthority(bool b);

  void SetAudioLevel(int level);
  void SetMicLevel(int level);
  QAudioDisplay *AudioMeter() const { return m_audioMeter; }
  QAudioDisplay *MicMeter() const { return m_micMeter; }

protected:
  void changeEvent(QEvent *event) override;
  // QDialog's own handler closes the dialog on Escape, so a key passed on to the base class can
  // hide the whole strip.
  void keyPressEvent(QKeyEvent *event) override;
  // Sees only events of objects this dialog was installed on as a filter; returning true keeps the
  // event from its target.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Retranslate(bool afterLanguageChange);
  QAudioDisplay *AddMeter(QPushButton *button, int r, int g, int b);

  QHBoxLayout *m_layout = nullptr;
  QAudioDisplay *m_micMeter = nullptr;
  QAudioDisplay *m_audioMeter = nullptr;
  // A spacer is a layout item and not a QObject, so the layout it is added to owns it, not a
  // parent widget.
  QSpacerItem *m_spacer = nullptr;
  // The braces make every pointer null until a button is stored.
  std::array<QPushButton *, ButtonCount> m_buttons{};
  std::array<bool, RightCount> m_rights{};
};
