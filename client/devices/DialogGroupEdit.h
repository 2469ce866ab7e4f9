#pragma once

#include <QDialog>

#include <memory>

class Ui_DialogGroupEdit;

// Asks for the name of a new group or a new name for one. Callers set the title, fill in the name, check for
// duplicates and store the result.
class DialogGroupEdit : public QDialog {
  Q_OBJECT

public:
  explicit DialogGroupEdit(QWidget *parent = nullptr);
  ~DialogGroupEdit() override;

  void SetTitle(const QString &title);
  void SetGroupName(const QString &name);
  QString GetGroupName() const;

  // 1 when the operator confirmed a non-empty name, otherwise 0; a DialogRunner answers in tests.
  int exec() override;

public slots:
  void on_pushButton_OK_clicked();
  void on_pushButton_Cancel_clicked();
  void on_lineEdit_GroupName_textEdited(QString strText);

protected:
  void changeEvent(QEvent *event) override;

private:
  std::unique_ptr<Ui_DialogGroupEdit> ui;
};
