#pragma once

#include "client/settings/UserInfo.h"

#include <QDialog>
#include <QList>
#include <memory>

class Ui_DialogUserEdit;

// The editor of one local account. The password code is bound to the account's name, so an edited
// account keeps its stored code only while both its name and its password fields are left untouched.
class DialogUserEdit : public QDialog {
  Q_OBJECT

public:
  explicit DialogUserEdit(QWidget *parent = nullptr);
  ~DialogUserEdit() override;

  Ui_DialogUserEdit *Form() const { return m_ui.get(); }

  void SetUserInfoList(const QList<settings::USERINFO> &users) { m_users = users; }
  void SetUserInfo(const settings::USERINFO *user);
  settings::USERINFO GetUserInfo() const { return m_user; }

private slots:
  void on_pushButton_OK_clicked();
  void on_pushButton_Cancel_clicked();

protected:
  void changeEvent(QEvent *event) override;

private:
  void Message(const QString &text);

  std::unique_ptr<Ui_DialogUserEdit> m_ui;
  settings::USERINFO m_user;
  QList<settings::USERINFO> m_users;
  bool m_addMode = true;
  bool m_passwordEdited = false;
};
