#pragma once

#include "client/settings/UserInfo.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <vector>

class Ui_DialogSystemSetup;
class WidgetSystemSetupAccount;
class WidgetSystemSetupOption;
class WidgetSystemSetupStorage;

// The system setup window: Option, Account and Storage pages. Option and storage changes travel to the
// main window at once through the forwarded signals. Account changes are kept in the dialog, shown on
// its page, and sent to the main window only when the operator confirms with OK, so Cancel leaves the
// accounts as they were.
class DialogSystemSetup : public QDialog {
  Q_OBJECT

public:
  // The language list comes from "<programFolder>rc/lang/"; an empty folder means the application's.
  explicit DialogSystemSetup(QWidget *parent = nullptr, const QString &programFolder = QString());
  ~DialogSystemSetup() override;

  WidgetSystemSetupOption *OptionPage() const { return m_pOption; }
  WidgetSystemSetupAccount *AccountPage() const { return m_pAccount; }
  WidgetSystemSetupStorage *StoragePage() const { return m_pStorage; }
  Ui_DialogSystemSetup *Form() const { return m_ui.get(); }

  void SetUserInfoList(const QList<settings::USERINFO> &users);
  QList<settings::USERINFO> GetUserInfoList() const { return m_users; }

  void SetSaveAviPath(const QString &path);
  QString GetSaveAviPath() const;
  void SetSaveAviLimit(int minutes);
  void SetSaveImagePath(const QString &path);
  QString GetSaveImagePath() const;
  void SetSaveImageType(const QString &type);
  void SetLanguage(const QString &language);
  QString GetLanguage() const;
  void SetDisplayRatio(int ratio);
  int GetDisplayRatio() const;
  void SetDisplayDeviceTitle(bool b);
  bool GetDisplayDeviceTitle() const;
  void SetDisplayCameraTitle(bool b);
  bool GetDisplayCameraTitle() const;
  void SetDisplayCameraStatus(bool b);
  bool GetDisplayCameraStatus() const;
  void SetDisplayTime(bool b);
  bool GetDisplayTime() const;
  void SetOSDFontSize(int size);
  int GetOSDFontSize() const;
  void SetDisplayTimeFormat(const QString &format);
  QString GetDisplayTimeFormat() const;
  void SetAutoConnection(bool b);
  bool GetAutoConnection() const;
  void SetSequenceSeconds(int seconds);
  int GetSequenceSeconds() const;
  void SetEventDurationSeconds(int seconds);
  int GetEventDurationSeconds() const;
  void SetEventAlarmOption(int option);
  int GetEventAlarmOption() const;

signals:
  bool sig_UserInfoAdd(DialogSystemSetup *dialog, settings::USERINFO *user);
  bool sig_UserInfoEdit(DialogSystemSetup *dialog, settings::USERINFO *user);
  bool sig_UserInfoDelete(DialogSystemSetup *dialog, settings::USERINFO *user);
  bool sig_ImageSaveInfoChange(QString strSaveImagePath, QString strSaveImageType);
  bool sig_AVISaveInfoChange(QString strSaveAVIPath, int iSaveAVILimit);
  bool sig_LanguageChange(QString strLanguage);
  bool sig_OSDOptionChange(uint uiDisplayOSD, uint uiFontSize);
  bool sig_DateTimeOptionChange(QString strDateTimeOption);
  bool sig_OtherOptionChange(uint uiOtherOption, uint uiSequenceTime);
  bool sig_EventViewChange(uint uiEventDurationTime, uint uiEventAlarmOption);

private slots:
  void on_pushButton_OK_clicked();
  void on_pushButton_Cancel_clicked();

public:
  // The page handlers; connected by the dialog itself.
  bool on_UserInfoAdd(settings::USERINFO *user);
  bool on_UserInfoEdit(settings::USERINFO *user);
  bool on_UserInfoDelete(settings::USERINFO *user);
  void on_currentChanged(int) {}

protected:
  void changeEvent(QEvent *event) override;

private:
  enum class AccountChange { Add, Edit, Delete };
  struct PendingAccount {
    AccountChange change;
    settings::USERINFO user;
  };

  QString m_programFolder;
  std::unique_ptr<Ui_DialogSystemSetup> m_ui;
  WidgetSystemSetupAccount *m_pAccount = nullptr;
  WidgetSystemSetupStorage *m_pStorage = nullptr;
  WidgetSystemSetupOption *m_pOption = nullptr;
  QList<settings::USERINFO> m_users;
  std::vector<PendingAccount> m_pending;
};
