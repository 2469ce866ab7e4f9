#pragma once

#include "client/settings/UserInfo.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class DialogUserEdit;
class Ui_WidgetSystemSetupAccount;

// The Account page: the local accounts in a table, and add, edit and delete through the user editor.
// The page changes no list itself: it emits the record and is handed the new list back.
class WidgetSystemSetupAccount : public QWidget {
  Q_OBJECT

public:
  // Runs the user editor modally; tests answer in place of the operator.
  using EditorRunner = std::function<int(DialogUserEdit &editor)>;

  explicit WidgetSystemSetupAccount(QWidget *parent = nullptr);
  ~WidgetSystemSetupAccount() override;

  Ui_WidgetSystemSetupAccount *Form() const { return m_ui.get(); }
  void SetUserInfoList(const QList<settings::USERINFO> &users);
  void SetEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }
  // The rights column's text of an account.
  static QString RightsText(quint32 authority);

signals:
  bool sig_UserInfoAdd(settings::USERINFO *pUserInfo);
  bool sig_UserInfoEdit(settings::USERINFO *pUserInfo);
  bool sig_UserInfoDelete(settings::USERINFO *pUserInfo);

private slots:
  void on_pushButton_Add_clicked();
  void on_pushButton_Edit_clicked();
  void on_pushButton_Delete_clicked();

public:
  // Connected to the table's double click by the page itself.
  void on_UserCellDoubleClicked(int row, int column);

protected:
  void changeEvent(QEvent *event) override;

private:
  void Rebuild();
  int Message(const QString &text);

  std::unique_ptr<Ui_WidgetSystemSetupAccount> m_ui;
  QList<settings::USERINFO> m_users;
  EditorRunner m_runEditor;
};
